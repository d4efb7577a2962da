#pragma once

#include "engine/core/Component.h"

namespace engine {

// The ear of the game. As a component (on the camera, as a rule) it is where placed sounds are
// heard from: each frame the audio system moves the listener to the object's position and turns
// it with the object. When several are enabled the one enabled last hears; with none the
// listener stands at the origin facing +Z.
//
// Its static settings are one global volume and pause over every AudioSource. They live in the
// running engine's AudioSystem; without one, setting logs a warning and reading gives the
// defaults (volume 1, not paused).
class AudioListener final : public Behaviour {
public:
    bool IsBuiltIn() const override { return true; }

    // 0 mutes (sounds still run their time), 1 full; clamped to 0..1.
    static void SetVolume(float volume);
    static float Volume();
    // While paused every sound holds where it is; new sounds start held. Sources keep reading
    // as playing.
    static void SetPause(bool paused);
    static bool IsPaused();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
