#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "utils/EnumGenerator.h"
#include "utils/SoundState.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace vantry {

// The sound on/off line of the settings screen: either arrow moves to the next of On, Off, On, ...
// from the state stored (the first press changes it), stores the state under "sndState" and
// mutes or unmutes the game.
class SoundSettings : public engine::Behaviour {
public:
    static constexpr const char* kStateKey = "sndState";

    // Scene data.
    engine::Ref<engine::Button> moveRightButton;
    engine::Ref<engine::Button> moveLeftButton;
    engine::Ref<engine::Text> textCurrentState;

    void ChangeState();
    void SetStateText(SoundState currentSoundState);
    // Listener volume 0 for Off, 1 for On.
    static void SetAudioSettings(SoundState state);
    // Mutes or unmutes the game as "sndState" says (On when absent). The game calls it at start
    // in every mode (the menu, --mission, --scene), before any scene, and after clearing the
    // stored data. Stores nothing.
    static void ApplyStored();

protected:
    void Start() override;

private:
    // "sndState" read as a value name (default "On"), written as one.
    static SoundState CurrentSoundState();
    void SetCurrentSoundState(SoundState state);

    std::unique_ptr<EnumGenerator<SoundState>> soundEnumerator;
    SoundState currentSoundState = SoundState::On;  // not read by any code
};

}  // namespace vantry
