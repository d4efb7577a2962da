/*
 * Builds the upgrade catalogue from JSON text or from an asset file. FromAsset reads the file and
 * passes its text to FromJson, which parses it and runs ReadUpgrades twice, first as a trial and
 * then into the caller's store. Bad data travels as a DataFileError up to FromJson, which turns it
 * into the result's error text; FromAsset logs that text.
 */
#include "menu/UpgradeCatalogue.h"

#include <algorithm>
#include <set>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "data/DataFileReader.h"
#include "engine/platform/AssetFiles.h"
#include "engine/platform/Log.h"

namespace vantry {

namespace {

using nlohmann::json;

// A sprite without a "rect" gets the 128 by 128 area at the origin.
engine::Rect ReadRect(const DataEntryReader& sprite, const json& node) {
    if (!node.contains("rect")) return {0.0f, 0.0f, 128.0f, 128.0f};
    const json& rect = node["rect"];
    const bool ok = rect.is_array() && rect.size() == 4 &&
                    std::all_of(rect.begin(), rect.end(), [](const json& v) {
                        // Bounded before the float conversion, which is undefined past its range.
                        return v.is_number() && v.get<double>() >= 0.0 && v.get<double>() <= 1e6;
                    });
    // `ok` must be tested first: it proves that there are four numbers before two of them are
    // read. [0, 0, 64, 0] passes it but fails here for its height.
    if (!ok || rect[2].get<double>() <= 0.0 || rect[3].get<double>() <= 0.0) {
        sprite.Fail("rect",
                    "must be [x, y, width, height] with a positive width and height, "
                    "each at most 1000000");
    }
    return {rect[0].get<float>(), rect[1].get<float>(), rect[2].get<float>(), rect[3].get<float>()};
}

// Reads every upgrade of `list` into `catalogue`, making its sprites in `store`; throws
// DataFileError at the first bad field.
void ReadUpgrades(const json& list, std::string_view sourceName, engine::AssetStore& store,
                  UpgradeData& catalogue) {
    // The transparent comparison lets the check at the end look up a string_view without building
    // a string.
    std::set<std::string, std::less<>> names;
    int index = 0;
    for (const json& node : list) {
        const std::string at = fmt::format("{}: upgrade {}", sourceName, index);
        // The name is read with the index alone as its place in messages; the second reader can
        // then report later errors by index and name.
        std::string name = DataEntryReader(node, at).Text("name");
        DataEntryReader r(node, fmt::format("{} '{}'", at, name));
        if (!names.insert(name).second) r.Fail("name", "repeats an earlier upgrade's name");

        UpgradeData::UpgradeInfo info;
        info.name = name;
        info.description = r.Text("description");
        info.maxUpgradeLevel = r.Int("maxUpgradeLevel", 1);
        info.startPrice = r.Int("startPrice", 0);
        // Read after the maximum, which is its upper bound; a file that leaves it out starts at
        // level 0.
        info.currentUpgradeLevel = r.OptionalInt("currentUpgradeLevel", 0, 0, info.maxUpgradeLevel);

        DataEntryReader spriteReader = r.Child("sprite");
        // The key joins source and upgrade name, and the duplicate check above keeps it distinct
        // within one file.
        auto& sprite = store.Create<engine::Sprite>(fmt::format("{}#{}", sourceName, info.name));
        sprite.textureName = spriteReader.Text("texture");
        sprite.rect = ReadRect(spriteReader, node["sprite"]);
        info.elementSprite = &sprite;

        catalogue.elements.push_back(std::move(info));
        ++index;
    }
    // PlayerUpgrades looks these up by name, so a catalogue lacking one is rejected at load.
    for (std::string_view needed : UpgradeCatalogue::kStatUpgradeNames) {
        if (!names.contains(needed)) {
            throw DataFileError{
                fmt::format("{}: the upgrade '{}' is missing; the hero's statistics need it",
                            sourceName, needed)};
        }
    }
}

}  // namespace

UpgradeCatalogueResult UpgradeCatalogue::FromJson(std::string_view text, engine::AssetStore& store,
                                                  std::string_view sourceName) {
    UpgradeCatalogueResult result;
    try {
        const json root = ParseDataFile(text, sourceName);
        const json& list = RequireDataList(root, "upgrades", sourceName);
        // A first pass into a scratch store, so a rejected file leaves nothing behind.
        engine::AssetStore scratch;
        // Throws on the first bad field, before anything is created in `store`; the scratch
        // sprites and catalogue go away with `scratch`.
        ReadUpgrades(list, sourceName, scratch, scratch.Create<UpgradeData>("trial"));
        UpgradeData& catalogue = store.Create<UpgradeData>(std::string(sourceName));
        ReadUpgrades(list, sourceName, store, catalogue);
        result.catalogue = &catalogue;
    } catch (const DataFileError& e) {
        // The error is returned but not logged here, so callers that use FromJson directly must
        // look at it.
        result.error = e.message;
    }
    return result;
}

UpgradeCatalogueResult UpgradeCatalogue::FromAsset(std::string_view path,
                                                   engine::AssetStore& store) {
    UpgradeCatalogueResult result;
    std::string problem;
    if (std::optional<std::string> text = engine::AssetFiles::Read(path, &problem)) {
        result = FromJson(*text, store, path);
    } else {
        result.error = fmt::format("upgrade catalogue '{}' cannot be read: {}", path, problem);
    }
    // One place logs both kinds of failure, an unreadable file and rejected content.
    if (!result.error.empty()) engine::Log::Error("{}", result.error);
    return result;
}

}  // namespace vantry
