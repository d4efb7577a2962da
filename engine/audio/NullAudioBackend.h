#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

// The backend of headless runs and tests: no device, but voices keep time exactly as a device
// would (real time × |pitch|, standing while the listener is paused) and every play is recorded.
class NullAudioBackend final : public AudioBackend {
public:
    struct PlayRecord {
        std::string clip;  // the clip's asset name
        float gain;
        float pitch;
        bool loop;
        bool spatial;
        Vector3 position;  // where a spatial voice started, world units
    };

    // Every Play so far, oldest first.
    const std::vector<PlayRecord>& Plays() const { return plays_; }
    int PlayCount(std::string_view clip) const;
    // Voices created and not yet destroyed, and those of them still playing.
    int VoiceCount() const { return static_cast<int>(voices_.size()); }
    int PlayingVoiceCount() const;
    int LoadedClipCount() const { return static_cast<int>(clips_.size()); }
    float ListenerGain() const { return listenerGain_; }
    bool ListenerPaused() const { return listenerPaused_; }
    const ListenerPose& Listener() const { return listenerPose_; }
    // The settings a live voice was last given; nullptr for a voice that is gone.
    const VoiceParams* ParamsOf(VoiceId voice) const;
    // The voices alive now, oldest first.
    std::vector<VoiceId> Voices() const;

    AudioClipId LoadClip(const AudioClip& clip) override;
    void UnloadClip(AudioClipId clip) override;
    VoiceId CreateVoice() override;
    void DestroyVoice(VoiceId voice) override;
    void Play(VoiceId voice, AudioClipId clip, const VoiceParams& params) override;
    void SetParams(VoiceId voice, const VoiceParams& params) override;
    void SetPaused(VoiceId voice, bool paused) override;
    bool IsPlaying(VoiceId voice) const override;
    double PlaybackTime(VoiceId voice) const override;
    void SetListenerGain(float gain) override { listenerGain_ = gain; }
    void SetListenerPaused(bool paused) override { listenerPaused_ = paused; }
    void SetListenerPose(const ListenerPose& pose) override { listenerPose_ = pose; }
    void Update(double realDeltaTime) override;

private:
    struct Clip {
        std::string name;
        double length = 0.0;
    };
    struct Voice {
        AudioClipId clip = 0;
        VoiceParams params;
        double position = 0.0;  // seconds into the clip
        bool playing = false;
        bool paused = false;
    };

    std::map<AudioClipId, Clip> clips_;
    std::map<VoiceId, Voice> voices_;
    std::vector<PlayRecord> plays_;
    AudioClipId nextClip_ = 1;
    VoiceId nextVoice_ = 1;
    float listenerGain_ = 1.0f;
    bool listenerPaused_ = false;
    ListenerPose listenerPose_;
};

}  // namespace engine
