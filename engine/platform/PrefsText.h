#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// The text of the settings file (Prefs.h): one JSON object. Reading never recurses per level
// and drops containers nested deeper than kMaxPrefsDepth, keeping the rest, so that whatever
// it returns can be written back.
inline constexpr int kMaxPrefsDepth = 32;

struct PrefsText {
    enum class Verdict {
        Settings,     // `values` holds the whole file
        TooDeep,      // `values` holds the file without its values nested too deep
        NotJson,      // `values` is empty
        NotAnObject,  // `values` is empty
    };
    Verdict verdict = Verdict::Settings;
    nlohmann::json values = nlohmann::json::object();
};

PrefsText ReadPrefsText(std::string_view text);
// The file's text for `values` (an object); bytes that are not UTF-8 become U+FFFD.
std::string WritePrefsText(const nlohmann::json& values);

}  // namespace engine
