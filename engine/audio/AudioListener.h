#pragma once

namespace engine {

// The ear of the game: one global volume and pause over every AudioSource. Settings live in the
// running engine's AudioSystem; without one, setting logs a warning and reading gives the
// defaults (volume 1, not paused).
class AudioListener {
public:
    // 0 mutes (sounds still run their time), 1 full; clamped to 0..1.
    static void SetVolume(float volume);
    static float Volume();
    // While paused every sound holds where it is; new sounds start held. Sources keep reading
    // as playing.
    static void SetPause(bool paused);
    static bool IsPaused();
};

}  // namespace engine
