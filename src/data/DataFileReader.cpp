/*
 * Reads JSON data files into checked values, reporting each problem it finds as a DataFileError
 * that says where it lies. ParseDataFile yields the root object, RequireDataList picks a non-empty
 * list from it, and a DataEntryReader then reads one object field by field. Its getters fetch the
 * value through Required, check type and range, and report through Fail.
 */
#include "data/DataFileReader.h"

#include <cstdint>

#include <fmt/format.h>

namespace vantry {

namespace {

using nlohmann::json;

// Reads the two characters at `at` and at + 1, so the caller must have checked the length. "80"
// gives 8 * 16 + 0 = 128, and 128 / 255 is about 0.502.
bool ParseHexByte(std::string_view text, std::size_t at, float& out) {
    int value = 0;
    for (std::size_t i = at; i < at + 2; ++i) {
        const char c = text[i];
        int digit = 0;
        if (c >= '0' && c <= '9') {
            digit = c - '0';
        } else if (c >= 'a' && c <= 'f') {
            digit = c - 'a' + 10;
        } else if (c >= 'A' && c <= 'F') {
            digit = c - 'A' + 10;
        } else {
            return false;
        }
        value = value * 16 + digit;
    }
    out = static_cast<float>(value) / 255.0f;
    return true;
}

bool ParseColour(std::string_view text, engine::Color& out) {
    if (text.size() != 7 && text.size() != 9) return false;
    if (text[0] != '#') return false;
    // Opaque unless the text has an alpha pair: "#ff8000" gives red 1, green about 0.502, blue 0,
    // alpha 1. On failure `out` may be partly written.
    out.a = 1.0f;
    return ParseHexByte(text, 1, out.r) && ParseHexByte(text, 3, out.g) &&
           ParseHexByte(text, 5, out.b) && (text.size() == 7 || ParseHexByte(text, 7, out.a));
}

}  // namespace

json ParseDataFile(std::string_view text, std::string_view sourceName) {
    // The false turns the parser's exceptions off; bad text gives a discarded value instead, which
    // can be reported with the file's name.
    json root = json::parse(text, nullptr, false);
    if (root.is_discarded()) throw DataFileError{fmt::format("{}: not valid JSON", sourceName)};
    if (!root.is_object()) throw DataFileError{fmt::format("{}: not an object", sourceName)};
    return root;
}

const json& RequireDataList(const json& root, const char* listName, std::string_view sourceName) {
    auto it = root.find(listName);
    if (it == root.end() || !it->is_array()) {
        throw DataFileError{fmt::format("{}: needs a \"{}\" list", sourceName, listName)};
    }
    if (it->empty()) {
        throw DataFileError{fmt::format("{}: the \"{}\" list is empty", sourceName, listName)};
    }
    // The reference points into `root`, which must outlive it.
    return *it;
}

DataEntryReader::DataEntryReader(const json& node, std::string where)
    : node_(node), where_(std::move(where)) {
    if (!node_.is_object()) throw DataFileError{where_ + " is not an object"};
}

void DataEntryReader::Fail(std::string_view field, std::string_view problem) const {
    // Callers rely on this not returning: Required would otherwise dereference the end iterator.
    // With where_ "item 3" and prefix_ "size.", a missing "min" reads: item 3: field 'size.min' is
    // missing.
    throw DataFileError{fmt::format("{}: field '{}{}' {}", where_, prefix_, field, problem)};
}

bool DataEntryReader::Has(const char* field) const {
    return node_.contains(field);
}

const json& DataEntryReader::Required(const char* field) const {
    auto it = node_.find(field);
    if (it == node_.end()) Fail(field, "is missing");
    return *it;
}

int DataEntryReader::Int(const char* field, int min, int max) const {
    const json& v = Required(field);
    // A number written with a fraction, even 5.0, parses as floating point and is refused.
    if (!v.is_number_integer()) Fail(field, "must be a whole number");
    // Non-negative numbers parse as unsigned; anything past int64 is out of range anyway.
    const bool fits =
        !v.is_number_unsigned() || v.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT64_MAX);
    // A value past int64 becomes INT64_MAX, which exceeds any int maximum and so fails the range
    // check below.
    const std::int64_t value = fits ? v.get<std::int64_t>() : INT64_MAX;
    // Messages show the value as written, even past int64.
    if (value < min && min != INT_MIN && max == INT_MAX) {
        if (min == 0) Fail(field, fmt::format("must not be negative ({})", v.dump()));
        Fail(field, fmt::format("must be at least {} ({})", min, v.dump()));
    }
    if (value < min || value > max) {
        Fail(field, fmt::format("must lie between {} and {} ({})", min, max, v.dump()));
    }
    return static_cast<int>(value);
}

int DataEntryReader::OptionalInt(const char* field, int fallback, int min, int max) const {
    // A field that is present is checked in full, so a null fails instead of taking the fallback.
    // The fallback itself is not checked against the range.
    return Has(field) ? Int(field, min, max) : fallback;
}

float DataEntryReader::Seconds(const char* field, double maxSeconds) const {
    const json& v = Required(field);
    if (!v.is_number()) Fail(field, "must be a number of seconds");
    // Converted to float only once known to fit.
    const double d = v.get<double>();
    if (d < 0) Fail(field, "must not be negative");
    // Written as a negated comparison so that a NaN would fail too. The limit itself is allowed:
    // with 5, 5.0 passes and 5.5 does not.
    if (!(d <= maxSeconds)) Fail(field, fmt::format("must be at most {} seconds", maxSeconds));
    return static_cast<float>(d);
}

bool DataEntryReader::OptionalBool(const char* field, bool fallback) const {
    if (!Has(field)) return fallback;
    const json& v = Required(field);
    if (!v.is_boolean()) Fail(field, "must be true or false");
    return v.get<bool>();
}

std::string DataEntryReader::Text(const char* field) const {
    const json& v = Required(field);
    // The type is tested first, because get on a non-string would throw the JSON library's own
    // exception instead of a DataFileError.
    if (!v.is_string() || v.get<std::string>().empty()) Fail(field, "must be a non-empty text");
    return v.get<std::string>();
}

std::string DataEntryReader::OptionalText(const char* field, std::string fallback) const {
    if (!Has(field)) return fallback;
    const json& v = Required(field);
    // Unlike Text, an empty string is accepted and returned as it is; the fallback serves only a
    // missing field.
    if (!v.is_string()) Fail(field, "must be a text");
    return v.get<std::string>();
}

std::vector<std::string> DataEntryReader::Keys(const char* field) const {
    const json& v = Required(field);
    if (!v.is_array() || v.empty()) Fail(field, "must list at least one localization key");
    std::vector<std::string> keys;
    for (const json& k : v) {
        // One bad entry rejects the whole list; otherwise order and duplicates are kept.
        if (!k.is_string() || k.get<std::string>().empty()) {
            Fail(field, "must hold non-empty localization keys");
        }
        keys.push_back(k.get<std::string>());
    }
    return keys;
}

engine::Color DataEntryReader::Colour(const char* field) const {
    const json& v = Required(field);
    engine::Color colour;
    if (!v.is_string() || !ParseColour(v.get<std::string>(), colour)) {
        Fail(field, "must be a colour \"#rrggbb\" or \"#rrggbbaa\"");
    }
    return colour;
}

std::vector<engine::Color> DataEntryReader::Colours(const char* field, std::size_t minCount,
                                                    std::size_t maxCount) const {
    const json& v = Required(field);
    // Both bounds are inclusive. Bounds 2 and 2 give "must list 2 colour(s)", while 2 and 4 give
    // "must list 2 to 4 colours".
    const auto problem = minCount == maxCount
                             ? fmt::format("must list {} colour(s)", minCount)
                             : fmt::format("must list {} to {} colours", minCount, maxCount);
    if (!v.is_array() || v.size() < minCount || v.size() > maxCount) Fail(field, problem);
    std::vector<engine::Color> colours;
    for (const json& c : v) {
        engine::Color colour;
        if (!c.is_string() || !ParseColour(c.get<std::string>(), colour)) {
            Fail(field, "must hold colours \"#rrggbb\" or \"#rrggbbaa\"");
        }
        colours.push_back(colour);
    }
    return colours;
}

DataEntryReader DataEntryReader::Child(const char* field) const {
    const json& v = Required(field);
    // Checked before the constructor's own test, so that the error names the field.
    if (!v.is_object()) Fail(field, "must be an object");
    DataEntryReader child(v, where_);
    // Prefixes add up while where_ stays that of the outer entry: Child("size") and then
    // Child("min") report fields under "size.min.".
    child.prefix_ = prefix_ + field + ".";
    return child;
}

}  // namespace vantry
