#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vantry {

// The ad pacing options a web host page sends, as JSON with these field names as keys. A key
// the page leaves out reads as 0 (or empty).
struct GameOptions {
    std::int32_t frequency = 0;       // an advert after every this many game events
    std::int32_t timer = 0;           // seconds; an advert after every this many seconds of play
    std::string game;                 // not read
    std::int32_t gameVolume = 0;      // not read
    std::int32_t AdFreeInterval = 0;  // seconds; events this early in the run are ignored

    // Nothing (and a log line) when `json` is not a JSON object with fields of these types.
    static std::optional<GameOptions> FromJson(std::string_view json);
};

}  // namespace vantry
