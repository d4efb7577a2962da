// The mission's screens as a player meets them, through the registered scenes and SDL's event
// queue: the tutorial by keyboard alone and by game controller alone, Esc and Start pausing, the
// win screen that nothing under it can reach, a way out taken once, and the reward paid once.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "ad/AdBreakScreen.h"
#include "ad/GDPRConsent.h"
#include "data/GameData.h"
#include "data/MoneyData.h"
#include "engine/ads/OnScreenAdSdk.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/DeviceText.h"
#include "engine/ui/KeyLabel.h"
#include "engine/ui/Text.h"
#include "game/GameMessage.h"
#include "game/GameState.h"
#include "game/GameStateFinish.h"
#include "game/PauseState.h"
#include "game/Tutorial.h"
#include "game/levels/Level.h"
#include "game/levels/LevelData.h"
#include "support/WholeGame.h"
#include "world/Player.h"

namespace vantry::test {
namespace {

constexpr int kLoadFrames = 600;

LevelData& Levels() {
    return *GameData::Instance()->levelData;
}

int LiveMoney() {
    return GameData::Instance()->moneyData->Money();
}

bool Shows(const engine::Ref<engine::SceneObject>& o) {
    return o && o->ActiveInHierarchy();
}

// One device's way of working the screens: the confirm button, and a press of a game button.
struct Device {
    const char* name;
    std::function<void(WholeGame&)> confirm;
    std::function<void(WholeGame&, const char* virtualButton)> press;
    std::function<void(WholeGame&, float x, float y)> walk;  // held until walked again
};

Device Keyboard() {
    return {"keyboard", [](WholeGame& g) { g.Press(SDL_SCANCODE_RETURN); },
            [](WholeGame& g, const char* b) {
                const std::string name = b;
                g.Press(name == "Fire1" ? SDL_SCANCODE_J : SDL_SCANCODE_SPACE);
            },
            [held = std::make_shared<engine::Vector2>(0.0f)](WholeGame& g, float x, float y) {
                // Only the keys that change, so a held key stays held.
                const engine::Vector2 was = *held;
                if (was.x > 0.0f && x <= 0.0f) g.KeyUp(SDL_SCANCODE_RIGHT);
                if (was.x < 0.0f && x >= 0.0f) g.KeyUp(SDL_SCANCODE_LEFT);
                if (was.y > 0.0f && y <= 0.0f) g.KeyUp(SDL_SCANCODE_UP);
                if (was.y < 0.0f && y >= 0.0f) g.KeyUp(SDL_SCANCODE_DOWN);
                if (x > 0.0f && was.x <= 0.0f) g.KeyDown(SDL_SCANCODE_RIGHT);
                if (x < 0.0f && was.x >= 0.0f) g.KeyDown(SDL_SCANCODE_LEFT);
                if (y > 0.0f && was.y <= 0.0f) g.KeyDown(SDL_SCANCODE_UP);
                if (y < 0.0f && was.y >= 0.0f) g.KeyDown(SDL_SCANCODE_DOWN);
                *held = {x, y};
            }};
}

Device Gamepad() {
    return {"gamepad", [](WholeGame& g) { g.PadButton(SDL_CONTROLLER_BUTTON_A); },
            [](WholeGame& g, const char* b) {
                const std::string name = b;
                g.PadButton(name == "Fire1" ? SDL_CONTROLLER_BUTTON_X : SDL_CONTROLLER_BUTTON_A);
            },
            [](WholeGame& g, float x, float y) { g.Stick(x, y); }};
}

// Past the consent question, the ad break and its advert, and the description, with the
// confirm button alone (the first press only shows where the focus is).
void GetToPlayWith(WholeGame& game, const Device& device) {
    const auto message = engine::Ref<GameMessage>(engine::FindObjectOfType<GameMessage>());
    const auto adBreak = engine::Ref<AdBreakScreen>(engine::FindObjectOfType<AdBreakScreen>());
    for (int i = 0; i < 600; ++i) {
        auto* sdk = game.Engine().GetSystem<engine::OnScreenAdSdk>();
        const engine::AdvertCard* card = sdk ? sdk->Card() : nullptr;
        const bool consent = !engine::FindObjectsOfType<GDPRConsent>().empty();
        if (consent || (card && card->IsOnScreen()) || (message && Shows(message->messageObject))) {
            device.confirm(game);
        } else if (adBreak && Shows(adBreak->window)) {
            game.Step();
        } else {
            return;
        }
    }
    ADD_FAILURE() << "the mission's start still covers play:\n" << game.DescribeScreen();
}

// The key labels on screen now, by "Button/Label" (the button they stand beside): what each
// names.
std::map<std::string, std::string> VisibleKeyLabels() {
    std::map<std::string, std::string> shown;
    for (engine::KeyLabel* label : engine::FindObjectsOfType<engine::KeyLabel>()) {
        auto* text = label->GetComponent<engine::Text>();
        if (!text || !WholeGame::IsVisible(*text)) continue;
        const engine::SceneObject& o = label->GetSceneObject();
        const std::string parent = o.Parent() ? o.Parent()->Name() + "/" : "";
        shown[parent + o.Name()] = text->GetText();
    }
    return shown;
}

class MissionScreensTest : public testing::TestWithParam<Device> {};

// Every step of the tutorial with the keys or the pad alone: the walk, the attack and the jump
// by their own buttons, the windows and the tips by the confirm button.
TEST_P(MissionScreensTest, TheTutorialIsPassedWithOneDeviceAlone) {
    const Device& device = GetParam();
    WholeGame game({"--mission", "0"});
    game.Step(3);
    GetToPlayWith(game, device);
    Tutorial* tutorial = engine::FindObjectOfType<Tutorial>();
    GameMessage* message = engine::FindObjectOfType<GameMessage>();
    ASSERT_NE(tutorial, nullptr);
    ASSERT_NE(message, nullptr);
    const auto stepShown = [&](int step) {
        return message->messageObject->ActiveSelf() &&
               tutorial->setActiveGestures[step - 1]->ActiveSelf();
    };
    const auto closeWindow = [&] {
        game.Step();  // seen first
        for (int i = 0; i < 4 && message->messageObject->ActiveSelf(); ++i)
            device.confirm(game);
        game.Step(2);
        EXPECT_FALSE(message->messageObject->ActiveSelf()) << game.DescribeScreen();
    };
    const engine::InputDevice used = std::string(device.name) == "keyboard"
                                         ? engine::InputDevice::KeyboardMouse
                                         : engine::InputDevice::Gamepad;
    EXPECT_EQ(engine::Input::DeviceInUse(), used);

    // The walk, attack and jump steps point at touch controls, which keys and pads do not
    // show: no caption of theirs is left in the window; the life step's frame and caption are.
    const auto noStrayCaption = [&](int step) {
        EXPECT_FALSE(tutorial->setActiveGestures[step - 1]->ActiveInHierarchy());
        EXPECT_EQ(message->shortDescriptionText->GetText(), "") << "step " << step;
    };
    ASSERT_TRUE(game.StepUntil([&] { return stepShown(1); }, 300, "the walk step"));
    EXPECT_EQ(game.FindButton("AttackButton"), nullptr) << "no touch controls for keys or pads";
    noStrayCaption(1);
    closeWindow();
    device.walk(game, 0.0f, 1.0f);
    ASSERT_TRUE(game.StepUntil([&] { return stepShown(2); }, 300, "the attack step"));
    device.walk(game, 0.0f, 0.0f);
    noStrayCaption(2);
    closeWindow();
    device.press(game, "Fire1");
    ASSERT_TRUE(game.StepUntil([&] { return stepShown(3); }, 300, "the jump step"));
    noStrayCaption(3);
    closeWindow();
    device.press(game, "Jump");
    for (int step = 4; step <= 7; ++step) {
        ASSERT_TRUE(
            game.StepUntil([&] { return stepShown(step); }, 300, "tip " + std::to_string(step)));
        if (step == 4) {
            EXPECT_TRUE(tutorial->setActiveGestures[3]->ActiveInHierarchy());
            EXPECT_EQ(message->shortDescriptionText->GetText(), "Life");
        }
        closeWindow();
        ASSERT_TRUE(tutorial->nextStepButton->GetSceneObject().ActiveSelf());
        device.confirm(game);
        EXPECT_FALSE(tutorial->nextStepButton->GetSceneObject().ActiveSelf());
    }
    ASSERT_TRUE(game.StepUntil([&] { return stepShown(8); }, 300, "the score step"));
    closeWindow();

    // The 150 points are play, not the tutorial's controls: the autoplay bot earns them. Up to
    // here only the one device was used.
    EXPECT_EQ(engine::Input::DeviceInUse(), used);
    ASSERT_TRUE(game.PlayToTheEnd()) << "the tutorial is won";
    EXPECT_TRUE(Levels()[0]->completed);
}

INSTANTIATE_TEST_SUITE_P(Devices, MissionScreensTest, testing::Values(Keyboard(), Gamepad()),
                         [](const auto& info) { return std::string(info.param.name); });

// The tutorial's windows in either language: the back key (Esc, B) closes a tip once, as its X
// does, and the game goes on; a key held as a tip opens leaves its focus on OK; while a tip is
// up, only its own buttons are labelled with keys
// (the next-tip button under it, whose Enter would press OK there, is labelled once the tip is
// gone).
class TutorialWindowTest : public testing::TestWithParam<const char*> {};

TEST_P(TutorialWindowTest, TheBackKeyClosesATipAndOnlyTheKeysThatPressAButtonAreNamed) {
    WholeGame game({"--mission", "0", "--lang", GetParam()});
    game.Step(3);
    GetToPlayWith(game, Keyboard());
    Tutorial* tutorial = engine::FindObjectOfType<Tutorial>();
    GameMessage* message = engine::FindObjectOfType<GameMessage>();
    PauseState* pause = engine::FindObjectOfType<PauseState>();
    ASSERT_TRUE(tutorial && message && pause);
    const auto tipShown = [&](int step) {
        return message->messageObject->ActiveSelf() &&
               tutorial->setActiveGestures[step - 1]->ActiveSelf();
    };
    // One press of the back key: the tip goes, the game runs, nothing else opened.
    const auto back = [&](const std::function<void()>& press, const std::string& what) {
        SCOPED_TRACE(what);
        press();
        game.Step(2);
        EXPECT_FALSE(message->messageObject->ActiveSelf()) << game.DescribeScreen();
        EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
        EXPECT_FALSE(pause->gamePauseScreen->ActiveSelf()) << "the back key did not pause too";
    };
    const auto esc = [&] { game.Press(SDL_SCANCODE_ESCAPE); };

    ASSERT_TRUE(game.StepUntil([&] { return tipShown(1); }, 300, "the walk tip"));
    back(esc, "the walk tip, Esc");
    EXPECT_TRUE(tutorial->setActiveGestures[0]->ActiveSelf()) << "still the walk step";
    game.KeyDown(SDL_SCANCODE_UP);
    ASSERT_TRUE(game.StepUntil([&] { return tipShown(2); }, 300, "the attack tip"));
    // Still walking as the tip opens: the key held from before does not move its focus, past
    // the repeat's delay too; a fresh press does.
    game.Step(60);
    EXPECT_EQ(game.Focused(), "Close");
    game.KeyUp(SDL_SCANCODE_UP);
    game.Press(SDL_SCANCODE_UP);
    EXPECT_EQ(game.Focused(), "CloseCorner");
    back([&] { game.PadButton(SDL_CONTROLLER_BUTTON_B); }, "the attack tip, pad B");
    game.Press(SDL_SCANCODE_J);
    ASSERT_TRUE(game.StepUntil([&] { return tipShown(3); }, 300, "the jump tip"));
    back(esc, "the jump tip, Esc");
    game.Press(SDL_SCANCODE_SPACE);

    // The life tip comes with the next-tip button under it.
    ASSERT_TRUE(game.StepUntil([&] { return tipShown(4); }, 300, "the life tip"));
    game.Step();
    ASSERT_TRUE(tutorial->nextStepButton->GetSceneObject().ActiveSelf());
    const std::map<std::string, std::string> onTheTip{{"Close/Key", "Enter"},
                                                      {"CloseCorner/Key", "Esc"}};
    EXPECT_EQ(VisibleKeyLabels(), onTheTip);
    back(esc, "the life tip, Esc");
    EXPECT_EQ(VisibleKeyLabels()["NextStep/Key"], "Enter");
    EXPECT_EQ(VisibleKeyLabels().count("Close/Key"), 0u);
    game.Press(SDL_SCANCODE_RETURN);
    EXPECT_FALSE(tutorial->nextStepButton->GetSceneObject().ActiveSelf()) << "Enter pressed it";
    ASSERT_TRUE(game.StepUntil([&] { return tipShown(5); }, 300, "the money tip"));
}

INSTANTIATE_TEST_SUITE_P(Languages, TutorialWindowTest, testing::Values("en", "ru"));

// A mission's description: each press of the back key turns one page, as the X does, and the
// last page closes; the mission is not paused by it.
TEST(MissionScreensWholeGameTest, TheBackKeyTurnsTheDescriptionsPagesOneAPress) {
    WholeGame game({"--mission", "1"});
    game.Step(3);
    game.AnswerConsent(false);
    GameMessage* message = engine::FindObjectOfType<GameMessage>();
    PauseState* pause = engine::FindObjectOfType<PauseState>();
    ASSERT_TRUE(message && pause);
    ASSERT_TRUE(game.StepUntil([&] { return message->messageObject->ActiveSelf(); }, 600,
                               "the description"));
    const std::vector<std::string>& pages = Levels()[1]->description;
    ASSERT_EQ(pages.size(), 2u);
    const SDL_GameControllerButton padB = SDL_CONTROLLER_BUTTON_B;
    const std::function<void()> presses[] = {[&] { game.Press(SDL_SCANCODE_ESCAPE); },
                                             [&] { game.PadButton(padB); }};
    for (std::size_t page = 0; page < pages.size(); ++page) {
        ASSERT_TRUE(message->messageObject->ActiveSelf()) << "page " << page;
        EXPECT_EQ(message->messageText->GetText(), engine::DeviceText(pages[page]));
        presses[page]();
        game.Step();
    }
    game.Step();
    EXPECT_FALSE(message->messageObject->ActiveSelf()) << game.DescribeScreen();
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(pause->gamePauseScreen->ActiveSelf());
}

TEST(MissionScreensWholeGameTest, EscAndStartPauseAndTheSameKeysContinue) {
    WholeGame game({"--mission", "1"});
    game.Step(3);
    GetToPlayWith(game, Keyboard());
    PauseState* pause = engine::FindObjectOfType<PauseState>();
    ASSERT_NE(pause, nullptr);
    const std::function<void()> keys[][2] = {
        {[&] { game.Press(SDL_SCANCODE_ESCAPE); }, [&] { game.Press(SDL_SCANCODE_ESCAPE); }},
        {[&] { game.PadButton(SDL_CONTROLLER_BUTTON_START); },
         [&] { game.PadButton(SDL_CONTROLLER_BUTTON_B); }},
    };
    for (const auto& [open, close] : keys) {
        open();
        EXPECT_TRUE(pause->gamePauseScreen->ActiveSelf()) << game.DescribeScreen();
        EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
        close();
        EXPECT_FALSE(pause->gamePauseScreen->ActiveSelf());
        EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    }
}

// A won mission: the win screen is the only thing that takes input, Next taken twice starts the
// next mission once, and the reward is paid once.
TEST(MissionScreensWholeGameTest, TheWinScreenIsTheOnlyWayOnAndItsNextIsTakenOnce) {
    WholeGame game({"--mission", "1"});
    game.Step(3);
    game.AnswerConsent(false);
    ASSERT_TRUE(game.GetToPlay());
    const int before = LiveMoney();
    ASSERT_TRUE(game.PlayToTheEnd()) << "the mission is won";
    const int paid = LiveMoney();
    EXPECT_GE(paid - before, Levels()[1]->reward);
    Player* hero = engine::FindObjectOfType<Player>();
    ASSERT_NE(hero, nullptr);
    const float life = hero->Health();
    const engine::Vector3 where = hero->GetTransform().Position();

    // Pause then continue, the map, the speed key, walking and attacking: nothing behind the
    // win screen moves, nothing is paid again.
    engine::Button* pauseButton = game.FindButton("PauseButton");
    ASSERT_NE(pauseButton, nullptr);
    game.Tap(pauseButton->GetSceneObject());
    game.Click(pauseButton->GetSceneObject());
    game.Press(SDL_SCANCODE_ESCAPE);
    game.PadButton(SDL_CONTROLLER_BUTTON_START);
    game.PadButton(SDL_CONTROLLER_BUTTON_B);
    game.Press(SDL_SCANCODE_M);
    game.Press(SDL_SCANCODE_T);
    game.KeyDown(SDL_SCANCODE_UP);
    game.Press(SDL_SCANCODE_J);
    game.Step(120);
    game.KeyUp(SDL_SCANCODE_UP);
    EXPECT_EQ(game.FindButton("PauseScreen/Continue"), nullptr) << game.DescribeScreen();
    EXPECT_EQ(game.FindButton("MapWindow/Close"), nullptr);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    EXPECT_TRUE(game.WinShown());
    EXPECT_EQ(hero->Health(), life);
    EXPECT_LT(engine::Distance(hero->GetTransform().Position(), where), 1e-3f);
    EXPECT_EQ(LiveMoney(), paid);
    EXPECT_EQ(game.SavedRecord("MoneySaveData")["gold"], paid);

    // Next, and Next again while the next mission loads.
    engine::Button* next = game.FindButton("WinScreen/Next");
    ASSERT_NE(next, nullptr);
    const engine::Vector2 at = WholeGame::CentreOf(next->GetSceneObject());
    const engine::Ref<GameState> won = GameState::instance;
    game.Tap(at);
    game.Tap(at);
    game.Press(SDL_SCANCODE_RETURN);
    ASSERT_TRUE(game.StepUntil([&] { return GameState::instance && GameState::instance != won; },
                               kLoadFrames, "the next mission's scene loads"));
    EXPECT_EQ(Levels().CurrentLevelIndex(), 2) << "one mission on, not two";
    EXPECT_FALSE(Levels()[3]->opened);
    EXPECT_EQ(LiveMoney(), paid);
}

// The consent question of a first launch, the advert and the description each take every key
// while they are up: Esc, Start and M act on them or on nothing, never on the mission behind.
TEST(MissionScreensWholeGameTest, WhatCoversTheMissionTakesEveryKeyWhileItIsUp) {
    WholeGame game({"--mission", "1", "--dev"});
    game.Step(3);
    PauseState* pause = engine::FindObjectOfType<PauseState>();
    ASSERT_NE(pause, nullptr);
    GameMessage* message = engine::FindObjectOfType<GameMessage>();
    const auto tryTheMissionsKeys = [&](const char* what) {
        SCOPED_TRACE(what);
        game.Press(SDL_SCANCODE_M);
        game.PadButton(SDL_CONTROLLER_BUTTON_START);
        game.Press(SDL_SCANCODE_T);
        EXPECT_FALSE(pause->gamePauseScreen->ActiveSelf()) << game.DescribeScreen();
        EXPECT_EQ(game.FindButton("MapWindow/Close"), nullptr);
    };
    ASSERT_FALSE(engine::FindObjectsOfType<GDPRConsent>().empty()) << "a first launch asks";
    tryTheMissionsKeys("the consent question");
    bool sawAdvert = false;
    for (int i = 0; i < 600; ++i) {
        auto* sdk = game.Engine().GetSystem<engine::OnScreenAdSdk>();
        const engine::AdvertCard* card = sdk ? sdk->Card() : nullptr;
        if (card && card->IsOnScreen() && !sawAdvert) {
            sawAdvert = true;
            tryTheMissionsKeys("the advert");
        }
        if (!engine::FindObjectsOfType<GDPRConsent>().empty() || (card && card->IsOnScreen())) {
            game.Press(SDL_SCANCODE_RETURN);
        } else if (message->messageObject->ActiveSelf()) {
            tryTheMissionsKeys("the description");
            game.Press(SDL_SCANCODE_ESCAPE);
            EXPECT_FALSE(pause->gamePauseScreen->ActiveSelf());
            game.Press(SDL_SCANCODE_RETURN);
        } else if (engine::Time::TimeScale() == 0.0f) {
            game.Step();  // the ad break's count-down
        } else {
            break;
        }
    }
    EXPECT_TRUE(sawAdvert) << "a development build shows an advert at the start";
    ASSERT_EQ(engine::Time::TimeScale(), 1.0f) << game.DescribeScreen();
    game.Press(SDL_SCANCODE_ESCAPE);
    EXPECT_TRUE(pause->gamePauseScreen->ActiveSelf()) << "in play, Esc pauses";
}

}  // namespace
}  // namespace vantry::test
