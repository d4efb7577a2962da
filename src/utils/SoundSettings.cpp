/*
 * Switches the game's sound on and off and stores the state by name. Start lines the enumerator up
 * with the stored state; after that each press takes the next state from the enumerator, not from
 * the preferences, then stores it, sets the volume and updates the text.
 */
#include "utils/SoundSettings.h"

#include "engine/audio/AudioListener.h"
#include "engine/platform/Localization.h"
#include "engine/platform/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace vantry {

void SoundSettings::Start() {
    soundEnumerator = std::make_unique<EnumGenerator<SoundState>>();
    // This is On or Off, both of which the enumerator yields, so the loop below ends. For Off it
    // draws On, then Off, and the first press gives On.
    const SoundState stored = CurrentSoundState();
    // The cycle goes on from the state shown, so the first press changes it.
    while (soundEnumerator->GetNext() != stored) {
    }
    SetStateText(stored);
    SetAudioSettings(stored);
    // With two states, next and previous are the same, so both arrows share one handler.
    moveRightButton->onClick.AddListener([this] { ChangeState(); });
    moveLeftButton->onClick.AddListener([this] { ChangeState(); });
}

void SoundSettings::ChangeState() {
    const SoundState next = soundEnumerator->GetNext();
    SetCurrentSoundState(next);
    SetAudioSettings(next);
    SetStateText(next);
}

void SoundSettings::SetStateText(SoundState state) {
    textCurrentState->SetText(engine::Localization::Get(SoundStateName(state)));
}

void SoundSettings::SetAudioSettings(SoundState state) {
    engine::AudioListener::SetVolume(state == SoundState::Off ? 0.0f : 1.0f);
}

void SoundSettings::ApplyStored() {
    SetAudioSettings(CurrentSoundState());
}

SoundState SoundSettings::CurrentSoundState() {
    const std::string stored = engine::Prefs::GetString(kStateKey, SoundStateName(SoundState::On));
    // The match is exact: "off" is read as On, and the stored text stays until a press overwrites
    // it.
    if (auto state = ParseSoundState(stored)) return *state;
    // Not a value name: treat it as the default rather than fail the settings screen.
    engine::Log::Warning("settings: '{}' holds '{}', not a sound state; read as On", kStateKey,
                         stored);
    return SoundState::On;
}

void SoundSettings::SetCurrentSoundState(SoundState state) {
    currentSoundState = state;
    engine::Prefs::SetString(kStateKey, SoundStateName(state));
}

}  // namespace vantry
