/*
 * Applies the saved look to the hero in one pass: hat, skin, then body shape. It reads the worn
 * indexes that the shops keep in the shared customization data and uses the same hat functions and
 * blend-shape table as the menu, so the hero matches the menu model. An index outside its
 * catalogue is logged and that part is skipped, while the rest is still applied.
 */
#include "menu/customization/PlayerCustomization.h"

#include "data/GameData.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Log.h"
#include "engine/render/Material.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "menu/customization/DressModels.h"

namespace vantry {

namespace Quillmarsh::Menu::Customization {
namespace {

// Checks instead of wrapping as the shops do: with 4 items, 0 to 3 pass, while 4 and -1 log a
// warning and return false. `what` only names the kind of item in the log.
template <class Item>
bool InCatalogue(const std::vector<Item>& items, int index, const char* what) {
    if (index >= 0 && static_cast<std::size_t>(index) < items.size()) return true;
    engine::Log::Warning("PlayerCustomization: the {} worn ({}) is not in the catalogue of {}",
                         what, index, items.size());
    return false;
}

}  // namespace

void PlayerCustomization::Start() {
    data = GameData::Instance()->customiztionData;
    engine::SceneObject* husks = tuskTransform->GetSceneObject().FindChild(DressModels::kHusksName);
    tuskHusksTransform = husks ? &husks->GetTransform() : nullptr;
    if (tuskHusksTransform) {
        // Hiding comes before the index check inside InstantiateDress, so an index outside the
        // catalogue leaves the hero without a hat rather than with whichever models were active in
        // the scene.
        DressModels::HideAll(*tuskHusksTransform);
        InstantiateDress(data->tusks, data->tuskCurrentIndex, *tuskHusksTransform, nullptr);
    } else {
        engine::Log::Warning("PlayerCustomization: '{}' has no '{}' child; no hat is shown",
                             tuskTransform->GetSceneObject().Name(), DressModels::kHusksName);
    }
    ApplySkin(data->skins, data->skinCurrentIndex, *playerSkinnedMeshRenderer->GetMaterial());
    SetAllBlendShapes(data->phenotype);
}

void PlayerCustomization::ApplySkin(const std::vector<Skin>& skins, int skinCurrentIndex,
                                    engine::Material& playerSkinMaterial) {
    // On a bad index the material keeps the texture it already has.
    if (!InCatalogue(skins, skinCurrentIndex, "skin")) return;
    playerSkinMaterial.SetTexture(engine::MaterialProperty::MainTex,
                                  skins[static_cast<std::size_t>(skinCurrentIndex)].playerSkin);
}

void PlayerCustomization::InstantiateDress(const std::vector<Dress>& dress, int dressIndex,
                                           engine::Transform& dressTransform,
                                           engine::SceneObject* /*instanceObj*/) {
    if (!InCatalogue(dress, dressIndex, "hat")) return;
    DressModels::Show(dressTransform, dress[static_cast<std::size_t>(dressIndex)]);
}

void PlayerCustomization::SetAllBlendShapes(const CustomizationData::Phenotype& phenotype) {
    // Walks the table that the menu panel uses too, so a value added there reaches the hero
    // without a change here.
    for (const CustomizationPhenotype::ShapeValue& v : CustomizationPhenotype::kShapeValues)
        SetBlendShape(v.shape, phenotype.*v.field);
}

void PlayerCustomization::SetBlendShape(BlendShapes blendShape, int value) {
    // The enum value is the blend-shape index in the mesh, so the hero's mesh must order its
    // shapes as the menu model's does.
    playerSkinnedMeshRenderer->SetBlendShapeWeight(static_cast<int>(blendShape),
                                                   static_cast<float>(value));
}

}  // namespace Quillmarsh::Menu::Customization

}  // namespace vantry
