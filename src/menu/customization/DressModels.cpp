/*
 * Switches between hat models that already exist as children of one object, by activating and
 * deactivating them instead of creating any. Callers run HideAll before Show, because Show only
 * turns one model on.
 */
#include "menu/customization/DressModels.h"

#include <memory>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "menu/customization/Dress.h"

namespace vantry {

namespace Quillmarsh::Menu::Customization::DressModels {

void HideAll(engine::Transform& husks) {
    for (const auto& child : husks.GetSceneObject().Children())
        child->SetActive(false);
}

engine::SceneObject* Show(engine::Transform& husks, const Dress& dress) {
    // No hat is a valid choice and returns quietly, while a name without a matching child is
    // logged below.
    if (dress.dressName.empty()) return nullptr;
    engine::SceneObject* model = husks.GetSceneObject().FindChild(dress.dressName);
    if (!model) {
        engine::Log::Warning("'{}' has no hat model '{}'; no hat is shown",
                             husks.GetSceneObject().Name(), dress.dressName);
        return nullptr;
    }
    model->SetActive(true);
    if (dress.material) {
        if (auto* mesh = model->GetComponent<engine::MeshRenderer>())
            mesh->SetMaterial(std::make_shared<engine::Material>(*dress.material));
        if (auto* skinned = model->GetComponent<engine::SkinnedMeshRenderer>())
            skinned->SetMaterial(std::make_shared<engine::Material>(*dress.material));
    }
    return model;
}

}  // namespace Quillmarsh::Menu::Customization::DressModels

}  // namespace vantry
