#pragma once

#include <string>

#include "engine/core/Math.h"

namespace vantry {

// Plays `sound` from `position` (world units) through the sound controller with a volume and
// then a pitch each drawn uniformly from 0.8 to 1.2, the way every effect of the world sounds a
// little different.
void PlayVariedSound(const std::string& sound, const engine::Vector3& position);

}  // namespace vantry
