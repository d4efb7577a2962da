/*
 * Plays clips by name on a fixed set of voices. Start builds the name table that PlayOn searches,
 * so a request made before Start finds nothing and is dropped.
 */
#include "utils/SoundController.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"

namespace vantry {

void SoundController::Start() {
    soundDictionary.clear();
    for (const engine::Ref<engine::AudioClip>& clip : sounds) {
        // When two clips share a name, emplace keeps the first.
        if (clip) soundDictionary.emplace(clip->Name(), clip);
    }
}

void SoundController::Play(const std::string& sound, float volume, float pitch) {
    PlayOn(sound, volume, pitch, nullptr);
}

void SoundController::PlayAt(const std::string& sound, float volume, float pitch,
                             const engine::Vector3& position) {
    PlayOn(sound, volume, pitch, &position);
}

void SoundController::PlayOn(const std::string& sound, float volume, float pitch,
                             const engine::Vector3* position) {
    for (const engine::Ref<engine::AudioSource>& source : sources) {
        if (!source || source->IsPlaying()) continue;
        auto it = soundDictionary.find(sound);
        // Returns rather than tries the next voice, as the name would be missing for that one too.
        if (it == soundDictionary.end() || !it->second) return;
        source->pitch = pitch;
        // A voice plays one sound at a time, so moving it cannot drag another sound along.
        source->spatialBlend = position ? 1.0f : 0.0f;
        // The blend is set on each play because the voice may last have been used the other way; a
        // flat sound leaves its position alone.
        if (position) source->GetTransform().SetPosition(*position);
        source->PlayOneShot(*it->second, volume);
        return;
    }
}

}  // namespace vantry
