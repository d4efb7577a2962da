#pragma once

#include <string>
#include <string_view>

namespace engine {

// Where font files come from, so the game starts on any distribution's layout of fonts.
//
// A face is named as the game's texts name it: a family with an optional style after a dash
// ("DejaVuSans", "DejaVuSans-Bold"). The system's fonts are asked first (fontconfig): that
// family and style if installed, else the closest sans-serif that fontconfig offers. Only a
// scalable TrueType font that has every letter the game writes (Latin and Cyrillic) is taken.
// When the system has none (or no fontconfig, as in the browser), the copy shipped with the game
// stands in: ShippedFolder()/<name>.ttf, else the shipped default face. Answers are kept, so
// asking again costs nothing. Safe from any thread (fonts are baked ahead on threads of their
// own).
namespace FontFiles {

// The face texts draw in when they name none.
inline constexpr std::string_view kDefaultFace = "DejaVuSans";

// The file for face `name`; empty when neither the system nor the game has a usable font.
std::string Find(std::string_view name);
// The file of kDefaultFace (empty only when there is no usable font at all).
std::string Default();

// The fonts shipped with the game: "fonts" in the game's data folder, found from where the
// program is (<program folder>/../share/vantry when installed or built).
std::string ShippedFolder();

// Whether `file` is a font that has every letter the game writes.
bool CoversTheGamesTexts(const std::string& file);

// Forgets the answers and fontconfig's list of fonts, so the next Find asks the system again
// (tests point FONTCONFIG_FILE at systems of their own).
void ResetForTests();

}  // namespace FontFiles
}  // namespace engine
