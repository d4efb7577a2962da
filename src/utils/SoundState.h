#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantry {

// Whether the game's sound is on; stored by its name ("On", "Off").
enum class SoundState { On = 0, Off = 1 };

inline std::vector<SoundState> EnumValues(SoundState) {
    return {SoundState::On, SoundState::Off};
}

inline std::string SoundStateName(SoundState s) {
    return s == SoundState::Off ? "Off" : "On";
}

// The value with that exact name, or nothing.
inline std::optional<SoundState> ParseSoundState(std::string_view name) {
    if (name == "On") return SoundState::On;
    if (name == "Off") return SoundState::Off;
    return std::nullopt;
}

}  // namespace vantry
