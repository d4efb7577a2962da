#pragma once

#include "bot/BotPlan.h"
#include "bot/HuntPlan.h"

namespace vantry::bot {

// The plan of the tutorial: it reads which step's hint pulses on the screen and does that step
// — drags the on-screen joystick round in circles (step 1), rams (2), jumps (3); the screen
// taps the next-step button of steps 4 to 7 — and hunts for points once the score step comes
// (step 8, whose hint hides itself after pulsing).
class TutorialPlan final : public BotPlan {
public:
    TutorialPlan() : scoring_(Prey::kAnything, HuntPlan::kSpareLife) {}

    void Think(BotSenses& senses, BotIntent& intent) override;
    void Stuck(BotSenses& senses) override { scoring_.Stuck(senses); }

    // The joystick circle, screen pixels (the stick's range is about 100 canvas units).
    static constexpr float kDragRadius = 60.0f;

private:
    // The step (1-based) whose hint shows now; 0 when none does.
    static int ShowingStep(const BotSenses& senses);
    void DragJoystick(BotSenses& senses);

    HuntPlan scoring_;
    int latestStep_ = 0;
    float dragAngle_ = 0.0f;
};

}  // namespace vantry::bot
