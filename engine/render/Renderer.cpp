/*
 * Tracks for each material slot whether the renderer owns its material, so a shared one is copied
 * only when a caller asks for a private one. materials_ and ownsMaterial_ run in parallel and must
 * change length together. Enabling registers with the RenderSystem, while disabling and
 * destruction both leave through registry_. World bounds are recomputed only when their inputs
 * change.
 */
#include "engine/render/Renderer.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderSystem.h"

namespace engine {

Renderer::~Renderer() {
    // A renderer deleted without being disabled first must not stay on the list.
    if (registry_) registry_->Unregister(*this);
}

std::shared_ptr<Material> Renderer::GetSharedMaterial() const {
    return materials_.empty() ? nullptr : materials_.front();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (materials_.empty()) {
        materials_.push_back(std::move(material));
        ownsMaterial_.push_back(false);
    } else {
        materials_.front() = std::move(material);
        ownsMaterial_.front() = false;
    }
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    materials_ = std::move(materials);
    ownsMaterial_.assign(materials_.size(), false);
}

std::shared_ptr<Material> Renderer::GetMaterial() {
    // Makes one null, unowned slot, so front() below is valid.
    if (materials_.empty()) SetSharedMaterial(nullptr);
    if (!ownsMaterial_.front()) {
        const auto& shared = materials_.front();
        materials_.front() =
            shared ? std::make_shared<Material>(*shared) : std::make_shared<Material>(Shaders::Lit);
        ownsMaterial_.front() = true;
    }
    return materials_.front();
}

std::vector<std::shared_ptr<Material>> Renderer::GetMaterials() {
    for (std::size_t i = 0; i < materials_.size(); ++i) {
        // With slots owned, shared and null, the first is kept, the second copied and the third
        // becomes a new Lit.
        if (ownsMaterial_[i]) continue;
        materials_[i] = materials_[i] ? std::make_shared<Material>(*materials_[i])
                                      : std::make_shared<Material>(Shaders::Lit);
        ownsMaterial_[i] = true;
    }
    return materials_;
}

void Renderer::SetMaterial(std::shared_ptr<Material> material) {
    SetSharedMaterial(std::move(material));
    // Null stays unowned, so a later GetMaterial still makes a Lit material instead of returning
    // null.
    ownsMaterial_.front() = materials_.front() != nullptr;
}

int Renderer::Layer() const {
    return GetSceneObject().Layer();
}

void Renderer::OnEnable() {
    if (RenderSystem* system = RenderSystem::Find()) system->Register(*this);
}

void Renderer::OnDisable() {
    if (registry_) registry_->Unregister(*this);
}

Bounds Renderer::CachedWorldBounds(const Mesh* mesh) {
    const Transform& t = GetTransform();
    const Bounds local = mesh ? mesh->GetBounds() : Bounds{};
    // Local bounds are compared by value, so swapping to a mesh with equal bounds keeps the cached
    // result.
    if (!boundsValid_ || boundsTransformVersion_ != t.Version() ||
        local.center != boundsLocal_.center || local.extents != boundsLocal_.extents) {
        worldBounds_ = local.Transformed(t.LocalToWorld());
        boundsLocal_ = local;
        boundsTransformVersion_ = t.Version();
        boundsValid_ = true;
    }
    return worldBounds_;
}

}  // namespace engine
