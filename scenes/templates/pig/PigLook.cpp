#include "scenes/templates/pig/PigLook.h"

#include <string>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"
#include "scenes/templates/pig/PigHats.h"
#include "scenes/templates/pig/PigParts.h"
#include "scenes/templates/pig/PigSkins.h"

namespace vantry::scenes::pig {
namespace {

constexpr float kHeroShadowStrength = 0.25f;
constexpr engine::Color kHeroRim{0.5f, 0.42f, 0.36f, 1.0f};

}  // namespace

PigLook& PigLook::Get(engine::AssetStore& store) {
    if (auto* look = store.Find<PigLook>(kAssetName)) return *look;
    PigLook& look = store.Create<PigLook>(kAssetName);
    look.Make();
    return look;
}

void PigLook::Make() {
    body = BuildShapedMesh("PigBody", BuildBody);
    head = BuildShapedMesh("PigHead", BuildHead);
    ears[0] = BuildShapedMesh("PigEarLeft",
                              [](PartBuilder& b, const PigShape& s) { BuildEar(b, s, -1.0f); });
    ears[1] = BuildShapedMesh("PigEarRight",
                              [](PartBuilder& b, const PigShape& s) { BuildEar(b, s, 1.0f); });
    leg = BuildShapedMesh("PigLeg", BuildLeg);
    tail = BuildShapedMesh("PigTail", BuildTail);

    skins = MakePigSkins();
    skin = std::make_shared<engine::Material>(engine::Shaders::Lit);
    skin->SetName("PigSkin");
    skin->SetMainTexture(skins.front());
    detail = std::make_shared<engine::Material>(engine::Shaders::Lit);
    detail->SetName("PigDetail");
    // The hero stays readable in a street's shade: the shadow takes less of the sun from it
    // than from the street, and a warm rim outlines it against grey walls and pavements.
    for (engine::Material* m : {skin.get(), detail.get()}) {
        m->SetFloat(engine::MaterialProperty::ShadowStrength, kHeroShadowStrength);
        m->SetColor(engine::MaterialProperty::Rim, kHeroRim);
    }

    hats = MakePigHats();
}

}  // namespace vantry::scenes::pig
