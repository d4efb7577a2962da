#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

// Sound through OpenAL Soft on the default output device: each clip becomes one 16-bit buffer,
// each voice one AL source (kept for reuse once freed). Playing state and playback time are read
// back from AL, so they follow what the device really plays. Flat voices sit on the listener
// (relative to it, at no distance); spatial ones stand in the world and are panned and softened
// by AL's clamped inverse distance model from their min and max distances. Our world turns the
// other way from AL's (+Z forward, not -Z), so positions and directions cross with Z negated.
// Gains up to kMaxGain are honoured (one-shots may be louder than the clip as recorded).
// The listener pause stops the whole device where ALC_SOFT_pause_device exists, else every
// source. One backend at a time: it makes its context the current one.
class OpenALAudioBackend final : public AudioBackend {
public:
    static constexpr float kMaxGain = 2.0f;

    // Opens the default device (as ALSOFT_DRIVERS / ALSOFT_CONF choose), or returns nullptr when
    // none can be opened or it refuses a context. Logs nothing; the caller decides what to say.
    // Without `mayPauseDevice` the listener pause holds every source, as on devices that cannot
    // pause themselves.
    static std::unique_ptr<OpenALAudioBackend> Open(bool mayPauseDevice = true);
    ~OpenALAudioBackend() override;
    OpenALAudioBackend(const OpenALAudioBackend&) = delete;
    OpenALAudioBackend& operator=(const OpenALAudioBackend&) = delete;

    // As OpenAL names it ("No Output", "Wave File Writer", the sound card's name).
    std::string DeviceName() const;
    // The listener pause stops the device itself rather than each source.
    bool PausesDevice() const;
    // Voices created and not yet destroyed.
    int VoiceCount() const { return static_cast<int>(voices_.size()); }

    AudioClipId LoadClip(const AudioClip& clip) override;
    void UnloadClip(AudioClipId clip) override;
    VoiceId CreateVoice() override;
    void DestroyVoice(VoiceId voice) override;
    void Play(VoiceId voice, AudioClipId clip, const VoiceParams& params) override;
    void SetParams(VoiceId voice, const VoiceParams& params) override;
    void SetPaused(VoiceId voice, bool paused) override;
    bool IsPlaying(VoiceId voice) const override;
    double PlaybackTime(VoiceId voice) const override;
    void SetListenerGain(float gain) override;
    void SetListenerPaused(bool paused) override;
    void SetListenerPose(const ListenerPose& pose) override;
    void Update(double realDeltaTime) override;

private:
    struct Device;
    struct Voice {
        unsigned int source = 0;  // ALuint
        AudioClipId clip = 0;     // 0 while it plays nothing
        bool paused = false;      // by SetPaused, apart from the listener's pause
    };

    explicit OpenALAudioBackend(std::unique_ptr<Device> device);
    Voice* FindVoice(VoiceId voice);
    const Voice* FindVoice(VoiceId voice) const;
    void ApplyParams(const Voice& voice, const VoiceParams& params);
    // Holding every source by hand is only needed where the device cannot pause itself.
    bool HoldsSourcesByHand() const { return listenerPaused_ && !PausesDevice(); }
    void Detach(Voice& voice);

    std::unique_ptr<Device> device_;
    std::unordered_map<AudioClipId, unsigned int> buffers_;  // clip -> ALuint buffer
    std::unordered_map<VoiceId, Voice> voices_;
    std::vector<unsigned int> idleSources_;
    AudioClipId nextClip_ = 1;
    VoiceId nextVoice_ = 1;
    bool listenerPaused_ = false;
};

}  // namespace engine
