#include "game/Timer.h"

#include "engine/core/Time.h"

void Timer::Update() {
    curTime += engine::Time::DeltaTime();
}
