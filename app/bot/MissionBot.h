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
#include "bot/MenuPilot.h"
#include "engine/core/Object.h"
#include "engine/input/InputSource.h"

namespace vantry {

class GameState;
class Level;

}  // namespace vantry

namespace vantry::bot {

// The seed of mission `index` in a run seeded `seed`: the random numbers are seeded with it as
// the bot starts the mission, and the bot's own choices in it follow it too.
std::uint32_t MissionSeed(std::uint32_t seed, int index);

// A player made of code. It is an input source like a keyboard: once a frame, before the
// virtual buttons are sampled, it looks at the screen and the city and sets the axes
// "Horizontal" and "Vertical" and the buttons "Fire1", "Jump" and "Flying". Everything else it
// does with taps through the pointer dispatch, as a thumb would: the adverts and the consent
// dialog, the menu's buttons to the mission it is after (see Aim), the mission's pages and the
// tutorial's buttons, and Next or Menu on the win and loss screens. It never moves an object
// or calls the game.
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

    // The mission to play next: from the menu it presses that mission's button; on the win
    // screen of the mission before it, Next. -1: none; from a win or loss screen it goes back
    // to the menu and stays there.
    void Aim(int mission);
    // The mission aimed at shows a button that cannot be pressed (it is not opened yet).
    bool AimIsLocked() const { return locked_; }
    // The main menu is up (seen from the bot's last look at the screen).
    bool InMenu() const { return menu_.InMenu(); }

    // The plan for a mission of `level`'s kind.
    static std::unique_ptr<BotPlan> PlanFor(const Level& level);

    // Taps made on windows so far.
    int ScreenTaps() const { return screen_.Taps(); }

private:
    void LookAtScene();
    void AnswerMenu();
    void AnswerEnd();
    void SeedMission(int index);
    // The catalogue index of the mission being played (or about to be).
    static int PlayingIndex();
    void Begin(GameState& state);
    void Play(float realDeltaTime);
    void WatchHeadway(BotSenses& senses, BotIntent& intent);
    void Apply(const BotIntent& intent);
    void LetGo();
    void PressFresh(std::string_view button, bool wanted, bool& heldLastFrame);

    std::uint32_t seed_;
    std::mt19937 random_;
    // The first root of the scene last looked at: once it is gone, a new scene is up.
    engine::Ref<engine::SceneObject> sceneMarker_;
    int aim_ = -1;
    bool locked_ = false;
    // A way out of this scene was tapped: nothing more to tap until the next scene is up.
    bool leaving_ = false;
    engine::Ref<GameState> state_;
    std::unique_ptr<BotPlan> plan_;
    HeroView hero_;
    CityView city_;
    BotScreen screen_;
    MenuPilot menu_;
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
