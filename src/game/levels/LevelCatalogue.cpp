/*
 * Turns the catalogue's JSON into Level assets and one LevelData that lists them in file order.
 * The text is parsed once and read twice, first into a throwaway store and then into the caller's,
 * so a field error shows up before the caller's store is touched. The `kind` field picks a reader
 * that creates the right subclass and fills its goal fields; the fields shared by all kinds are
 * filled afterwards. Data errors travel as DataFileError and end up as text in the result.
 */
#include "game/levels/LevelCatalogue.h"

#include <functional>
#include <map>
#include <memory>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "data/DataFileReader.h"
#include "engine/platform/AssetFiles.h"
#include "engine/platform/Log.h"
#include "game/levels/LevelCarDestruction.h"
#include "game/levels/LevelCollectCoins.h"
#include "game/levels/LevelFly.h"
#include "game/levels/LevelFlyTime.h"
#include "game/levels/LevelKill.h"
#include "game/levels/LevelScores.h"
#include "game/levels/LevelScoresTime.h"
#include "game/levels/LevelTutorial.h"

namespace vantry {

namespace {

using nlohmann::json;

using KindReader =
    std::function<Level&(engine::AssetStore&, const std::string&, const DataEntryReader&)>;

// Maps the `kind` text to the function that creates that mission. The table is built on the first
// call and shared from then on; a new mission kind needs an entry here before a catalogue can use
// it.
const std::map<std::string, KindReader, std::less<>>& Kinds() {
    static const std::map<std::string, KindReader, std::less<>> kinds = {
        {"LevelCarDestruction",
         [](engine::AssetStore& s, const std::string& n, const DataEntryReader& r) -> Level& {
             auto& l = s.Create<LevelCarDestruction>(n);
             l.needDestroyedCars = r.Int("needDestroyedCars", 0);
             return l;
         }},
        {"LevelCollectCoins",
         [](engine::AssetStore& s, const std::string& n, const DataEntryReader& r) -> Level& {
             auto& l = s.Create<LevelCollectCoins>(n);
             l.needCoins = r.Int("needCoins", 0);
             return l;
         }},
        {"LevelKill",
         [](engine::AssetStore& s, const std::string& n, const DataEntryReader& r) -> Level& {
             auto& l = s.Create<LevelKill>(n);
             l.needKills = r.Int("needKills", 0);
             return l;
         }},
        {"LevelScores",
         [](engine::AssetStore& s, const std::string& n, const DataEntryReader& r) -> Level& {
             auto& l = s.Create<LevelScores>(n);
             l.needScores = r.Int("needScores", 0);
             return l;
         }},
        {"LevelScoresTime",
         [](engine::AssetStore& s, const std::string& n, const DataEntryReader& r) -> Level& {
             auto& l = s.Create<LevelScoresTime>(n);
             l.time = r.Seconds("time");
             l.needScores = r.Int("needScores", 0);
             return l;
         }},
        {"LevelFly",
         [](engine::AssetStore& s, const std::string& n, const DataEntryReader&) -> Level& {
             // No goal field to read: a flying mission is won through the last LevelCircle of its
             // scene.
             return s.Create<LevelFly>(n);
         }},
        {"LevelFlyTime",
         [](engine::AssetStore& s, const std::string& n, const DataEntryReader& r) -> Level& {
             auto& l = s.Create<LevelFlyTime>(n);
             l.time = r.Seconds("time");
             return l;
         }},
        {"LevelTutorial",
         [](engine::AssetStore& s, const std::string& n, const DataEntryReader&) -> Level& {
             return s.Create<LevelTutorial>(n);
         }},
    };
    return kinds;
}

// Reads every mission of `missions` into `store`; throws DataFileError at the first bad field.
void ReadMissions(const json& missions, std::string_view sourceName, engine::AssetStore& store,
                  LevelData& catalogue) {
    // Counts from 0, so the first entry is reported as mission 0, the same number as its index in
    // LevelData.
    int index = 0;
    for (const json& m : missions) {
        const std::string where = fmt::format("{}: mission {}", sourceName, index);
        // The name is read with a reader of its own, since the fuller error prefix needs it: the
        // third entry of "catalogue" reports as "catalogue: mission 2" until its name is known,
        // then as "catalogue: mission 2 'kill-1'".
        std::string name = DataEntryReader(m, where).Text("name");
        DataEntryReader r(m, fmt::format("{} '{}'", where, name));
        std::string kind = r.Text("kind");
        auto it = Kinds().find(kind);
        // Fail has to leave by throwing, because the next statement dereferences `it`.
        if (it == Kinds().end()) r.Fail("kind", fmt::format("names no mission kind ('{}')", kind));
        Level& level = it->second(store, name, r);
        level.sceneName = r.Text("sceneName");
        level.description = r.Keys("description");
        // Coins are paid and added up: a negative reward would take them away.
        level.reward = r.Int("reward", 0);
        // Optional fields fall back to a default when absent, so a fresh mission starts locked,
        // not completed and with scores of 0.
        level.xpReward = r.OptionalInt("xpReward", 0, 0);
        level.bestScores = r.OptionalInt("bestScores", 0);
        level.lastLevelScores = r.OptionalInt("lastLevelScores", 0);
        level.opened = r.OptionalBool("opened", false);
        level.completed = r.OptionalBool("completed", false);
        // File order becomes play order: menu buttons and start points are matched to missions by
        // this index.
        catalogue.levels.emplace_back(&level);
        ++index;
    }
}

}  // namespace

// Catches only DataFileError; any other exception reaches the caller. On failure `catalogue` stays
// null and `error` holds the message.
LevelCatalogueResult LevelCatalogue::FromJson(std::string_view text, engine::AssetStore& store,
                                              std::string_view sourceName) {
    LevelCatalogueResult result;
    try {
        const json root = ParseDataFile(text, sourceName);
        const json& missions = RequireDataList(root, "missions", sourceName);
        // A first pass into a scratch store, so a rejected file leaves nothing behind.
        engine::AssetStore scratch;
        // The scratch store and its trial missions go when the try block is left, whether by
        // success or by a throw.
        ReadMissions(missions, sourceName, scratch, scratch.Create<LevelData>("trial"));
        LevelData& catalogue = store.Create<LevelData>(std::string(sourceName));
        ReadMissions(missions, sourceName, store, catalogue);
        // Set only after the second pass, so a caller never gets a half-filled catalogue.
        result.catalogue = &catalogue;
    } catch (const DataFileError& e) {
        result.error = e.message;
    }
    return result;
}

// A file that cannot be read and a file with bad data both come back as `error`, and both are
// logged at the single place below.
LevelCatalogueResult LevelCatalogue::FromAsset(std::string_view path, engine::AssetStore& store) {
    LevelCatalogueResult result;
    std::string problem;
    std::optional<std::string> text = engine::AssetFiles::Read(path, &problem);
    if (!text) {
        result.error = fmt::format("mission catalogue '{}' cannot be read: {}", path, problem);
    } else {
        // The path serves as the source name, so it starts the error prefixes and also names the
        // LevelData asset.
        result = FromJson(*text, store, path);
    }
    if (!result.error.empty()) engine::Log::Error("{}", result.error);
    return result;
}

}  // namespace vantry
