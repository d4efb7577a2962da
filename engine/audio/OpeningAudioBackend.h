#pragma once

#include <future>
#include <memory>

#include "engine/audio/AudioBackend.h"

namespace engine {

// A device being opened on a thread of its own while the game goes on starting (a sound server
// can take tens of milliseconds to answer): the listener's gain, pause and pose are kept and
// handed on once it is there; anything that loads or plays a sound waits for it. Once there,
// every call goes straight to it.
class OpeningAudioBackend final : public AudioBackend {
public:
    explicit OpeningAudioBackend(std::future<std::unique_ptr<AudioBackend>> device);

    AudioClipId LoadClip(const AudioClip& clip) override { return Device().LoadClip(clip); }
    void UnloadClip(AudioClipId clip) override { Device().UnloadClip(clip); }
    VoiceId CreateVoice() override { return Device().CreateVoice(); }
    void DestroyVoice(VoiceId voice) override { Device().DestroyVoice(voice); }
    void Play(VoiceId voice, AudioClipId clip, const VoiceParams& params) override {
        Device().Play(voice, clip, params);
    }
    void SetParams(VoiceId voice, const VoiceParams& params) override {
        Device().SetParams(voice, params);
    }
    void SetPaused(VoiceId voice, bool paused) override { Device().SetPaused(voice, paused); }
    bool IsPlaying(VoiceId voice) const override { return Device().IsPlaying(voice); }
    double PlaybackTime(VoiceId voice) const override { return Device().PlaybackTime(voice); }
    void SetListenerGain(float gain) override;
    void SetListenerPaused(bool paused) override;
    void SetListenerPose(const ListenerPose& pose) override;
    // Nothing plays before the device is there: until then there is nothing to update.
    void Update(double realDeltaTime) override;

private:
    // The device, waited for.
    AudioBackend& Device() const;
    // The device if it is there by now, without waiting; null otherwise.
    AudioBackend* Opened() const;
    void Take() const;

    mutable std::future<std::unique_ptr<AudioBackend>> opening_;
    mutable std::unique_ptr<AudioBackend> device_;
    float gain_ = 1.0f;
    bool paused_ = false;
    ListenerPose pose_;
};

}  // namespace engine
