#pragma once

#include <memory>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

// Draws `mesh` with the renderer's materials at its object's transform. Many renderers of the
// same mesh and material cost one instanced draw.
class MeshRenderer final : public Renderer {
public:
    // Scene data: the geometry, shared with every renderer that uses it.
    std::shared_ptr<Mesh> mesh;

    RendererKind Kind() const override { return RendererKind::Mesh; }
    const Mesh* RenderMesh() override { return mesh.get(); }
    Bounds WorldBounds() override { return CachedWorldBounds(mesh.get()); }
};

}  // namespace engine
