/*
 * Passes the global volume and pause on to the running AudioSystem, and enters each enabled
 * listener component in that system's list of ears.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"
#include "engine/platform/Log.h"

namespace engine {

void AudioListener::SetVolume(float volume) {
    if (AudioSystem* system = AudioSystem::Find()) {
        system->SetListenerVolume(volume);
    } else {
        Log::Warning("listener volume {} not set: the engine has no audio system", volume);
    }
}

float AudioListener::Volume() {
    const AudioSystem* system = AudioSystem::Find();
    return system ? system->ListenerVolume() : 1.0f;
}

void AudioListener::SetPause(bool paused) {
    if (AudioSystem* system = AudioSystem::Find()) {
        system->SetListenerPaused(paused);
    } else {
        Log::Warning("listener pause not set: the engine has no audio system");
    }
}

bool AudioListener::IsPaused() {
    const AudioSystem* system = AudioSystem::Find();
    return system && system->ListenerPaused();
}

// AddEar puts this listener at the end of the list, so enabling it again takes the hearing over
// from the others.
void AudioListener::OnEnable() {
    if (AudioSystem* system = AudioSystem::Find()) system->AddEar(*this);
}

// If this one was hearing, the listener enabled before it hears again from the next frame.
void AudioListener::OnDisable() {
    if (AudioSystem* system = AudioSystem::Find()) system->RemoveEar(*this);
}

}  // namespace engine
