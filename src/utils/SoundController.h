#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "utils/Singleton.h"

namespace engine {
class AudioSource;
class AudioClip;
}  // namespace engine

// The game's sound-effect player: plays a named clip once on the first idle voice of a small
// fixed set. When every voice is busy, or the name is unknown, the request is dropped.
class SoundController : public Singleton<SoundController> {
public:
    // Scene data.
    std::vector<engine::Ref<engine::AudioSource>> sources;
    std::vector<engine::Ref<engine::AudioClip>> sounds;

    // `volume` scales the one-shot; `pitch` is set on the chosen voice.
    void Play(const std::string& sound, float volume, float pitch);

protected:
    void Start() override;

private:
    std::map<std::string, engine::Ref<engine::AudioClip>> soundDictionary;
};
