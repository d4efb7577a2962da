#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"

namespace engine {

// Texts by key in the player's language, and the font that can draw them.
// A language is a table assets/i18n/<language>.json (read through AssetFiles): one flat JSON
// object from key to text. Tables are read on first use and kept.
// Main thread only.
namespace Localization {

constexpr std::string_view kDefaultLanguage = "en";

// Switches to `language` and raises LanguageChanged. A language without a table is refused
// with a warning and the current one stays; switching to the current language does nothing.
// Returns whether `language` is the current language afterwards.
bool SetLanguage(std::string_view language);
const std::string& Language();
// The languages that have a table, sorted.
std::vector<std::string> Languages();

// The text of `key` in the current language. A key the table lacks comes back as the key
// itself, with one warning per language and key (not one per call). A table that is not a
// JSON object is logged with its path and has no keys; entries that are not text are logged
// and skipped.
std::string Get(std::string_view key);
// Whether the current language's table has `key` (for optional variants of a text; no warning).
bool Has(std::string_view key);

// Path of a TrueType font file that covers `language`: the default face (FontFiles), which is
// only ever a font with Latin and Cyrillic letters, so it serves every language we ship.
std::string FontFor(std::string_view language);
std::string CurrentFont();

// Raised after the language changed, so widgets showing localized text can fetch it again.
Event<>& LanguageChanged();

// Back to kDefaultLanguage, forgetting loaded tables and reported keys (the asset folder may
// have changed). Subscribers of LanguageChanged stay.
void ResetForTests();

}  // namespace Localization
}  // namespace engine
