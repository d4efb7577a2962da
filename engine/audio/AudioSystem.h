#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Object.h"
#include "engine/core/System.h"

namespace engine {

class AudioClip;
class AudioListener;
class AudioSource;

// The engine's audio service: owns the backend, keeps the voices of every AudioSource and the
// listener's volume, pause and pose. Each frame, at its start, it moves the listener to the
// AudioListener component that hears (where the last frame left it), passes changed source
// settings (positions included) to the voices, advances the backend by the real frame time
// (audio ignores the time scale) and frees the voices that finished. Reached through AudioSource
// and AudioListener; tests read the backend.
class AudioSystem final : public System {
public:
    explicit AudioSystem(std::unique_ptr<AudioBackend> backend);
    ~AudioSystem() override;

    // The audio system of the running engine, or nullptr when it has none.
    static AudioSystem* Find();

    AudioBackend& Backend() { return *backend_; }

    // 0..1 (clamped), over every source; 1 at start.
    void SetListenerVolume(float volume);
    float ListenerVolume() const { return listenerVolume_; }
    void SetListenerPaused(bool paused);
    bool ListenerPaused() const { return listenerPaused_; }
    // Where the listener was put at the start of this frame.
    const ListenerPose& ListenerPosition() const { return pose_; }

    void FrameBegin(float realDeltaTime) override;

private:
    friend class AudioSource;
    friend class AudioListener;
    struct Voice {
        VoiceId id = kNoVoice;
        Ref<AudioSource> owner;
        AudioClipId clip = 0;
        bool oneShot = false;
        float volumeScale = 1.0f;
        bool paused = false;
        VoiceParams sent;
    };
    struct LoadedClip {
        const AudioClip* key = nullptr;
        Ref<const AudioClip> clip;  // reads null once the clip is gone, so a new clip at the same
                                    // address is not taken for the old one
        AudioClipId id = 0;
    };

    void Play(AudioSource& source);
    void PlayOneShot(AudioSource& source, const AudioClip& clip, float volumeScale);
    void StopAll(const AudioSource& source);
    void SetPaused(const AudioSource& source, bool paused);
    bool IsPlaying(const AudioSource& source) const;
    double MainClipTime(const AudioSource& source) const;

    void AddEar(AudioListener& ear);
    void RemoveEar(const AudioListener& ear);
    void MoveListener();

    AudioClipId ClipId(const AudioClip& clip);
    void UnloadDeadClips();
    static VoiceParams ParamsFor(const AudioSource& source, const Voice& voice);
    void DestroyVoiceAt(std::size_t index);

    std::unique_ptr<AudioBackend> backend_;
    std::vector<Voice> voices_;
    std::vector<LoadedClip> clips_;
    std::vector<Ref<AudioListener>> ears_;  // enabled listeners, the one that hears last
    ListenerPose pose_;
    float listenerVolume_ = 1.0f;
    bool listenerPaused_ = false;
};

}  // namespace engine
