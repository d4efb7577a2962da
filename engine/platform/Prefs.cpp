#include "engine/platform/Prefs.h"

#include <climits>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

#include "engine/platform/AtomicFile.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

struct PrefsState {
    std::string loadedFrom;  // empty: nothing loaded yet
    json values = json::object();
    // The file does not hold `values` (a failed write, a damaged file): write even when a change
    // repeats a value already held.
    bool fileBehind = false;
};

PrefsState& State() {
    static PrefsState state;
    return state;
}

void SetAsideDamaged(const std::string& path, const std::string& reason) {
    const std::string aside = path + ".damaged";
    std::error_code ec;
    fs::rename(path, aside, ec);
    if (ec) {
        Log::Error(
            "settings file {} is damaged ({}) and could not be moved to {}: {}; "
            "reading it as empty",
            path, reason, aside, ec.message());
    } else {
        Log::Warning("settings file {} is damaged ({}); reading it as empty, kept it as {}", path,
                     reason, aside);
    }
}

void Load(PrefsState& s, const std::string& path) {
    s.loadedFrom = path;
    s.values = json::object();
    s.fileBehind = false;

    std::error_code ec;
    if (!fs::exists(path, ec)) return;
    std::ifstream in(path, std::ios::binary);
    std::string text;
    if (in) text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (!in.is_open() || in.bad()) {
        Log::Error("cannot read settings file {}; using empty settings", path);
        s.fileBehind = true;
        return;
    }
    json parsed = json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (parsed.is_discarded()) {
        SetAsideDamaged(path, "not valid JSON");
        s.fileBehind = true;
    } else if (!parsed.is_object()) {
        SetAsideDamaged(path, "not a JSON object");
        s.fileBehind = true;
    } else {
        s.values = std::move(parsed);
    }
}

PrefsState& Current() {
    PrefsState& s = State();
    std::string path = Prefs::FilePath();
    if (path != s.loadedFrom) Load(s, path);
    return s;
}

void WriteThrough(PrefsState& s) {
    std::string text = s.values.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
    s.fileBehind = !AtomicFile::Write(s.loadedFrom, text);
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
