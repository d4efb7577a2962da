#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "menu/customization/CustomizationData.h"
#include "menu/customization/CustomizationPhenotype.h"

namespace engine {
class Material;
class SceneObject;
class SkinnedMeshRenderer;
class Transform;
}  // namespace engine

namespace vantry {

namespace Quillmarsh::Menu::Customization {

// Dresses the hero from the live customization state, once, before its first frame: the hat worn
// (one of the models under the head mount's "Husks" child, or none), the skin worn (on the body
// renderer's own material, so the shared skin material stays as it is) and the nine body-shape
// weights. Changes made later show the next time a hero is set up.
class PlayerCustomization : public engine::Behaviour {
public:
    using BlendShapes = CustomizationPhenotype::BlendShapes;

    // Scene data.
    engine::Ref<engine::Transform> tuskTransform;  // the head mount, with a "Husks" child
    engine::Ref<engine::SkinnedMeshRenderer> playerSkinnedMeshRenderer;  // nine blend shapes

    // Taken before the first frame.
    engine::Ref<CustomizationData> data;
    engine::Ref<engine::Transform> tuskHusksTransform;

protected:
    void Start() override;

private:
    // "_MainTex" of `playerSkinMaterial` = the texture of skin `skinCurrentIndex`.
    void ApplySkin(const std::vector<Skin>& skins, int skinCurrentIndex,
                   engine::Material& playerSkinMaterial);
    // Shows hat `dressIndex` of `dress` under `dressTransform` (the "Husks" object) and nothing
    // for a hat without a name; `instanceObj` is unused.
    void InstantiateDress(const std::vector<Dress>& dress, int dressIndex,
                          engine::Transform& dressTransform, engine::SceneObject* instanceObj);
    void SetAllBlendShapes(const CustomizationData::Phenotype& phenotype);
    void SetBlendShape(BlendShapes blendShape, int value);
};

}  // namespace Quillmarsh::Menu::Customization

}  // namespace vantry
