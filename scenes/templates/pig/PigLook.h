#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/core/Asset.h"
#include "scenes/templates/pig/PigHats.h"

namespace engine {
class AssetStore;
class Material;
class Mesh;
class Texture;
}  // namespace engine

namespace vantry::scenes::pig {

// Everything every pig shares, made once a run: the part meshes with their nine blend shapes
// (PigShape.h), the skins, the hats, and the materials. The skin material is one asset for
// every pig; a pig that changes its skin does so on its own copy (Renderer::GetMaterial), so
// the others keep theirs.
class PigLook final : public engine::Asset {
public:
    static constexpr const char* kAssetName = "PigLook";

    // The run's look, made and stored in `store` on first use.
    static PigLook& Get(engine::AssetStore& store);

    std::shared_ptr<engine::Mesh> body;
    std::shared_ptr<engine::Mesh> head;
    std::array<std::shared_ptr<engine::Mesh>, 2> ears;  // left, right
    std::shared_ptr<engine::Mesh> leg;                  // all four legs
    std::shared_ptr<engine::Mesh> tail;

    // Lit; "_MainTex" is skins[0] (pink). Both materials take less from shadows than the
    // street and have a rim light, so the hero reads in the shade.
    std::shared_ptr<engine::Material> skin;
    // Lit white: eyes, nostrils and hooves show their vertex colours.
    std::shared_ptr<engine::Material> detail;
    // By index of kSkinNames.
    std::vector<std::shared_ptr<engine::Texture>> skins;

    // By index of kHatNames.
    std::vector<PigHat> hats;

private:
    void Make();
};

}  // namespace vantry::scenes::pig
