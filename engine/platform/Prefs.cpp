#include "engine/platform/Prefs.h"

#include <chrono>
#include <climits>
#include <cstdint>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/platform/AtomicFile.h"
#include "engine/platform/FileRead.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/PrefsText.h"

namespace engine {
namespace {

using nlohmann::json;

struct PrefsState {
    std::string loadedFrom;  // empty: nothing loaded yet
    json values = json::object();
    // The file does not hold `values` (a failed write, a damaged file): write even when a change
    // repeats a value already held.
    bool fileBehind = false;
    // The file could not be read nor moved aside: no write may replace it.
    bool keepOut = false;
};

void WriteThrough(PrefsState& s);

PrefsState& State() {
    static PrefsState state;
    return state;
}

// A settings file is a few lines; anything this large is not ours.
constexpr std::size_t kMaxPrefsBytes = std::size_t{1} << 20;
constexpr std::chrono::seconds kStaleTemporaryAge = std::chrono::minutes(10);

// Moves the file aside so no write replaces it. False when it had to stay.
bool SetAside(const std::string& path, std::string_view tag, const std::string& reason,
              std::string_view readAs) {
    std::string error;
    if (std::optional<std::string> aside = AtomicFile::SetAside(path, tag, &error)) {
        Log::Warning("settings file {} {}; {}, kept it as {}", path, reason, readAs, *aside);
        return true;
    }
    Log::Error("settings file {} {} and could not be moved aside ({}); {}", path, reason, error,
               readAs);
    return false;
}

void Load(PrefsState& s, const std::string& path) {
    s.loadedFrom = path;
    s.values = json::object();
    s.fileBehind = false;
    s.keepOut = false;

    AtomicFile::SweepStaleTemporaries(path, kStaleTemporaryAge);
    FileContent file = ReadRegularFile(path, kMaxPrefsBytes);
    switch (file.outcome) {
        case FileContent::Outcome::Missing:
            return;
        case FileContent::Outcome::DanglingLink:
            Log::Warning("settings file {} is missing: {}; the next change makes it", path,
                         file.problem);
            return;
        case FileContent::Outcome::NotAFile:
        case FileContent::Outcome::TooLarge:
        case FileContent::Outcome::Unreadable:
            s.keepOut = !SetAside(path, "unreadable", "cannot be read: " + file.problem,
                                  "using empty settings");
            s.fileBehind = true;
            return;
        case FileContent::Outcome::Read:
            break;
    }
    PrefsText text = ReadPrefsText(file.bytes);
    switch (text.verdict) {
        case PrefsText::Verdict::Settings:
            s.values = std::move(text.values);
            return;
        case PrefsText::Verdict::NotJson:
            s.keepOut =
                !SetAside(path, "damaged", "is damaged (not valid JSON)", "reading it as empty");
            break;
        case PrefsText::Verdict::NotAnObject:
            s.keepOut =
                !SetAside(path, "damaged", "is damaged (not a JSON object)", "reading it as empty");
            break;
        case PrefsText::Verdict::TooDeep:
            s.values = std::move(text.values);
            s.keepOut = !SetAside(path, "damaged",
                                  fmt::format("nests deeper than {} levels", kMaxPrefsDepth),
                                  "dropped the deep values and kept the rest");
            s.fileBehind = true;
            // The file is gone from its place: put back what was kept, the consent answer and
            // all.
            WriteThrough(s);
            return;
    }
    s.fileBehind = true;
}

PrefsState& Current() {
    PrefsState& s = State();
    std::string path = Prefs::FilePath();
    if (path != s.loadedFrom) Load(s, path);
    return s;
}

void WriteThrough(PrefsState& s) {
    if (s.keepOut) {
        // A file that could not be read stays untouched until it can be moved aside.
        std::string error;
        if (!AtomicFile::SetAside(s.loadedFrom, "unreadable", &error)) {
            Log::Error(
                "not replacing settings file {}, which could not be read nor moved aside "
                "({}); the change holds for this run only",
                s.loadedFrom, error);
            s.fileBehind = true;
            return;
        }
        s.keepOut = false;
    }
    s.fileBehind = !AtomicFile::Write(s.loadedFrom, WritePrefsText(s.values));
}

const json* Find(const PrefsState& s, std::string_view key) {
    auto it = s.values.find(key);
    return it == s.values.end() ? nullptr : &*it;
}

template <class T>
void Set(std::string_view key, T value) {
    PrefsState& s = Current();
    json next(std::move(value));
    const json* old = Find(s, key);
    // 5.0 equals 5 for json, but it reads back as the default; only a true repeat is skipped.
    if (old && !old->is_number_float() && *old == next && !s.fileBehind) return;
    s.values[std::string(key)] = std::move(next);
    WriteThrough(s);
}

}  // namespace

std::string Prefs::FilePath() {
    return Paths::ConfigPath() + "/prefs.json";
}

bool Prefs::HasKey(std::string_view key) {
    return Find(Current(), key) != nullptr;
}

int Prefs::GetInt(std::string_view key, int defaultValue) {
    const json* v = Find(Current(), key);
    if (!v) return defaultValue;
    if (v->is_number_unsigned()) {
        auto u = v->get<std::uint64_t>();
        return u <= static_cast<std::uint64_t>(INT_MAX) ? static_cast<int>(u) : defaultValue;
    }
    if (v->is_number_integer()) {
        auto i = v->get<std::int64_t>();
        return (i >= INT_MIN && i <= INT_MAX) ? static_cast<int>(i) : defaultValue;
    }
    return defaultValue;
}

void Prefs::SetInt(std::string_view key, int value) {
    Set(key, value);
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
    const json* v = Find(Current(), key);
    if (v && v->is_string()) return v->get<std::string>();
    return std::string(defaultValue);
}

void Prefs::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}

void Prefs::DeleteKey(std::string_view key) {
    PrefsState& s = Current();
    auto it = s.values.find(key);
    if (it == s.values.end()) return;
    s.values.erase(it);
    WriteThrough(s);
}

void Prefs::DeleteAll() {
    PrefsState& s = Current();
    s.values = json::object();
    WriteThrough(s);
}

void Prefs::Reload() {
    State().loadedFrom.clear();
}

}  // namespace engine
