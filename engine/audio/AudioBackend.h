#pragma once

#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

class AudioClip;

using AudioClipId = std::uint32_t;
using VoiceId = std::uint32_t;
inline constexpr VoiceId kNoVoice = 0;

// How one voice sounds. The audio system sends it at Play and again whenever the source's
// settings change.
struct VoiceParams {
    // >= 0: the source's volume times a one-shot's scale, 0 when muted. 1 is the clip as
    // recorded; a device may limit gains above 1.
    float gain = 1.0f;
    // Playback rate: 1 as recorded, 2 an octave up and twice as fast, 0 holds the clip where it
    // is. Negative values play forwards at the magnitude.
    float pitch = 1.0f;
    bool loop = false;
    // Placed in the world at `position` (world units) rather than heard flat beside the
    // listener. A spatial voice is at full gain up to `minDistance` from the listener and
    // falls off as minDistance / distance beyond it, no further past `maxDistance`.
    bool spatial = false;
    Vector3 position{0.0f};
    float minDistance = 1.0f;
    float maxDistance = 500.0f;

    bool operator==(const VoiceParams&) const = default;
};

// Where the game hears from, in world units: spatial voices are heard relative to it (a voice to
// its right comes from the right speaker). `forward` and `up` are unit vectors at right angles.
struct ListenerPose {
    Vector3 position{0.0f};
    Vector3 forward{0.0f, 0.0f, 1.0f};
    Vector3 up{0.0f, 1.0f, 0.0f};

    bool operator==(const ListenerPose&) const = default;
};

// The device under the AudioSystem: clips uploaded once, voices that each play one clip, and the
// listener's master gain and pause. The null backend keeps time without a device; an OpenAL
// backend maps clips to buffers and voices to sources. Called on the main thread only.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // Makes `clip` playable (uploads its samples) and returns its id. Called once per clip,
    // before its first play.
    virtual AudioClipId LoadClip(const AudioClip& clip) = 0;
    // No voice plays the clip any more when this is called.
    virtual void UnloadClip(AudioClipId clip) = 0;

    // A new idle voice, or kNoVoice when the device has none left (the sound is then dropped).
    virtual VoiceId CreateVoice() = 0;
    // Stops the voice and frees it.
    virtual void DestroyVoice(VoiceId voice) = 0;
    // Starts `clip` on `voice` from its beginning, unpaused, replacing what the voice played.
    virtual void Play(VoiceId voice, AudioClipId clip, const VoiceParams& params) = 0;
    virtual void SetParams(VoiceId voice, const VoiceParams& params) = 0;
    virtual void SetPaused(VoiceId voice, bool paused) = 0;
    // Started and not yet at its end; a paused voice still counts as playing.
    virtual bool IsPlaying(VoiceId voice) const = 0;
    // Seconds into the clip, in the clip's own time (a looping clip wraps); 0 when not playing.
    virtual double PlaybackTime(VoiceId voice) const = 0;

    // Master gain 0..1 over every voice. Voices keep their time at any gain.
    virtual void SetListenerGain(float gain) = 0;
    // While paused no voice advances; each resumes where it was.
    virtual void SetListenerPaused(bool paused) = 0;
    // Flat voices ignore it; at start the listener stands at the origin facing +Z.
    virtual void SetListenerPose(const ListenerPose& pose) = 0;

    // Once a frame with the real (unscaled) seconds that passed since the last call.
    virtual void Update(double realDeltaTime) = 0;
};

}  // namespace engine
