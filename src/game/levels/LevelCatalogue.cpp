#include "game/levels/LevelCatalogue.h"

#include <climits>
#include <cstdint>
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
    // A whole number in [min, max]; never wraps.
    int Int(const char* field, int min = INT_MIN, int max = INT_MAX) const {
        const json& v = Required(field);
        if (!v.is_number_integer()) Fail(field, "must be a whole number");
        const bool huge = v.is_number_unsigned() &&
                          v.get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX);
        const std::int64_t value = huge ? INT64_MAX : v.get<std::int64_t>();
        if (value < min && min == 0) Fail(field, fmt::format("must not be negative ({})", value));
        if (value < min || value > max) {
            Fail(field, fmt::format("must lie between {} and {} ({})", min, max, value));
        }
        return static_cast<int>(value);
    }
    int OptionalInt(const char* field, int fallback, int min = INT_MIN, int max = INT_MAX) const {
        return node_.contains(field) ? Int(field, min, max) : fallback;
    }
    // Converted only once known to fit a float.
    float Seconds(const char* field) const {
        constexpr double kMaxSeconds = 1e6;
        const json& v = Required(field);
        if (!v.is_number()) Fail(field, "must be a number of seconds");
        const double d = v.get<double>();
        if (d < 0) Fail(field, "must not be negative");
        if (!(d <= kMaxSeconds))
            Fail(field, fmt::format("must be at most {} seconds", kMaxSeconds));
        return static_cast<float>(d);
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
             l.needDestroyedCars = r.Int("needDestroyedCars", 0);
             return l;
         }},
        {"LevelCollectCoins",
         [](engine::AssetStore& s, const std::string& n, const MissionReader& r) -> Level& {
             auto& l = s.Create<LevelCollectCoins>(n);
             l.needCoins = r.Int("needCoins", 0);
             return l;
         }},
        {"LevelKill",
         [](engine::AssetStore& s, const std::string& n, const MissionReader& r) -> Level& {
             auto& l = s.Create<LevelKill>(n);
             l.needKills = r.Int("needKills", 0);
             return l;
         }},
        {"LevelScores",
         [](engine::AssetStore& s, const std::string& n, const MissionReader& r) -> Level& {
             auto& l = s.Create<LevelScores>(n);
             l.needScores = r.Int("needScores", 0);
             return l;
         }},
        {"LevelScoresTime",
         [](engine::AssetStore& s, const std::string& n, const MissionReader& r) -> Level& {
             auto& l = s.Create<LevelScoresTime>(n);
             l.time = r.Seconds("time");
             l.needScores = r.Int("needScores", 0);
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
        // Coins are paid and added up: a negative reward would take them away.
        level.reward = r.Int("reward", 0);
        level.xpReward = r.OptionalInt("xpReward", 0, 0);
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
    std::string problem;
    std::optional<std::string> text = engine::AssetFiles::Read(path, &problem);
    if (!text) {
        result.error = fmt::format("mission catalogue '{}' cannot be read: {}", path, problem);
    } else {
        result = FromJson(*text, store, path);
    }
    if (!result.error.empty()) engine::Log::Error("{}", result.error);
    return result;
}
