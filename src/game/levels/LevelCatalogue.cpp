#include "game/levels/LevelCatalogue.h"

#include <functional>
#include <map>
#include <memory>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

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

namespace {

using nlohmann::json;

// Thrown inside the reader only, turned into the result's error.
struct CatalogueError {
    std::string message;
};

class MissionReader {
public:
    MissionReader(const json& node, std::string where) : node_(node), where_(std::move(where)) {}

    [[noreturn]] void Fail(std::string_view field, std::string_view problem) const {
        throw CatalogueError{fmt::format("{}: field '{}' {}", where_, field, problem)};
    }
    const json& Required(const char* field) const {
        auto it = node_.find(field);
        if (it == node_.end()) Fail(field, "is missing");
        return *it;
    }
    int Int(const char* field) const {
        const json& v = Required(field);
        if (!v.is_number_integer()) Fail(field, "must be a whole number");
        return v.get<int>();
    }
    int OptionalInt(const char* field, int fallback) const {
        return node_.contains(field) ? Int(field) : fallback;
    }
    float Seconds(const char* field) const {
        const json& v = Required(field);
        if (!v.is_number()) Fail(field, "must be a number of seconds");
        float f = v.get<float>();
        if (f < 0) Fail(field, "must not be negative");
        return f;
    }
    bool OptionalBool(const char* field, bool fallback) const {
        auto it = node_.find(field);
        if (it == node_.end()) return fallback;
        if (!it->is_boolean()) Fail(field, "must be true or false");
        return it->get<bool>();
    }
    std::string Text(const char* field) const {
        const json& v = Required(field);
        if (!v.is_string() || v.get<std::string>().empty()) Fail(field, "must be a non-empty text");
        return v.get<std::string>();
    }
    std::vector<std::string> Pages(const char* field) const {
        const json& v = Required(field);
        if (!v.is_array() || v.empty()) Fail(field, "must list at least one page");
        std::vector<std::string> pages;
        for (const json& p : v) {
            if (!p.is_string() || p.get<std::string>().empty()) {
                Fail(field, "must hold non-empty localization keys");
            }
            pages.push_back(p.get<std::string>());
        }
        return pages;
    }

private:
    const json& node_;
    std::string where_;
};

using KindReader =
    std::function<Level&(engine::AssetStore&, const std::string&, const MissionReader&)>;

const std::map<std::string, KindReader, std::less<>>& Kinds() {
    static const std::map<std::string, KindReader, std::less<>> kinds = {
        {"LevelCarDestruction",
         [](engine::AssetStore& s, const std::string& n, const MissionReader& r) -> Level& {
             auto& l = s.Create<LevelCarDestruction>(n);
             l.needDestroyedCars = r.Int("needDestroyedCars");
             return l;
         }},
        {"LevelCollectCoins",
         [](engine::AssetStore& s, const std::string& n, const MissionReader& r) -> Level& {
             auto& l = s.Create<LevelCollectCoins>(n);
             l.needCoins = r.Int("needCoins");
             return l;
         }},
        {"LevelKill",
         [](engine::AssetStore& s, const std::string& n, const MissionReader& r) -> Level& {
             auto& l = s.Create<LevelKill>(n);
             l.needKills = r.Int("needKills");
             return l;
         }},
        {"LevelScores",
         [](engine::AssetStore& s, const std::string& n, const MissionReader& r) -> Level& {
             auto& l = s.Create<LevelScores>(n);
             l.needScores = r.Int("needScores");
             return l;
         }},
        {"LevelScoresTime",
         [](engine::AssetStore& s, const std::string& n, const MissionReader& r) -> Level& {
             auto& l = s.Create<LevelScoresTime>(n);
             l.time = r.Seconds("time");
             l.needScores = r.Int("needScores");
             return l;
         }},
        {"LevelFly",
         [](engine::AssetStore& s, const std::string& n, const MissionReader&) -> Level& {
             return s.Create<LevelFly>(n);
         }},
        {"LevelFlyTime",
         [](engine::AssetStore& s, const std::string& n, const MissionReader& r) -> Level& {
             auto& l = s.Create<LevelFlyTime>(n);
             l.time = r.Seconds("time");
             return l;
         }},
        {"LevelTutorial",
         [](engine::AssetStore& s, const std::string& n, const MissionReader&) -> Level& {
             return s.Create<LevelTutorial>(n);
         }},
    };
    return kinds;
}

}  // namespace

namespace {

// Reads every mission of `missions` into `store`; throws CatalogueError at the first bad field.
void ReadMissions(const json& missions, std::string_view sourceName, engine::AssetStore& store,
                  LevelData& catalogue) {
    int index = 0;
    for (const json& m : missions) {
        std::string where = fmt::format("{}: mission {}", sourceName, index);
        if (!m.is_object()) throw CatalogueError{where + " is not an object"};
        std::string name = MissionReader(m, where).Text("name");
        MissionReader r(m, fmt::format("{}: mission {} '{}'", sourceName, index, name));
        std::string kind = r.Text("kind");
        auto it = Kinds().find(kind);
        if (it == Kinds().end()) r.Fail("kind", fmt::format("names no mission kind ('{}')", kind));
        Level& level = it->second(store, name, r);
        level.sceneName = r.Text("sceneName");
        level.description = r.Pages("description");
        level.reward = r.Int("reward");
        level.xpReward = r.OptionalInt("xpReward", 0);
        level.bestScores = r.OptionalInt("bestScores", 0);
        level.lastLevelScores = r.OptionalInt("lastLevelScores", 0);
        level.opened = r.OptionalBool("opened", false);
        level.completed = r.OptionalBool("completed", false);
        catalogue.levels.emplace_back(&level);
        ++index;
    }
}

}  // namespace

LevelCatalogueResult LevelCatalogue::FromJson(std::string_view text, engine::AssetStore& store,
                                              std::string_view sourceName) {
    LevelCatalogueResult result;
    json root = json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        result.error = fmt::format("{}: not valid JSON", sourceName);
        return result;
    }
    if (!root.is_object() || !root.contains("missions") || !root["missions"].is_array()) {
        result.error = fmt::format("{}: needs a \"missions\" list", sourceName);
        return result;
    }
    if (root["missions"].empty()) {
        result.error = fmt::format("{}: the \"missions\" list is empty", sourceName);
        return result;
    }
    // A first pass into a scratch store, so a rejected file leaves nothing behind.
    try {
        engine::AssetStore scratch;
        LevelData& trial = scratch.Create<LevelData>("trial");
        ReadMissions(root["missions"], sourceName, scratch, trial);
    } catch (const CatalogueError& e) {
        result.error = e.message;
        return result;
    }
    LevelData& catalogue = store.Create<LevelData>(std::string(sourceName));
    ReadMissions(root["missions"], sourceName, store, catalogue);
    result.catalogue = &catalogue;
    return result;
}

LevelCatalogueResult LevelCatalogue::FromAsset(std::string_view path, engine::AssetStore& store) {
    LevelCatalogueResult result;
    std::optional<std::string> text = engine::AssetFiles::Read(path);
    if (!text) {
        result.error = fmt::format("mission catalogue '{}' not found", path);
    } else {
        result = FromJson(*text, store, path);
    }
    if (!result.error.empty()) engine::Log::Error("{}", result.error);
    return result;
}
