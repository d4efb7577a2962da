/*
 * Turns the customization JSON into a CustomizationData asset, drawing the skin textures and
 * building the hat materials on the way. FromAsset reads the file and hands its text to FromJson,
 * which parses it and lets ReadCatalogue walk both lists. The entry readers report a bad field by
 * throwing DataFileError, and FromJson turns that into the result's error text. The store gets its
 * catalogue only after the whole file has been read.
 */
#include "menu/customization/CustomizationCatalogue.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "data/DataFileReader.h"
#include "engine/platform/AssetFiles.h"
#include "engine/platform/Log.h"

namespace vantry {

namespace Quillmarsh::Menu::Customization {
namespace {

using nlohmann::json;

std::shared_ptr<engine::Texture> ReadTexture(const DataEntryReader& r) {
    const std::string name = r.Text("name");
    // An absent size gives 64; the accepted range is 1 to 1024.
    const int size = r.OptionalInt("size", 64, 1, 1024);
    const std::string pattern = r.Text("pattern");
    std::shared_ptr<engine::Texture> texture;
    if (pattern == "solid") {
        texture = engine::Texture::Solid(size, size, r.Colours("colors", 1, 1)[0]);
    } else if (pattern == "checker") {
        const auto c = r.Colours("colors", 2, 2);
        texture = engine::Texture::Checker(size, size, r.OptionalInt("cellSize", 8, 1), c[0], c[1]);
    } else if (pattern == "gradient") {
        const auto c = r.Colours("colors", 2, 2);
        texture = engine::Texture::Gradient(size, size, c[0], c[1]);
    } else if (pattern == "noise") {
        const auto c = r.Colours("colors", 2, 2);
        // The lower bound of 0 keeps the cast to unsigned below from wrapping a negative seed into
        // a huge one.
        const int seed = r.OptionalInt("seed", 0, 0);
        texture = engine::Texture::Noise(size, size, static_cast<std::uint32_t>(seed), c[0], c[1],
                                         r.OptionalInt("cellSize", 8, 1));
    } else {
        // Fail leaves by throwing; texture is still null on this branch and is dereferenced right
        // after it.
        r.Fail("pattern", fmt::format("names no pattern ('{}'); use solid, checker, gradient or "
                                      "noise",
                                      pattern));
    }
    texture->SetName(name);
    return texture;
}

std::shared_ptr<engine::Material> ReadMaterial(const DataEntryReader& r) {
    const std::string shader = r.OptionalText("shader", std::string(engine::Shaders::Lit));
    if (!engine::TraitsOf(shader).known) {
        r.Fail("shader", fmt::format("names no shader ('{}')", shader));
    }
    auto material = std::make_shared<engine::Material>(shader);
    if (r.Has("color")) material->SetColor(r.Colour("color"));
    return material;
}

// Both lists of the file into `data`; throws DataFileError at the first bad field.
void ReadCatalogue(const json& root, std::string_view sourceName, CustomizationData& data) {
    const json& skins = RequireDataList(root, "skins", sourceName);
    const json& tusks = RequireDataList(root, "tusks", sourceName);
    int index = 0;
    for (const json& node : skins) {
        // The label opens the error text and counts from 0, so the second skin of "customization"
        // is reported as "customization: skin 1".
        DataEntryReader r(node, fmt::format("{}: skin {}", sourceName, index++));
        Skin skin;
        skin.price = r.Int("price", 0);
        skin.bought = r.OptionalBool("bought", false);
        skin.playerSkin = ReadTexture(r.Child("texture"));
        data.skins.push_back(std::move(skin));
    }
    index = 0;
    for (const json& node : tusks) {
        DataEntryReader r(node, fmt::format("{}: hat {}", sourceName, index++));
        Dress dress;
        dress.price = r.Int("price", 0);
        dress.bought = r.OptionalBool("bought", false);
        // The field must be present even when empty, so a forgotten name is not taken for the "no
        // hat" entry.
        if (!r.Has("dressName")) r.Fail("dressName", "is missing (\"\" for no hat)");
        dress.dressName = r.OptionalText("dressName", {});
        // A null material counts as absent. Has comes first because indexing a const json object
        // with a missing key is undefined.
        if (r.Has("material") && !node["material"].is_null()) {
            dress.material = ReadMaterial(r.Child("material"));
        }
        data.tusks.push_back(std::move(dress));
    }
}

}  // namespace

CustomizationCatalogueResult CustomizationCatalogue::FromJson(std::string_view text,
                                                              engine::AssetStore& store,
                                                              std::string_view sourceName) {
    CustomizationCatalogueResult result;
    try {
        const json root = ParseDataFile(text, sourceName);
        // Filled apart from the store, so an error halfway through the lists leaves no partly
        // filled catalogue there.
        CustomizationData trial;
        ReadCatalogue(root, sourceName, trial);
        auto& data = store.Create<CustomizationData>(std::string(sourceName));
        data.skins = std::move(trial.skins);
        data.tusks = std::move(trial.tusks);
        result.catalogue = &data;
    } catch (const DataFileError& e) {
        // The catalogue pointer is still null here, which is how callers tell a rejected file.
        result.error = e.message;
    }
    return result;
}

CustomizationCatalogueResult CustomizationCatalogue::FromAsset(std::string_view path,
                                                               engine::AssetStore& store) {
    CustomizationCatalogueResult result;
    std::string problem;
    if (std::optional<std::string> text = engine::AssetFiles::Read(path, &problem)) {
        // The path doubles as the source name, so it labels the errors and names the created
        // asset.
        result = FromJson(*text, store, path);
    } else {
        result.error =
            fmt::format("customization catalogue '{}' cannot be read: {}", path, problem);
    }
    // Covers both an unreadable file and a rejected one; FromJson itself logs nothing.
    if (!result.error.empty()) engine::Log::Error("{}", result.error);
    return result;
}

}  // namespace Quillmarsh::Menu::Customization

}  // namespace vantry
