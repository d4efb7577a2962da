#pragma once

#include <random>

#include "engine/core/Math.h"

namespace vantry::bot {

class HeroView;
class CityView;
class BotNavigator;
class BotPointer;

// What the bot wants from the hero this frame, in world terms; MissionBot turns it into the
// virtual axes and buttons.
struct BotIntent {
    engine::Vector3 move{0.0f};  // flat world direction; its length (at most 1) is the push
    bool attack = false;         // swing the snout (a fresh press whenever the last one ended)
    bool jump = false;
    bool fly = false;  // hold the jetpack's fly button this frame
    // The hero is meant to cover ground (not stand and fight), so no headway means stuck.
    bool travelling = false;
    // Step out of the way of oncoming cars (see TrafficDodge); off while meeting one on purpose.
    bool dodgeCars = true;
};

// What a plan reads and uses each frame. `now` is game-clock seconds since the mission's scene
// loaded; `dt` the game-clock seconds since the last frame.
struct BotSenses {
    HeroView& hero;
    CityView& city;
    BotNavigator& navigator;
    BotPointer& pointer;
    std::mt19937& random;
    float now = 0.0f;
    float dt = 0.0f;
};

// How the bot goes about one kind of mission.
class BotPlan {
public:
    virtual ~BotPlan() = default;
    // Called on frames the screen leaves free for play (not paused by a window).
    virtual void Think(BotSenses& senses, BotIntent& intent) = 0;
    // The hero made no headway towards the plan's goal for a while: give the goal up for
    // another one.
    virtual void Stuck(BotSenses& senses) { (void)senses; }
};

}  // namespace vantry::bot
