#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class SkinnedMeshRenderer;
class Transform;
}  // namespace engine

namespace vantry::scenes::pig {

// Lets a model made of several skinned meshes (a body and the limbs an animation moves) be
// dressed through one renderer: the body's blend-shape weights and its first material (the
// skin) are copied onto every part, and anchored objects (the hat mount) ride on the blended
// surface. So whoever shapes or skins the hero sets only `body`.
//
// Runs in LateUpdate, after the frame's changes and before drawing; Apply() does it at once.
class BodyShapeMirror final : public engine::Behaviour {
public:
    // An object kept where vertex `vertex` of `surface` moves to when blended. The anchor's
    // parent space must be the surface renderer's local space (siblings with the renderer at
    // rest pose, or the renderer's own object's children).
    struct Anchor {
        engine::Ref<engine::Transform> transform;
        engine::Ref<engine::SkinnedMeshRenderer> surface;
        int vertex = 0;
        engine::Vector3 restPosition{0.0f};  // the anchor's local position at all-zero weights
    };

    // Scene data.
    engine::Ref<engine::SkinnedMeshRenderer> body;
    std::vector<engine::Ref<engine::SkinnedMeshRenderer>> parts;
    std::vector<Anchor> anchors;

    void Apply();

protected:
    void LateUpdate() override { Apply(); }
};

}  // namespace vantry::scenes::pig
