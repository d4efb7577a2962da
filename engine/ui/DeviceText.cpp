/*
 * Builds the text in one pass from left to right: it picks the variant or the plain key, then
 * swaps braced names for their labels. Inserted labels are not scanned again.
 */
#include "engine/ui/DeviceText.h"

#include "engine/input/Input.h"
#include "engine/input/InputBindings.h"
#include "engine/platform/Localization.h"

namespace engine {

std::string DeviceText(std::string_view key, InputDevice device) {
    const std::string variant = std::string(key) + "." + std::string(DeviceName(device));
    const std::string text = Localization::Get(Localization::Has(variant) ? variant : key);
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t open = text.find('{', i);
        const std::size_t close = open == std::string::npos ? open : text.find('}', open);
        // No brace, or one that is never closed, ends the scan: the rest is copied as it stands.
        if (close == std::string::npos) {
            out.append(text, i, std::string::npos);
            break;
        }
        out.append(text, i, open - i);
        // In "Press {Fire1}" open is 6 and close is 12, so the name starts at 7 and has 5
        // characters.
        const std::string_view name(text.data() + open + 1, close - open - 1);
        const std::string label(BindingLabel(device, name));
        if (label.empty()) {
            out.append(text, open, close - open + 1);  // not a button: left as written
        } else {
            const std::string labelKey = "key" + label;
            out += Localization::Has(labelKey) ? Localization::Get(labelKey) : label;
        }
        i = close + 1;
    }
    return out;
}

std::string DeviceText(std::string_view key) {
    return DeviceText(key, Input::DeviceInUse());
}

}  // namespace engine
