#include "world/VariedSound.h"

#include "engine/platform/Random.h"
#include "utils/SoundController.h"

namespace vantry {

void PlayVariedSound(const std::string& sound, const engine::Vector3& position) {
    // Drawn into locals: the order of the draws is part of the repeatable random stream.
    const float volume = engine::Random::Range(0.8f, 1.2f);
    const float pitch = engine::Random::Range(0.8f, 1.2f);
    SoundController::Instance()->PlayAt(sound, volume, pitch, position);
}

}  // namespace vantry
