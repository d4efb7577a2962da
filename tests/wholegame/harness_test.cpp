// The whole-game harness itself: each kind of input reaches the game through SDL's queue, a
// second game on the same folder is a restart, and a wait that gives up says why.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/locomotion/LocomotionController.h"
#include "engine/ui/Button.h"
#include "game/GameState.h"
#include "game/levels/LevelData.h"
#include "scenes/boot/GameBoot.h"
#include "support/WholeGame.h"
#include "world/Player.h"

namespace vantry::test {
namespace {

Player& Hero() {
    Player* hero = engine::FindObjectOfType<Player>();
    if (!hero) throw std::runtime_error("no hero in this scene");
    return *hero;
}

// The first part shows that a covered button gets no press, the second that the same button works
// once the dialog is gone.
TEST(WholeGameTest, TapsAndClicksGoThroughThePointerDispatch) {
    WholeGame game;
    game.Step();
    EXPECT_EQ(game.SceneName(), "menu");
    ASSERT_TRUE(game.FindButton("Question/No")) << "a first launch asks for consent";
    // The dialog's shade covers the menu, so a tap on Play lands on the shade.
    engine::Button* play = game.FindButton("Play");
    // The button is found although the shade covers it, so finding a button does not mean that it
    // can be pressed.
    ASSERT_NE(play, nullptr);
    game.Tap(play->GetSceneObject());
    EXPECT_EQ(game.FindButton("Mission1"), nullptr);

    game.AnswerConsent(false);
    ASSERT_TRUE(game.Tap("Play"));
    engine::Button* first = game.FindButton("Mission1");
    ASSERT_NE(first, nullptr) << game.DescribeScreen();
    // The mission is opened with a mouse click where Play was tapped, so both kinds of pointer
    // input are covered.
    game.Click(first->GetSceneObject());
    ASSERT_TRUE(game.StepUntil([&] { return GameState::instance.Get() != nullptr; }, 600,
                               "the first mission's scene loaded"));
    EXPECT_NE(game.SceneName(), "menu");
    // Level indices start at 0, so the button Mission1 opens level 0.
    EXPECT_EQ(scenes::LoadRunData().levels->CurrentLevelIndex(), 0);
}

TEST(WholeGameTest, KeysAndAPadMoveTheHero) {
    WholeGame game({"--mission", "1"});
    // No frame has been stepped yet: the mission must be loaded once the game is constructed.
    ASSERT_NE(GameState::instance.Get(), nullptr) << "--mission N opens the mission";
    // The option takes the index itself, so "1" here is the level behind the button Mission2.
    EXPECT_EQ(scenes::LoadRunData().levels->CurrentLevelIndex(), 1);
    game.Step();
    game.AnswerConsent(false);
    ASSERT_TRUE(game.GetToPlay());
    auto& legs = *Hero().GetComponent<engine::LocomotionController>();
    ASSERT_TRUE(game.StepUntil([&] { return legs.IsGrounded(); }, 300, "the hero stands"));

    // Does the press and expects the hero to rise by more than 0.3 within 60 frames. It then waits
    // for the landing, so that the next call starts from the ground.
    const auto jumps = [&](const std::function<void()>& press, const char* how) {
        const float before = Hero().GetTransform().Position().y;
        press();
        EXPECT_TRUE(game.StepUntil(
            [&] { return Hero().GetTransform().Position().y > before + 0.3f; }, 60, how));
        EXPECT_TRUE(game.StepUntil([&] { return legs.IsGrounded(); }, 300, "the hero lands"));
    };
    jumps([&] { game.Press(SDL_SCANCODE_SPACE); }, "Space jumps");
    jumps([&] { game.PadButton(SDL_CONTROLLER_BUTTON_A); }, "the pad's A jumps");

    const engine::Vector3 from = Hero().GetTransform().Position();
    // The stick stays where it is put, so it is pushed once, held for 60 frames and then let go.
    game.Stick(0.0f, 1.0f);
    game.Step(60);
    game.Stick(0.0f, 0.0f);
    const engine::Vector3 to = Hero().GetTransform().Position();
    // The height is set to 0 in both points, so only the distance along the ground counts.
    EXPECT_GT(engine::Distance({to.x, 0.0f, to.z}, {from.x, 0.0f, from.z}), 1.0f)
        << "a second of the stick pushed forward walks the hero";
}

TEST(WholeGameTest, ASecondGameOnTheSameFolderIsARestart) {
    TempDir folder;
    {
        WholeGame game(folder);
        game.Step();
        game.AnswerConsent(false);
        // Refusing is stored as -1; the fallback 0 would mean that no answer was written.
        EXPECT_EQ(game.PrefsFile().value("GDPR_Consent_Given", 0), -1);
    }
    // The first game saved when it quit.
    WholeGame again(folder);
    ASSERT_TRUE(again.SaveFile().has_value());
    // Here -1 is the fallback, which tells a missing record from a saved balance of 0.
    EXPECT_EQ(again.SavedRecord("MoneySaveData").value("gold", -1), 0);
    again.Step(5);
    EXPECT_EQ(again.FindButton("Question/No"), nullptr) << "the answer was kept";
    EXPECT_NE(again.FindButton("Play"), nullptr);
}

TEST(WholeGameTest, AWaitThatGivesUpSaysWhatItWaitedForAndWhatIsShown) {
    WholeGame game;
    EXPECT_NONFATAL_FAILURE(game.StepUntil([] { return false; }, 3, "the moon rises"),
                            "still not: the moon rises");
    // The same message also lists the buttons on the screen, whatever the wait was for.
    EXPECT_NONFATAL_FAILURE(game.StepUntil([] { return false; }, 3, "anything"),
                            "button Panel/Play");
    // Two waits of 3 frames make 6, so a wait that gives up steps exactly its limit.
    EXPECT_EQ(game.Frames(), 6);
    EXPECT_NONFATAL_FAILURE(game.Tap("NoSuchButton"), "no visible button 'NoSuchButton'");
}

}  // namespace
}  // namespace vantry::test
