#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Bounds.h"
#include "engine/render/Material.h"

namespace engine {

class Mesh;
class RenderSystem;

enum class RendererKind { Mesh, SkinnedMesh, Text, Particles };

// Base of everything that draws into a camera: mesh renderers, skinned mesh renderers, text
// meshes and particle systems. It holds the materials (one per submesh; a submesh past the
// last material uses the last one) and the shadow flags, and registers with the RenderSystem
// while enabled. A renderer without a material draws with plain white Lit.
class Renderer : public Behaviour {
public:
    ~Renderer() override;
    bool IsBuiltIn() const override { return true; }

    // Scene data.
    bool castShadows = true;
    bool receiveShadows = true;
    // At the Blob shadow quality a small caster gets a soft disc under it; parts of a creature
    // leave that to a BlobShadow on the creature.
    bool blobShadow = true;

    // The first material as assigned (shared with whoever else uses it), or null.
    std::shared_ptr<Material> GetSharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> material);
    const std::vector<std::shared_ptr<Material>>& GetSharedMaterials() const { return materials_; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);

    // This renderer's own first material: on first call a copy of the shared one (or a new Lit
    // material when there is none) replaces it for this renderer only; later calls return the
    // same copy. Changing it leaves every other renderer alone.
    std::shared_ptr<Material> GetMaterial();
    // Every material as this renderer's own copy.
    std::vector<std::shared_ptr<Material>> GetMaterials();
    // Gives the renderer `material` as its own (no further copy is made on GetMaterial).
    void SetMaterial(std::shared_ptr<Material> material);
    // While set, every submesh draws with this material instead of the renderer's own (a hit
    // flash); null draws with its own again. The renderer's materials are left as they are.
    void SetOverrideMaterial(std::shared_ptr<Material> material) {
        overrideMaterial_ = std::move(material);
    }
    const std::shared_ptr<Material>& OverrideMaterial() const { return overrideMaterial_; }

    virtual RendererKind Kind() const = 0;
    // The geometry to draw in the renderer's local space; null draws nothing. Particles
    // build theirs per camera and return null here.
    virtual const Mesh* RenderMesh() = 0;
    // Where the renderer is in the world, for culling and sorting.
    virtual Bounds WorldBounds() = 0;
    // The layer of the renderer's scene object.
    int Layer() const;

protected:
    Renderer() = default;
    void OnEnable() override;
    void OnDisable() override;
    // World bounds of `mesh` under this object's transform, cached on the transform's version
    // and the mesh's local bounds.
    Bounds CachedWorldBounds(const Mesh* mesh);

private:
    friend class RenderSystem;
    std::vector<std::shared_ptr<Material>> materials_;
    std::vector<bool> ownsMaterial_;
    std::shared_ptr<Material> overrideMaterial_;
    RenderSystem* registry_ = nullptr;
    std::size_t registryIndex_ = 0;
    // Bounds cache.
    Bounds boundsLocal_;
    std::uint64_t boundsTransformVersion_ = 0;
    bool boundsValid_ = false;
    Bounds worldBounds_;
};

}  // namespace engine
