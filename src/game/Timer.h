#pragma once

#include "engine/core/Component.h"

namespace vantry {

// A cool-down others poll: set Cooldown once, act when Ready, then Reset. Counts scaled time,
// so a paused game does not advance it.
class Timer : public engine::Behaviour {
public:
    float Cooldown() const { return cooldown; }
    // Restarts the timer, then sets the cool-down.
    void SetCooldown(float value) {
        curTime = 0.0f;
        cooldown = value;
    }
    bool Ready() const { return curTime >= cooldown; }
    void Reset() { curTime = 0.0f; }

    float cooldown = 0.0f;  // seconds; scene data unless set by code

protected:
    void Awake() override { curTime = 0.0f; }
    void Update() override;

private:
    float curTime = 0.0f;
};

}  // namespace vantry
