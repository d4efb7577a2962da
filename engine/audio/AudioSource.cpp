/*
 * Checks that a source may play, then hands the work to the AudioSystem. The component keeps only
 * settings: which sounds run, their time and their pause state are looked up in the system by the
 * source's identity.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/platform/Log.h"

namespace engine {

void AudioSource::Play() {
    if (!IsActiveAndEnabled()) {
        Log::Warning("cannot play the disabled audio source on '{}'", Name());
        return;
    }
    // AudioSystem::Play dereferences the clip without a test, so a missing one has to be caught
    // here.
    if (!clip) {
        Log::Warning("the audio source on '{}' has no clip to play", Name());
        return;
    }
    AudioSystem* system = AudioSystem::Find();
    if (!system) {
        Log::Warning("'{}' stays silent: the engine has no audio system", Name());
        return;
    }
    system->Play(*this);
}

void AudioSource::PlayOneShot(const AudioClip& oneShotClip, float volumeScale) {
    if (!IsActiveAndEnabled()) {
        Log::Warning("cannot play '{}' on the disabled audio source on '{}'", oneShotClip.Name(),
                     Name());
        return;
    }
    AudioSystem* system = AudioSystem::Find();
    if (!system) {
        Log::Warning("'{}' stays silent: the engine has no audio system", Name());
        return;
    }
    system->PlayOneShot(*this, oneShotClip, volumeScale);
}

// Without an audio system nothing can be playing, so this returns without the warning Play gives.
void AudioSource::Stop() {
    if (AudioSystem* system = AudioSystem::Find()) system->StopAll(*this);
}

void AudioSource::Pause() {
    if (AudioSystem* system = AudioSystem::Find()) system->SetPaused(*this, true);
}

void AudioSource::UnPause() {
    if (AudioSystem* system = AudioSystem::Find()) system->SetPaused(*this, false);
}

bool AudioSource::IsPlaying() const {
    const AudioSystem* system = AudioSystem::Find();
    return system && system->IsPlaying(*this);
}

float AudioSource::Time() const {
    const AudioSystem* system = AudioSystem::Find();
    return system ? static_cast<float>(system->MainClipTime(*this)) : 0.0f;
}

void AudioSource::OnEnable() {
    // Testing the clip first keeps a source without one from logging a warning each time it is
    // enabled.
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

// Harmless after OnDisable has already stopped everything: StopAll then finds no voice of this
// source.
void AudioSource::OnDestroy() {
    Stop();
}

}  // namespace engine
