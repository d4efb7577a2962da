#pragma once

#include <climits>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

namespace vantry {

// Reading the game's JSON data files (missions, upgrades, skins and hats). A bad value stops the
// read with a DataFileError that names the file, the entry and the field, so a broken file fails
// when it is loaded and not later in play or in the shop.
struct DataFileError {
    std::string message;
};

// The file's root object; throws when the text is not JSON or not an object.
nlohmann::json ParseDataFile(std::string_view text, std::string_view sourceName);
// The non-empty list `listName` of the root; throws otherwise.
const nlohmann::json& RequireDataList(const nlohmann::json& root, const char* listName,
                                      std::string_view sourceName);

// The fields of one entry. `where` names the entry in messages ("upgrades.json: upgrade 2").
// Numbers are range-checked before they are converted, so no value wraps or overflows.
class DataEntryReader {
public:
    // Throws when `node` is not an object.
    DataEntryReader(const nlohmann::json& node, std::string where);

    const std::string& Where() const { return where_; }
    [[noreturn]] void Fail(std::string_view field, std::string_view problem) const;

    // A whole number in [min, max].
    int Int(const char* field, int min = INT_MIN, int max = INT_MAX) const;
    int OptionalInt(const char* field, int fallback, int min = INT_MIN, int max = INT_MAX) const;
    // A number of seconds in [0, maxSeconds].
    float Seconds(const char* field, double maxSeconds = 1e6) const;
    bool OptionalBool(const char* field, bool fallback) const;
    // A text that must not be empty.
    std::string Text(const char* field) const;
    // Any text, the empty one included; `fallback` when absent.
    std::string OptionalText(const char* field, std::string fallback) const;
    // A list of at least one localization key, none empty.
    std::vector<std::string> Keys(const char* field) const;
    // "#rrggbb" or "#rrggbbaa".
    engine::Color Colour(const char* field) const;
    // The colours of a list of them; its length must lie in [minCount, maxCount].
    std::vector<engine::Color> Colours(const char* field, std::size_t minCount,
                                       std::size_t maxCount) const;
    bool Has(const char* field) const;
    // The object in `field`, read with the same messages ("... hat 2: field 'material.color'").
    DataEntryReader Child(const char* field) const;

private:
    const nlohmann::json& Required(const char* field) const;

    const nlohmann::json& node_;
    std::string where_;
    std::string prefix_;  // field path of a child reader, "material."
};

}  // namespace vantry
