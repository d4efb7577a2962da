#pragma once

#include "bot/BotPlan.h"

namespace vantry::bot {

// The plan of the flying missions: fly through the ring that shows, then the next. The stick
// steers towards the ring's opening (coming round again when it passed beside it); the fly
// button is pulsed so that the jetpack holds the height of the opening: a height controller
// asks for an upward acceleration, and the share of frames the button is held gives it
// (thrust, less gravity, about 2.9 m/s² up; none, 9.8 m/s² down).
class FlightPlan final : public BotPlan {
public:
    void Think(BotSenses& senses, BotIntent& intent) override;

private:
    // Carried over from frame to frame: the part of a held frame not yet given.
    float pulse_ = 0.0f;
};

}  // namespace vantry::bot
