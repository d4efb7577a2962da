/*
 * Keeps a table of texts per language, loaded from JSON through AssetFiles, and looks keys up in
 * the current language's table. SetLanguage, Get and Has all reach tables through TableOf, which
 * loads on first use. A file that parses badly is kept as an empty table and not read again,
 * whereas a language without a file is not remembered, so the next call asks AssetFiles again.
 */
#include "engine/platform/Localization.h"

#include <map>
#include <optional>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/platform/AssetFiles.h"
#include "engine/platform/FontFiles.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {

using nlohmann::json;

using Table = std::map<std::string, std::string, std::less<>>;

struct LocalizationState {
    std::string language{Localization::kDefaultLanguage};
    std::map<std::string, Table, std::less<>> tables;
    std::set<std::string, std::less<>> reportedMissing;  // "language/key"
    Event<> languageChanged;
};

LocalizationState& State() {
    static LocalizationState state;
    return state;
}

std::string TablePath(std::string_view language) {
    return "i18n/" + std::string(language) + ".json";
}

Table Parse(const std::string& path, const std::string& text) {
    Table table;
    // With exceptions off, a syntax error gives a discarded value. That is not an object either,
    // so broken text and a wrong outermost type are caught by the same test.
    json parsed = json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (!parsed.is_object()) {
        Log::Error("localization table {} is not a JSON object; its keys will show as keys", path);
        return table;
    }
    for (auto& [key, value] : parsed.items()) {
        // Nested objects, arrays, numbers and null all fail this test, and the remaining entries
        // still load.
        if (value.is_string()) {
            table.emplace(key, value.get<std::string>());
        } else {
            Log::Warning("localization table {}: the value of \"{}\" is not text; skipped", path,
                         key);
        }
    }
    return table;
}

// The table of `language`, read on first use; nothing when the language has no table.
const Table* TableOf(std::string_view language) {
    LocalizationState& s = State();
    if (auto it = s.tables.find(language); it != s.tables.end()) return &it->second;
    std::string path = TablePath(language);
    std::optional<std::string> text = AssetFiles::Read(path);
    if (!text) return nullptr;
    // A std::map does not move its elements when others are added, so the returned pointer stays
    // good until ResetForTests clears the tables.
    return &s.tables.emplace(std::string(language), Parse(path, *text)).first->second;
}

}  // namespace

bool Localization::SetLanguage(std::string_view language) {
    LocalizationState& s = State();
    // Tested before the table is looked for, so choosing the current language succeeds even when
    // it has no table.
    if (language == s.language) return true;
    // The table is loaded before anything changes, so a refusal leaves the language as it was and
    // raises no event.
    if (!TableOf(language)) {
        Log::Warning("no localization table {} for language \"{}\"; staying with \"{}\"",
                     TablePath(language), language, s.language);
        return false;
    }
    s.language = std::string(language);
    s.languageChanged.Raise();
    return true;
}

const std::string& Localization::Language() {
    return State().language;
}

std::vector<std::string> Localization::Languages() {
    std::vector<std::string> languages;
    constexpr std::string_view kPrefix = "i18n/";
    constexpr std::string_view kSuffix = ".json";
    for (const std::string& file : AssetFiles::List("i18n")) {
        std::string_view name = file;
        if (!name.starts_with(kPrefix) || !name.ends_with(kSuffix)) continue;
        // "i18n/ru.json" has 12 characters; less 5 for the prefix and 5 for the suffix, 2 remain:
        // "ru". The prefix and suffix cannot overlap, so the length never drops below zero, and
        // "i18n/.json" gives an empty name.
        name = name.substr(kPrefix.size(), name.size() - kPrefix.size() - kSuffix.size());
        // A slash left in the name means a file in a subfolder, such as "i18n/old/ru.json", which
        // TablePath's flat layout does not count as a language.
        if (!name.empty() && name.find('/') == std::string_view::npos) languages.emplace_back(name);
    }
    return languages;
}

std::string Localization::Get(std::string_view key) {
    LocalizationState& s = State();
    if (const Table* table = TableOf(s.language)) {
        if (auto it = table->find(key); it != table->end()) return it->second;
    }
    std::string id = s.language + "/" + std::string(key);
    // insert reports true only for a new entry, which limits the warning to the first miss. The
    // language is part of the entry, so the same key is reported again under another language.
    if (s.reportedMissing.insert(id).second) {
        Log::Warning("no text for key \"{}\" in language \"{}\"", key, s.language);
    }
    return std::string(key);
}

bool Localization::Has(std::string_view key) {
    const Table* table = TableOf(State().language);
    // The pointer is tested first because a current language without a file has no table; the
    // answer is then false.
    return table && table->find(key) != table->end();
}

std::string Localization::FontFor(std::string_view language) {
    (void)language;  // the default face is chosen for covering every language we ship
    return FontFiles::Default();
}

std::string Localization::CurrentFont() {
    return FontFor(State().language);
}

Event<>& Localization::LanguageChanged() {
    return State().languageChanged;
}

// Sets the language directly instead of through SetLanguage, so no event is raised and the default
// language needs no table at this point.
void Localization::ResetForTests() {
    LocalizationState& s = State();
    s.language = std::string(kDefaultLanguage);
    s.tables.clear();
    s.reportedMissing.clear();
}

}  // namespace engine
