#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

// A sound emitter on a scene object: one main clip (Play, Stop, Pause) plus any number of
// overlapping one-shots. Settings are plain fields read by the AudioSystem at Play and again
// every frame, so a change reaches sounds already playing by the next frame. Deactivating or
// destroying the source stops everything it plays. Audio runs on real time: the game's time
// scale does not slow it; AudioListener::SetPause stands it.
class AudioSource final : public Behaviour {
public:
    // Scene data.
    Ref<AudioClip> clip;
    float volume = 1.0f;  // 0..1
    // Playback rate of the main clip and of every one-shot: 1 as recorded, 1.2 a little higher
    // and shorter; 0 holds the sound. Negative values play forwards at the magnitude.
    float pitch = 1.0f;
    bool loop = false;  // the main clip only; one-shots never loop
    // Play the main clip whenever the source becomes active and enabled.
    bool playOnAwake = false;
    bool mute = false;  // silent, but time still runs
    // 0 heard flat (2D), as interface sounds are; above 0 placed at the object's position
    // (3D), heard from where the AudioListener stands.
    float spatialBlend = 0.0f;
    // World units: a placed sound is at full volume up to minDistance from the listener, then
    // falls off as minDistance / distance, and stops falling at maxDistance.
    float minDistance = 1.0f;
    float maxDistance = 500.0f;

    // Starts the main clip from its beginning (restarting it if it plays). Needs a clip and an
    // active and enabled source; otherwise logs a warning and does nothing.
    void Play();
    // Stops the main clip and every one-shot.
    void Stop();
    // Holds the main clip and every one-shot playing now; UnPause resumes them. A paused sound
    // does not count as playing. A sound started later is not paused.
    void Pause();
    void UnPause();
    // Plays `oneShotClip` once at volume × `volumeScale` (>= 0, may exceed 1) and the source's
    // pitch, over the main clip and over other one-shots. Does not change `clip`.
    void PlayOneShot(const AudioClip& oneShotClip, float volumeScale = 1.0f);
    // The main clip or any one-shot of this source is playing (and not paused).
    bool IsPlaying() const;
    // Seconds into the main clip (in clip time); 0 when it does not play.
    float Time() const;

    bool IsBuiltIn() const override { return true; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};

}  // namespace engine
