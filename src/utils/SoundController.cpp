#include "utils/SoundController.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

void SoundController::Start() {
    soundDictionary.clear();
    for (const engine::Ref<engine::AudioClip>& clip : sounds) {
        if (clip) soundDictionary.emplace(clip->Name(), clip);
    }
}

void SoundController::Play(const std::string& sound, float volume, float pitch) {
    for (const engine::Ref<engine::AudioSource>& source : sources) {
        if (!source || source->IsPlaying()) continue;
        auto it = soundDictionary.find(sound);
        if (it == soundDictionary.end() || !it->second) return;
        source->pitch = pitch;
        source->PlayOneShot(*it->second, volume);
        return;
    }
}
