/*
 * Converts between settings text and a JSON object, turning bad input into a verdict instead of an
 * exception.
 */
#include "engine/platform/PrefsText.h"

namespace engine {

using nlohmann::json;

PrefsText ReadPrefsText(std::string_view text) {
    PrefsText result;
    bool cut = false;
    json parsed = json::parse(
        text,
        [&cut](int depth, json::parse_event_t event, json&) {
            const bool opens = event == json::parse_event_t::object_start ||
                               event == json::parse_event_t::array_start;
            // The root opens at depth 0, so containers at depths 0 to 31 stay and one at depth 32
            // is dropped with all it holds, while parsing goes on.
            if (opens && depth >= kMaxPrefsDepth) {
                cut = true;
                return false;
            }
            return true;
        },
        /*allow_exceptions=*/false);
    // The root is never cut, so a discarded result means a syntax error.
    if (parsed.is_discarded()) {
        result.verdict = PrefsText::Verdict::NotJson;
    } else if (!parsed.is_object()) {
        result.verdict = PrefsText::Verdict::NotAnObject;
    } else {
        result.verdict = cut ? PrefsText::Verdict::TooDeep : PrefsText::Verdict::Settings;
        result.values = std::move(parsed);
    }
    return result;
}

std::string WritePrefsText(const json& values) {
    // The default error handler of dump would throw on invalid UTF-8.
    return values.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

}  // namespace engine
