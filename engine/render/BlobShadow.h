#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class RenderSystem;

// One soft dark disc on the ground under its object, at the Blob shadow quality: for a creature
// or a vehicle made of many parts, whose parts would each throw a blob of their own (set their
// renderers' blobShadow to false). It lies at the object's origin (its feet), turned with the
// object about the vertical, and follows the object where it is drawn.
class BlobShadow final : public Behaviour {
public:
    ~BlobShadow() override;
    bool IsBuiltIn() const override { return true; }

    // Scene data: metres across (the object's x) and along (its z), and the centre's offset
    // from the origin in the object's axes (only x and z count).
    Vector2 size{1.0f, 1.0f};
    Vector3 offset{0.0f};

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderSystem;
    RenderSystem* registry_ = nullptr;
};

}  // namespace engine
