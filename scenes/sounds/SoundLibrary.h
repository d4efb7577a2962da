#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Asset.h"
#include "engine/core/Object.h"

// The game's sound effects, made in code when the game starts: no sound files ship. Each clip
// is a data asset named as the game plays it; mono, 44.1 kHz, 0.1 to 1.5 s, peaking at kPeak so
// that a one-shot at volume 1.2 still does not clip. The same every run.
namespace vantry::scenes::SoundLibrary {

inline constexpr float kPeak = 0.7f;
// Hearing distances of the world's sounds (world units): full volume as near as the camera
// follows the hero, so the hero's own sounds are never softened; a tenth of it at the far edge
// of the traffic around the hero, and no softer beyond.
inline constexpr float kFullWithin = 8.0f;
inline constexpr float kFadesOutAt = 80.0f;

// Played through the sound controller by name.
inline constexpr std::string_view CarHit = "carHit";  // a car rammed or smashed
inline constexpr std::string_view Coin = "coin";
inline constexpr std::string_view PigGetHit = "pigGetHit";
inline constexpr std::string_view PigJump = "pigJump";
inline constexpr std::string_view PigAttack = "pigAttack";
// A prop knocked about: wood, plastic, something heavy, a tin.
inline constexpr std::array<std::string_view, 4> PropHits = {"hit1", "hit2", "hit3", "hit4"};
// A pedestrian's `soundOnGetHit` and `soundOnDie` choices: three voices saying "oof", two
// dying groans.
inline constexpr std::array<std::string_view, 3> HumanGetHit = {"humanGetHit1", "humanGetHit2",
                                                                "humanGetHit3"};
inline constexpr std::array<std::string_view, 2> HumanDie = {"humanDie1", "humanDie2"};
// Clips of their own audio sources: the jet loops while the jetpack thrusts, the fanfare plays
// once on a win.
inline constexpr std::string_view Jetpack = "jetpack";
inline constexpr std::string_view Win = "win";

// Every name above, in the order CreateAll returns the clips.
const std::vector<std::string_view>& Names();
// Whether the clip is meant to loop (its end runs on into its start).
bool Loops(std::string_view name);

// Makes every clip in `assets` under its name; clips already there (from an earlier call) are
// taken as they are, so calling again adds nothing. The samples are synthesised on a thread of
// their own (in the browser build: when a clip is first played); a clip read before they are
// ready waits for them.
std::vector<engine::Ref<engine::AudioClip>> CreateAll(engine::AssetStore& assets);

// The samples of one sound (mono, AudioClip::kDefaultSampleRate); empty for an unknown name.
std::vector<float> Synthesise(std::string_view name);

}  // namespace vantry::scenes::SoundLibrary
