#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "utils/Singleton.h"

namespace engine {
class AudioSource;
class AudioClip;
}  // namespace engine

namespace vantry {

// The game's sound-effect player: plays a named clip once on the first idle voice of a small
// fixed set. When every voice is busy, or the name is unknown, the request is dropped. Play is
// heard flat (the interface's sounds); PlayAt comes from a point of the world, heard from the
// listener on the camera as the voices' distances set.
class SoundController : public Singleton<SoundController> {
public:
    // Scene data.
    std::vector<engine::Ref<engine::AudioSource>> sources;
    std::vector<engine::Ref<engine::AudioClip>> sounds;

    // `volume` scales the one-shot; `pitch` is set on the chosen voice.
    void Play(const std::string& sound, float volume, float pitch);
    // The same, from `position` (world units): the chosen voice moves there for the sound.
    void PlayAt(const std::string& sound, float volume, float pitch,
                const engine::Vector3& position);

protected:
    void Start() override;

private:
    void PlayOn(const std::string& sound, float volume, float pitch,
                const engine::Vector3* position);

    std::map<std::string, engine::Ref<engine::AudioClip>> soundDictionary;
};

}  // namespace vantry
