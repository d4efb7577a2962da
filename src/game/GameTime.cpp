/*
 * Drops the fraction of a second and splits the rest into minutes and seconds, so 125.9 prints as
 * 2:05.
 */
#include "game/GameTime.h"

#include <fmt/format.h>

namespace vantry {

GameTime::GameTime(float sec) {
    const int s = static_cast<int>(sec);
    if (s >= 60) {
        minutes = s / 60;
        seconds = s % 60;
    } else {
        minutes = 0;
        seconds = s;
    }
}

std::string GameTime::ToString() const {
    return fmt::format("{}:{}{}", minutes, seconds < 10 ? "0" : "", seconds);
}

}  // namespace vantry
