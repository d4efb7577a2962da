// The controls and the text size as a player changes them: in the settings, by keys or pad
// alone, through SDL's event queue; then in play, and after a restart.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/input/InputBindings.h"
#include "engine/input/InputSystem.h"
#include "engine/locomotion/LocomotionController.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/GameMessage.h"
#include "game/GameState.h"
#include "support/WholeGame.h"
#include "world/Player.h"

namespace vantry::test {
namespace {

// The hero is looked up at each call, so no reference outlives a scene change. It throws because
// gtest's ASSERT macros cannot be used in a function that returns a value.
Player& Hero() {
    Player* hero = engine::FindObjectOfType<Player>();
    if (!hero) throw std::runtime_error("no hero in this scene");
    return *hero;
}

// Reads the label a player sees on one binding slot. A missing button gives "(not shown)", so a
// comparison fails with a readable value instead of going through a null pointer.
std::string SlotText(WholeGame& game, const char* slot) {
    engine::Button* button = game.FindButton(std::string("ControlsScreen/Panel/") + slot);
    if (!button) return "(not shown)";
    return button->GetSceneObject().GetComponentInChildren<engine::Text>()->GetText();
}

// From the main screen (focus on Play) by keys into the controls screen.
void OpenControlsByKeys(WholeGame& game) {
    // The step counts below follow the order of the rows on each screen: three down from Play to
    // Settings, then three down to Controls. The focus is checked before each confirm, so a row
    // added or moved shows up here and not as a puzzling failure later.
    ASSERT_EQ(game.Focused(), "Play");
    game.Press(SDL_SCANCODE_DOWN, 3);
    ASSERT_EQ(game.Focused(), "Settings");
    game.Press(SDL_SCANCODE_RETURN);
    game.Step();
    game.Press(SDL_SCANCODE_DOWN, 3);
    ASSERT_EQ(game.Focused(), "Controls");
    game.Press(SDL_SCANCODE_RETURN);
    game.Step();
    ASSERT_EQ(game.Focused(), "MoveForwardKey1") << game.DescribeScreen();
}

// The hero jumps (rises and lands) when `press` is done, or stays on the ground for a second.
bool Jumps(WholeGame& game, const std::function<void()>& press) {
    auto& legs = *Hero().GetComponent<engine::LocomotionController>();
    // The starting height must be the ground's; taken in mid-air it would make the rise below
    // meaningless.
    EXPECT_TRUE(game.StepUntil([&] { return legs.IsGrounded(); }, 300, "the hero stands"));
    const float before = Hero().GetTransform().Position().y;
    press();
    for (int frame = 0; frame < 60; ++frame) {
        // A rise of more than 0.3 counts as a jump, so from a height of 2.0 the hero must pass
        // 2.3. The margin keeps small movements of a standing hero from counting.
        if (Hero().GetTransform().Position().y > before + 0.3f) {
            // Waiting for the landing lets the caller test another key straight away, with the
            // hero back on the ground.
            EXPECT_TRUE(game.StepUntil([&] { return legs.IsGrounded(); }, 300, "the hero lands"));
            return true;
        }
        game.Step();
    }
    return false;
}

// Each block holds one session. Its game is destroyed at the closing brace, before the next one
// opens the same folder, and that is what makes the next one a restart. The folder is declared
// outside the blocks so that it outlives them all.
TEST(ControlsWholeGameTest, JumpRemappedByKeysDrivesPlayOutlivesARestartAndResets) {
    TempDir folder;
    {
        WholeGame game(folder);
        game.Step(3);
        game.AnswerConsent(false);
        game.Press(SDL_SCANCODE_DOWN);  // shows the focus
        game.Press(SDL_SCANCODE_UP);
        OpenControlsByKeys(game);
        EXPECT_EQ(SlotText(game, "JumpKey1"), "Space");
        EXPECT_EQ(SlotText(game, "MoveForwardKey1"), "W");

        // Walking forward on I instead of W ...
        game.Press(SDL_SCANCODE_RETURN);
        ASSERT_NE(game.FindVisibleText("Press the key for \u201cMove forward\u201d"), nullptr)
            << game.DescribeScreen();
        game.Press(SDL_SCANCODE_I);
        // Only the start of the prompt is searched for, so a prompt for any action still on the
        // screen would fail this.
        EXPECT_EQ(game.FindVisibleText("Press the key"), nullptr);
        EXPECT_EQ(SlotText(game, "MoveForwardKey1"), "I");
        EXPECT_EQ(game.Focused(), "MoveForwardKey1");
        // ... and jumping on K: across to the other column's first row.
        game.Press(SDL_SCANCODE_RIGHT, 3);
        ASSERT_EQ(game.Focused(), "JumpKey1");
        game.Press(SDL_SCANCODE_RETURN);
        game.Press(SDL_SCANCODE_K);
        EXPECT_EQ(SlotText(game, "JumpKey1"), "K");
        // Space was bound to Jump and to Submit. Remapping rewrites only the chosen slot, so the
        // other action keeps it.
        EXPECT_EQ(SlotText(game, "SubmitKey2"), "Space") << "Space still confirms";
        // The "controls" entry is a string that itself holds JSON, hence the second parse. Without
        // an entry the text is "{}", and the last argument makes a parse error give a discarded
        // value instead of an exception.
        const nlohmann::json stored = nlohmann::json::parse(
            game.PrefsFile().value("controls", std::string("{}")), nullptr, false);
        // Index 0 of "keys" is the slot shown as Key1.
        EXPECT_EQ(stored["Jump"]["keys"][0], "K");
        EXPECT_EQ(stored["MoveForward"]["keys"][0], "I");

        // Back to the main screen, and into the first mission.
        game.Press(SDL_SCANCODE_ESCAPE);
        // The first Esc left the controls screen; this one leaves the settings.
        game.Press(SDL_SCANCODE_ESCAPE);
        game.Step();
        // The focus is on Settings again, so the three steps down are undone by three steps up.
        game.Press(SDL_SCANCODE_UP, 3);
        ASSERT_EQ(game.Focused(), "Play");
        game.Press(SDL_SCANCODE_RETURN);
        game.Step();
        game.Press(SDL_SCANCODE_RETURN);
        // The scene loads over a number of frames; GameState's instance becoming non-null is the
        // sign that it is there. The wait gives up after 600 frames.
        ASSERT_TRUE(game.StepUntil([] { return GameState::instance.Get() != nullptr; }, 600,
                                   "the first mission's scene loaded"));
        ASSERT_TRUE(game.GetToPlay());
        game.Press(SDL_SCANCODE_LSHIFT);  // the harness tapped the adverts away: keys again
        // The tutorial's first tip names the new key.
        ASSERT_TRUE(game.StepUntil(
            [&] { return game.FindVisibleText("Walk around the city with I/A/S/D.") != nullptr; },
            300, "the walking tip with I"))
            << game.DescribeScreen();
        game.Press(SDL_SCANCODE_RETURN);
        // The old key is tried as well as the new one, since a binding that was added instead of
        // replaced would pass with K alone.
        EXPECT_FALSE(Jumps(game, [&] { game.Press(SDL_SCANCODE_SPACE); })) << "Space no more";
        EXPECT_TRUE(Jumps(game, [&] { game.Press(SDL_SCANCODE_K); })) << "K jumps";
    }
    {
        // Restarted straight into a mission: still K.
        WholeGame game(folder, {"--mission", "1"});
        game.Step();
        ASSERT_TRUE(game.GetToPlay());
        EXPECT_TRUE(Jumps(game, [&] { game.Press(SDL_SCANCODE_K); }));
        EXPECT_FALSE(Jumps(game, [&] { game.Press(SDL_SCANCODE_SPACE); }));
    }
    {
        // Reset, after its question: the defaults again, and nothing left in the settings file.
        WholeGame game(folder);
        game.Step(3);
        game.Press(SDL_SCANCODE_DOWN);
        game.Press(SDL_SCANCODE_UP);
        OpenControlsByKeys(game);
        // The stored key must show before the reset, otherwise the checks after it would prove
        // nothing.
        EXPECT_EQ(SlotText(game, "JumpKey1"), "K");
        ASSERT_TRUE(game.Tap("ControlsScreen/Panel/Reset"));
        ASSERT_NE(game.FindVisibleText("Put every key"), nullptr) << game.DescribeScreen();
        // The focus starts on Cancel, so a confirm pressed by accident does not reset anything.
        EXPECT_EQ(game.Focused(), "Cancel");
        // The question about a reset uses the same answer button as the question about a taken
        // key. Its object is still named Move and only the label differs, so it is found by the
        // one and checked by the other.
        EXPECT_EQ(game.FindButton("Question/Answers/Move")
                      ->GetSceneObject()
                      .GetComponentInChildren<engine::Text>()
                      ->GetText(),
                  "Reset");
        // After the tap the first key only brings the focus into view.
        game.Press(SDL_SCANCODE_RIGHT, 2);
        // Of the two presses the first showed the focus on Cancel and the second moved it to Move.
        ASSERT_EQ(game.Focused(), "Move");
        game.Press(SDL_SCANCODE_RETURN);
        EXPECT_EQ(SlotText(game, "JumpKey1"), "Space");
        EXPECT_EQ(SlotText(game, "MoveForwardKey1"), "W");
        // The entry is removed, not filled with the default keys.
        EXPECT_FALSE(game.PrefsFile().contains("controls"));
    }
    // One more restart shows that the defaults hold in play too, now that the folder has no stored
    // controls.
    WholeGame game(folder, {"--mission", "1"});
    game.Step();
    ASSERT_TRUE(game.GetToPlay());
    EXPECT_TRUE(Jumps(game, [&] { game.Press(SDL_SCANCODE_SPACE); }));
}

TEST(ControlsWholeGameTest, AKeyAnotherActionUsesIsTakenOnlyWhenThePlayerSaysSo) {
    WholeGame game;
    game.Step(3);
    game.AnswerConsent(false);
    ASSERT_TRUE(game.Tap("Settings"));
    ASSERT_TRUE(game.Tap("Controls"));
    // Opens the wait on Jump's first key slot and presses a key. When another action has that key,
    // a question is left open, and the caller must answer it before the next call.
    auto bindJump = [&](SDL_Scancode key) {
        EXPECT_TRUE(game.Tap("ControlsScreen/Panel/JumpKey1"));
        game.Press(key);
    };

    // J is Attack's: the question names it; Cancel (Esc) leaves both as they were.
    bindJump(SDL_SCANCODE_J);
    EXPECT_NE(game.FindVisibleText("J is already used for \u201cAttack\u201d"), nullptr)
        << game.DescribeScreen();
    // Esc closes the question only. The Reset button checked below shows that the same press did
    // not also leave the controls screen.
    game.Press(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(game.FindVisibleText("is already used"), nullptr);
    EXPECT_NE(game.FindButton("ControlsScreen/Panel/Reset"), nullptr) << "still on the screen";
    EXPECT_EQ(SlotText(game, "JumpKey1"), "Space");
    EXPECT_EQ(SlotText(game, "Fire1Key1"), "J");

    // Used for both.
    bindJump(SDL_SCANCODE_J);
    // Share puts J in Jump's slot, where Space was, and leaves Attack's slot alone.
    ASSERT_TRUE(game.Tap("Question/Answers/Share"));
    EXPECT_EQ(SlotText(game, "JumpKey1"), "J");
    EXPECT_EQ(SlotText(game, "Fire1Key1"), "J");

    // Moved here: M leaves the map.
    bindJump(SDL_SCANCODE_M);
    ASSERT_NE(game.FindVisibleText("\u201cMap\u201d"), nullptr) << game.DescribeScreen();
    // Move empties the slot the key came from, and an empty slot shows a dash.
    ASSERT_TRUE(game.Tap("Question/Answers/Move"));
    EXPECT_EQ(SlotText(game, "JumpKey1"), "M");
    EXPECT_EQ(SlotText(game, "MapKey1"), "\u2014");
    // This looks at the bindings behind the labels. The whole list of J's slots is compared, so it
    // must hold Fire1's first key slot and nothing else; a J left behind in any other action would
    // fail it.
    EXPECT_EQ(
        engine::InputSystem::Find()->Bindings().SlotsOf(engine::InputControl::Key(SDL_SCANCODE_J)),
        (std::vector<engine::InputBindings::Slot>{
            {engine::InputBindings::FindAction("Fire1"), engine::InputControl::Kind::Key, 0}}))
        << "J left Jump when M took its slot";

    // B is back's only pad button: a pad player would be stuck without it, so it is only shared.
    EXPECT_TRUE(game.Tap("ControlsScreen/Panel/JumpPad"));
    game.PadButton(SDL_CONTROLLER_BUTTON_B);
    EXPECT_NE(game.FindVisibleText("which needs it"), nullptr) << game.DescribeScreen();
    // Without the Move button the player cannot take the button away from back, only share it or
    // cancel.
    EXPECT_EQ(game.FindButton("Question/Answers/Move"), nullptr);
    {
        // The two answers left close up in the middle, with no gap where Move was.
        engine::Button* cancel = game.FindButton("Question/Answers/Cancel");
        engine::Button* share = game.FindButton("Question/Answers/Share");
        ASSERT_TRUE(cancel && share);
        const engine::Rect left =
            engine::RectTransform::Require(cancel->GetSceneObject()).ScreenRect();
        const engine::Rect right =
            engine::RectTransform::Require(share->GetSceneObject()).ScreenRect();
        const float middle = WholeGame::CentreOf(*cancel->GetSceneObject().Parent()).x;
        // The gap between the two must be under half a button's width; an empty place for Move
        // would be wider. With buttons 200 wide, one ending at 480 and the other starting at 520,
        // the gap is 40 and the limit 100.
        EXPECT_LT(right.x - (left.x + left.width), left.width * 0.5f);
        // The inner edges must lie equally far from the row's centre, within 2 units. With the
        // centre at 500, the edges at 480 and 520 are both 20 away.
        EXPECT_NEAR(left.x + left.width - middle, middle - right.x, 2.0f);
    }
    ASSERT_TRUE(game.Tap("Question/Answers/Share"));
    EXPECT_EQ(SlotText(game, "JumpPad"), "B");
    EXPECT_EQ(SlotText(game, "CancelPad"), "B");

    // Esc while waiting gives up; so does a click, and so does waiting.
    EXPECT_TRUE(game.Tap("ControlsScreen/Panel/Fire1Key1"));
    game.Press(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(game.FindVisibleText("Press the key"), nullptr);
    EXPECT_NE(game.FindButton("ControlsScreen/Panel/Reset"), nullptr) << "Esc did not go back";
    EXPECT_TRUE(game.Tap("ControlsScreen/Panel/Fire1Key1"));
    game.Click({100.0f, 100.0f});
    EXPECT_EQ(game.FindVisibleText("Press the key"), nullptr);
    EXPECT_TRUE(game.Tap("ControlsScreen/Panel/Fire1Key1"));
    // The limit is 360 frames, six seconds at 60 frames a second.
    EXPECT_TRUE(game.StepUntil([&] { return !game.FindVisibleText("Press the key"); }, 6 * 60,
                               "the wait gives up"));
    // None of the three abandoned waits may have changed the slot.
    EXPECT_EQ(SlotText(game, "Fire1Key1"), "J");
    // Esc stays back: its slot takes no press.
    EXPECT_EQ(SlotText(game, "CancelKey1"), "Esc");
    EXPECT_FALSE(game.FindButton("ControlsScreen/Panel/CancelKey1")->IsInteractable());
}

TEST(ControlsWholeGameTest, APadButtonIsRemappedWithThePadAlone) {
    TempDir folder;
    {
        WholeGame game(folder);
        game.Step(3);
        game.AnswerConsent(false);
        game.PadButton(SDL_CONTROLLER_BUTTON_DPAD_DOWN);  // shows the focus
        game.PadButton(SDL_CONTROLLER_BUTTON_DPAD_UP);
        ASSERT_EQ(game.Focused(), "Play");
        // The second argument is the number of presses, as it is for keys.
        game.PadButton(SDL_CONTROLLER_BUTTON_DPAD_DOWN, 3);
        game.PadButton(SDL_CONTROLLER_BUTTON_A);
        game.Step();
        game.PadButton(SDL_CONTROLLER_BUTTON_DPAD_DOWN, 3);
        ASSERT_EQ(game.Focused(), "Controls");
        game.PadButton(SDL_CONTROLLER_BUTTON_A);
        game.Step();
        // Five steps right from the first row's first slot reach Jump's pad slot, two beyond the
        // JumpKey1 slot that three steps reach.
        game.PadButton(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 5);
        ASSERT_EQ(game.Focused(), "JumpPad");
        EXPECT_EQ(SlotText(game, "JumpPad"), "A");
        // A both confirms and jumps. Here it opens the wait, and the slot must take the next
        // button, not this press.
        game.PadButton(SDL_CONTROLLER_BUTTON_A);
        ASSERT_NE(game.FindVisibleText("Press the pad button for \u201cJump\u201d"), nullptr);
        game.PadButton(SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
        EXPECT_EQ(SlotText(game, "JumpPad"), "LB");
        game.PadButton(SDL_CONTROLLER_BUTTON_B, 2);
        game.Step();
        // Going back puts the focus on the button that led there, not on the first one of the
        // menu.
        EXPECT_EQ(game.Focused(), "Settings");
    }
    WholeGame game(folder, {"--mission", "1"});
    game.Step();
    ASSERT_TRUE(game.GetToPlay());
    EXPECT_TRUE(Jumps(game, [&] { game.PadButton(SDL_CONTROLLER_BUTTON_LEFTSHOULDER); }));
    // A was taken off Jump only, and the old button has to be tried to see that.
    EXPECT_FALSE(Jumps(game, [&] { game.PadButton(SDL_CONTROLLER_BUTTON_A); }));
}

TEST(ControlsWholeGameTest, ASettingsFileOfAnEarlierVersionLoadsWithTheDefaults) {
    TempDir folder;
    // The four keys an earlier version kept, and nothing of the controls or the text size.
    WriteFile(folder.Path() + "/prefs.json",
              R"({"GDPR_Consent_Given":-1,"freePrize":"","indQual":1,"sndState":"Off"})");
    {
        WholeGame game(folder, {"--mission", "1"});
        game.Step();
        // All the bindings are compared at once, so a single action that differs from the defaults
        // fails this.
        EXPECT_EQ(engine::InputSystem::Find()->Bindings(), engine::InputBindings::Defaults());
        EXPECT_EQ(engine::UiSystem::Get().TextScale(), 1.0f);
        ASSERT_TRUE(game.GetToPlay());
        EXPECT_TRUE(Jumps(game, [&] { game.Press(SDL_SCANCODE_SPACE); }));
        const nlohmann::json prefs = game.PrefsFile();
        // The fallback -1 differs from the stored 1, so a lost entry cannot pass as a kept one.
        EXPECT_EQ(prefs.value("indQual", -1), 1);
        EXPECT_EQ(prefs.value("sndState", ""), "Off");
        EXPECT_FALSE(prefs.contains("controls")) << "nothing written that was not changed";
        EXPECT_FALSE(prefs.contains("textSize"));
    }
    // A damaged controls entry beside good ones: logged, the rest kept.
    WriteFile(folder.Path() + "/prefs.json",
              R"({"GDPR_Consent_Given":-1,"controls":"{\"Jump\":{\"keys\":[\"K\",\"\"]},)"
              R"(\"Fire1\":{\"keys\":[\"NoSuchKey\"]},\"Teleport\":{}}"})");
    // The capture has to exist before the game does, because the bindings are read and the
    // warnings logged while the game starts.
    engine::LogCapture log;
    WholeGame game(folder, {"--mission", "1"});
    game.Step();
    // Each bad name is reported once, and as a warning: an error line would fail the test by
    // itself.
    EXPECT_EQ(log.Count(engine::Log::Level::Warning, "NoSuchKey"), 1);
    EXPECT_EQ(log.Count(engine::Log::Level::Warning, "Teleport"), 1);
    ASSERT_TRUE(game.GetToPlay());
    // The good entry for Jump still counts, although its neighbours in the same text were
    // rejected.
    EXPECT_TRUE(Jumps(game, [&] { game.Press(SDL_SCANCODE_K); }));
    // Fire1's only key was unknown, so the action falls back to its default J.
    EXPECT_EQ(engine::BindingLabel(engine::InputDevice::KeyboardMouse, "Fire1"), "J");
}

TEST(ControlsWholeGameTest, AFileThatTakesEveryConfirmControlAwayStillLetsThePlayerOn) {
    TempDir folder;
    // Every slot of Submit is stored as empty, for the keys and for the pad. Taken as it stands,
    // this would leave no control to confirm with.
    WriteFile(folder.Path() + "/prefs.json",
              R"({"GDPR_Consent_Given":-1,"controls":"{\"Submit\":{\"keys\":[\"\",\"\"],)"
              R"(\"pad\":[\"\"]}}"})");
    engine::LogCapture log;
    WholeGame game(folder, {"--mission", "1"});
    game.Step();
    EXPECT_EQ(log.Count(engine::Log::Level::Warning, "has no key"), 1);
    EXPECT_EQ(log.Count(engine::Log::Level::Warning, "has no pad button"), 1);
    // The default key is back, and the presses of A below show the same for the pad.
    EXPECT_EQ(engine::BindingLabel(engine::InputDevice::KeyboardMouse, "Submit"), "Enter");
    // The mission's first window is passed with the pad's A.
    auto* message = engine::FindObjectOfType<GameMessage>();
    ASSERT_NE(message, nullptr);
    ASSERT_TRUE(game.StepUntil([&] { return message->messageObject->ActiveSelf(); }, 120,
                               "the mission's window"));
    // At most four presses are made, each with two frames for the window to react. The loop stops
    // once the window is hidden, so no further A reaches the game, where it would be a jump.
    for (int i = 0; i < 4 && message->messageObject->ActiveSelf(); ++i) {
        game.PadButton(SDL_CONTROLLER_BUTTON_A);
        game.Step(2);
    }
    EXPECT_FALSE(message->messageObject->ActiveSelf()) << game.DescribeScreen();
}

// The setting is stored as a step and applied as a scale: step 0 is 1.0, step 1 is 1.25 and step 2
// is 1.5. Two taps to the right therefore store 2, and one to the left goes back to 1.
TEST(ControlsWholeGameTest, TheTextSizeIsKeptAndAppliedFromTheStart) {
    TempDir folder;
    {
        WholeGame game(folder);
        game.Step(3);
        game.AnswerConsent(false);
        ASSERT_TRUE(game.Tap("Settings"));
        EXPECT_NE(game.FindVisibleText("Normal"), nullptr);
        ASSERT_TRUE(game.Tap("TextSizeRight"));
        ASSERT_TRUE(game.Tap("TextSizeRight"));
        EXPECT_NE(game.FindVisibleText("Larger"), nullptr);
        EXPECT_EQ(game.PrefsFile().value("textSize", -1), 2);
        EXPECT_EQ(engine::UiSystem::Get().TextScale(), 1.5f);
        ASSERT_TRUE(game.Tap("TextSizeLeft"));
        EXPECT_EQ(engine::UiSystem::Get().TextScale(), 1.25f);
    }
    WholeGame game(folder, {"--mission", "1"});
    // This is checked before any frame is stepped, so the size must already be set when the game
    // has started.
    EXPECT_EQ(engine::UiSystem::Get().TextScale(), 1.25f) << "a mission started directly too";
    EXPECT_EQ(game.PrefsFile().value("textSize", -1), 1);
}

TEST(ControlsWholeGameTest, LifeAndLooksReadWithoutTellingColoursApart) {
    TempDir folder;
    {
        WholeGame game(folder, {"--mission", "1"});
        game.Step();
        game.AnswerConsent(false);
        ASSERT_TRUE(game.GetToPlay());
        const int max = static_cast<int>(Hero().MaxHealth());
        // Full life is written as figures, such as 100/100 for a maximum of 100; the cast drops
        // any fraction.
        const std::string full = std::to_string(max) + "/" + std::to_string(max);
        EXPECT_TRUE(game.StepUntil([&] { return game.FindVisibleText(full) != nullptr; }, 10,
                                   "the life in figures"));
    }
    // The consent was answered in the first session on this folder, so no dialog covers the menu
    // here.
    WholeGame game(folder);
    game.Step(3);
    ASSERT_TRUE(game.Tap("Customize"));
    ASSERT_TRUE(game.Tap("Skins"));
    game.Step();
    // The state of a skin is given in words and a tick, so colour is not needed to tell an owned
    // one from a locked one.
    EXPECT_NE(game.FindVisibleText("\u2713 Yours"), nullptr) << game.DescribeScreen();
    ASSERT_TRUE(game.Tap("SkinsScreen/Panel/Next"));
    game.Step();
    // No mission was won in this folder, so there are not enough coins for the next skin.
    EXPECT_NE(game.FindVisibleText("Locked: not enough coins"), nullptr) << game.DescribeScreen();
}

}  // namespace
}  // namespace vantry::test
