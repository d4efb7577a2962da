#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <string_view>

#include "bot/BotNavigator.h"
#include "bot/BotPlan.h"
#include "bot/BotPointer.h"
#include "bot/BotScreen.h"
#include "bot/CityView.h"
#include "bot/HeroView.h"
#include "engine/core/Object.h"
#include "engine/input/InputSource.h"

class GameState;
class Level;

namespace vantry::bot {

// A player made of code. It is an input source like a keyboard: once a frame, before the
// virtual buttons are sampled, it looks at the screen and the city and sets the axes
// "Horizontal" and "Vertical" and the buttons "Fire1", "Jump" and "Flying". Windows over the
// game (adverts, the consent dialog, the mission's pages, the tutorial's buttons) it answers
// with taps through the pointer dispatch. It never moves an object or calls the game.
//
// It plays whichever mission the current game state runs, with the plan for its kind (see
// PlanFor), and starts afresh when a new game state appears (a new scene). When the hero makes
// no headway for a while it gives up its goal, jumps and walks off a little in a random
// direction. `seed` fixes those choices, so a run with a seed repeats exactly.
class MissionBot final : public engine::InputSource {
public:
    explicit MissionBot(std::uint32_t seed);
    ~MissionBot() override;

    void Poll(float realDeltaTime) override;

    // The plan for a mission of `level`'s kind.
    static std::unique_ptr<BotPlan> PlanFor(const Level& level);

    // Taps made on windows so far.
    int ScreenTaps() const { return screen_.Taps(); }

private:
    void Begin(GameState& state);
    void Play(float realDeltaTime);
    void WatchHeadway(BotSenses& senses, BotIntent& intent);
    void Apply(const BotIntent& intent);
    void LetGo();
    void PressFresh(std::string_view button, bool wanted, bool& heldLastFrame);

    std::mt19937 random_;
    engine::Ref<GameState> state_;
    std::unique_ptr<BotPlan> plan_;
    HeroView hero_;
    CityView city_;
    BotScreen screen_;
    BotNavigator navigator_;
    BotPointer pointer_;

    bool attackHeld_ = false;
    bool jumpHeld_ = false;
    bool flyHeld_ = false;
    std::optional<std::uint64_t> flyChangedAtStep_;
    // Headway: where the hero was when the watch last restarted, and when.
    engine::Vector3 watchFrom_{0.0f};
    float watchSince_ = 0.0f;
    // A way out of a corner: walk this way until then.
    engine::Vector3 escape_{0.0f};
    float escapeUntil_ = -1.0f;
};

}  // namespace vantry::bot
