/*
 * Adds up scaled frame time, which SetCooldown and Reset put back to zero.
 */
#include "game/Timer.h"

#include "engine/core/Time.h"

namespace vantry {

void Timer::Update() {
    curTime += engine::Time::DeltaTime();
}

}  // namespace vantry
