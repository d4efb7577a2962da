#include "ad/GameOptions.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/platform/Log.h"

namespace vantry {

namespace {

using nlohmann::json;

// Thrown inside FromJson only: the field that cannot be taken and why.
struct OptionError {
    std::string message;
};

// A number of the page's options as a 32-bit integer: whole numbers as they are, others cut
// towards zero as the page's own scripts would. Anything outside 32 bits is refused before the
// conversion, which would otherwise be undefined.
std::int32_t Int32(const json& options, const char* key, std::int32_t fallback) {
    auto it = options.find(key);
    if (it == options.end()) return fallback;
    const json& v = *it;
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    if (v.is_number_unsigned()) {
        if (v.get<std::uint64_t>() <= static_cast<std::uint64_t>(kMax)) {
            return static_cast<std::int32_t>(v.get<std::uint64_t>());
        }
    } else if (v.is_number_integer()) {
        const std::int64_t i = v.get<std::int64_t>();
        if (i >= kMin && i <= kMax) return static_cast<std::int32_t>(i);
    } else if (v.is_number_float()) {
        const double d = std::trunc(v.get<double>());
        if (d >= kMin && d <= kMax) return static_cast<std::int32_t>(d);
    } else {
        throw OptionError{fmt::format("'{}' must be a number, not {}", key, v.type_name())};
    }
    throw OptionError{fmt::format("'{}' is {}, outside the 32-bit range", key, v.dump())};
}

std::string Text(const json& options, const char* key, const std::string& fallback) {
    auto it = options.find(key);
    if (it == options.end()) return fallback;
    if (!it->is_string()) {
        throw OptionError{fmt::format("'{}' must be a text, not {}", key, it->type_name())};
    }
    return it->get<std::string>();
}

}  // namespace

std::optional<GameOptions> GameOptions::FromJson(std::string_view text) {
    const json parsed = json::parse(text, nullptr, false);
    if (!parsed.is_object()) {
        engine::Log::Warning("ad pacing: the host page's options are not a JSON object");
        return std::nullopt;
    }
    try {
        GameOptions options;
        options.frequency = Int32(parsed, "frequency", options.frequency);
        options.timer = Int32(parsed, "timer", options.timer);
        options.game = Text(parsed, "game", options.game);
        options.gameVolume = Int32(parsed, "gameVolume", options.gameVolume);
        options.AdFreeInterval = Int32(parsed, "AdFreeInterval", options.AdFreeInterval);
        return options;
    } catch (const OptionError& e) {
        engine::Log::Warning("ad pacing: the host page's options are not taken: {}", e.message);
        return std::nullopt;
    }
}

}  // namespace vantry
