// The menu as a player meets it, through the real registered scenes and SDL's event queue: a
// first launch, the menu by keyboard alone and by game controller alone, Quit, clearing the
// data, and the stored settings in a start straight into a mission.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "ad/GDPRConsent.h"
#include "data/GameData.h"
#include "data/MoneyData.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Localization.h"
#include "engine/platform/Log.h"
#include "engine/platform/QualitySettings.h"
#include "engine/render/Material.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/GameMessage.h"
#include "game/GameState.h"
#include "game/levels/LevelData.h"
#include "menu/customization/CustomizationCharacterRotation.h"
#include "menu/customization/CustomizationHatController.h"
#include "menu/customization/CustomizationSkinController.h"
#include "scenes/boot/GameBoot.h"
#include "support/ErrorLogCheck.h"
#include "support/WholeGame.h"

namespace vantry::test {
namespace {

// What has the keyboard focus: its object's name, or "(none)".
std::string Focused() {
    engine::Selectable* s = engine::UiSystem::Get().Focus().Focused();
    return s ? s->GetSceneObject().Name() : "(none)";
}

int ConsentDialogs() {
    return static_cast<int>(engine::FindObjectsOfType<GDPRConsent>().size());
}

void Keys(WholeGame& game, SDL_Scancode key, int times = 1) {
    for (int i = 0; i < times; ++i)
        game.Press(key);
}

void Pad(WholeGame& game, SDL_GameControllerButton button, int times = 1) {
    for (int i = 0; i < times; ++i)
        game.PadButton(button);
}

// The keys of one device for the way through a mission's start and back to the menu.
struct DeviceKeys {
    std::function<void()> confirm;
    std::function<void()> down;
    std::function<void()> pause;
};

// From a mission's loading to the menu again with one device alone: what covers the start (the
// advert break, an advert, the description pages) is closed with confirm where it can be (the
// focus lands on each window's way out), then pause, down to Menu, confirm.
void BackToTheMenu(WholeGame& game, const DeviceKeys& keys) {
    const engine::Ref<GameMessage> message = engine::FindObjectOfType<GameMessage>();
    ASSERT_TRUE(message);
    bool described = false;
    for (int frame = 0; frame < 60 * 60; ++frame) {
        if (game.FindButton("AdvertCard/Close") || game.FindButton("MessageWindow/Close")) {
            described = described || game.FindButton("MessageWindow/Close") != nullptr;
            keys.confirm();
        } else if (described && !message->messageObject->ActiveInHierarchy()) {
            break;
        } else {
            game.Step();
        }
    }
    ASSERT_TRUE(described) << "the description was shown and closed";
    ASSERT_EQ(game.SceneName(), "city");
    keys.pause();
    ASSERT_NE(game.FindButton("PauseScreen/Menu"), nullptr) << game.DescribeScreen();
    game.Step();
    for (int i = 0; i < 4 && Focused() != "Menu"; ++i)
        keys.down();
    ASSERT_EQ(Focused(), "Menu");
    keys.confirm();
    ASSERT_TRUE(
        game.StepUntil([&] { return game.SceneName() == "menu"; }, 600, "back at the menu"));
    game.Step(2);
    EXPECT_EQ(Focused(), "Play") << "the focus starts on the menu again";
}

TEST(MenuWholeGameTest, AFirstLaunchAsksOnceStartsTheSdkOnceAndOffersTheVideos) {
    engine::LogCapture log;
    WholeGame game;
    game.Step(3);
    EXPECT_EQ(ConsentDialogs(), 1);
    EXPECT_EQ(log.Count(engine::Log::Level::Info, "advertising SDK initialised"), 0)
        << "not before the answer";
    ASSERT_TRUE(game.Tap("Question/Yes"));
    ASSERT_TRUE(game.Tap("Accepted/Close"));
    game.Step(3);
    EXPECT_EQ(ConsentDialogs(), 0);
    EXPECT_EQ(log.Count(engine::Log::Level::Info, "advertising SDK initialised"), 1);
    EXPECT_EQ(game.PrefsFile().value("GDPR_Consent_Given", 0), 1);

    engine::Button* video = game.FindButton("MainScreen/Panel/RewardVideo");
    ASSERT_NE(video, nullptr) << game.DescribeScreen();
    EXPECT_TRUE(game.StepUntil([&] { return video->IsInteractable(); }, 60 * 60,
                               "the menu's video can be watched"));
    ASSERT_TRUE(game.Tap("Upgrades"));
    engine::Button* shopVideo = game.FindButton("UpgradeShop/RewardVideo");
    ASSERT_NE(shopVideo, nullptr) << game.DescribeScreen();
    EXPECT_TRUE(shopVideo->IsInteractable());
    ASSERT_TRUE(game.Tap("UpgradeShop/Close"));

    // Watched to the end, it pays.
    const MoneyData& money = *GameData::Instance()->moneyData;
    ASSERT_EQ(money.Money(), 0);
    ASSERT_TRUE(game.Tap("MainScreen/Panel/RewardVideo"));
    EXPECT_TRUE(game.StepUntil([&] { return money.Money() == 40; }, 60 * 30,
                               "the video watched to its end pays 40"));
    ASSERT_TRUE(game.Tap("AdvertCard/Close"));
    game.Step(2);
    EXPECT_EQ(money.Money(), 40);
    EXPECT_EQ(log.Count(engine::Log::Level::Info, "advertising SDK initialised"), 1);
}

// The start-up benchmark (bench/startup.sh) times the start to the first frame: that frame
// already shows the first launch's question and takes the player's answer, by key or pointer.
TEST(MenuWholeGameTest, TheFirstFrameTakesThePlayersInput) {
    {
        WholeGame game;
        game.Step();
        ASSERT_EQ(ConsentDialogs(), 1);
        Keys(game, SDL_SCANCODE_RETURN);
        EXPECT_EQ(Focused(), "No") << "the first key shows the focus";
    }
    {
        WholeGame game;
        game.Step();
        ASSERT_TRUE(game.Tap("Question/No"));
        game.Step();
        EXPECT_EQ(game.FindButton("Question/No"), nullptr) << "answered";
        EXPECT_NE(game.FindButton("Close"), nullptr) << game.DescribeScreen();
    }
}

TEST(MenuWholeGameTest, TheMenuByKeyboardAlone) {
    TempDir folder;
    {
        WholeGame game(folder);
        game.Step(3);
        // The consent question: the first key shows where the focus is, on the answer that
        // shares the least.
        Keys(game, SDL_SCANCODE_RETURN);
        EXPECT_EQ(Focused(), "No");
        Keys(game, SDL_SCANCODE_RIGHT);
        EXPECT_EQ(Focused(), "Yes");
        Keys(game, SDL_SCANCODE_LEFT);
        Keys(game, SDL_SCANCODE_RETURN);
        game.Step();
        EXPECT_EQ(Focused(), "Close");
        Keys(game, SDL_SCANCODE_RETURN);
        game.Step();
        EXPECT_EQ(ConsentDialogs(), 0);
        EXPECT_EQ(game.PrefsFile().value("GDPR_Consent_Given", 0), -1);
        EXPECT_EQ(Focused(), "Play");
        EXPECT_NE(game.FindVisibleText("Enter: choose    Esc: quit"), nullptr)
            << game.DescribeScreen();

        // The upgrade shop, and Esc out of it back to where the focus was.
        Keys(game, SDL_SCANCODE_DOWN);
        EXPECT_EQ(Focused(), "Upgrades");
        Keys(game, SDL_SCANCODE_RETURN);
        ASSERT_NE(game.FindButton("UpgradeShop/Close"), nullptr) << game.DescribeScreen();
        EXPECT_NE(Focused(), "Upgrades") << "the focus is in the shop";
        Keys(game, SDL_SCANCODE_ESCAPE);
        EXPECT_EQ(game.FindButton("UpgradeShop/Close"), nullptr);
        game.Step();
        EXPECT_EQ(Focused(), "Upgrades");

        // Settings: the sound off, the graphics one level round, and back.
        Keys(game, SDL_SCANCODE_DOWN, 2);
        EXPECT_EQ(Focused(), "Settings");
        Keys(game, SDL_SCANCODE_RETURN);
        game.Step();
        EXPECT_EQ(Focused(), "GraphicsRight");
        Keys(game, SDL_SCANCODE_RETURN);
        EXPECT_EQ(game.PrefsFile().value("indQual", -1), 0) << "High wraps round to Low";
        Keys(game, SDL_SCANCODE_DOWN);
        EXPECT_EQ(Focused(), "SoundRight");
        EXPECT_EQ(game.Find<engine::Text>("SoundValue")->GetText(), "On");
        Keys(game, SDL_SCANCODE_RETURN);
        EXPECT_EQ(game.PrefsFile().value("sndState", ""), "Off") << "at the first press";
        EXPECT_EQ(game.Find<engine::Text>("SoundValue")->GetText(), "Off");
        EXPECT_FLOAT_EQ(engine::AudioListener::Volume(), 0.0f);
        Keys(game, SDL_SCANCODE_ESCAPE);
        game.Step();
        EXPECT_NE(game.FindButton("MainScreen/Panel/Play"), nullptr);
        EXPECT_EQ(Focused(), "Settings");

        // Into the first mission.
        Keys(game, SDL_SCANCODE_UP, 3);
        EXPECT_EQ(Focused(), "Play");
        Keys(game, SDL_SCANCODE_RETURN);
        game.Step();
        EXPECT_EQ(Focused(), "Mission1") << "the mission to play next";
        Keys(game, SDL_SCANCODE_RIGHT);
        EXPECT_EQ(Focused(), "Mission1") << "the locked ones are not reachable";
        Keys(game, SDL_SCANCODE_RETURN);
        ASSERT_TRUE(game.StepUntil([] { return GameState::instance.Get() != nullptr; }, 600,
                                   "the first mission's scene loaded"));
        EXPECT_EQ(scenes::LoadRunData().levels->CurrentLevelIndex(), 0);
        EXPECT_FLOAT_EQ(engine::AudioListener::Volume(), 0.0f) << "still muted in the mission";
        BackToTheMenu(
            game, {[&] { Keys(game, SDL_SCANCODE_RETURN); }, [&] { Keys(game, SDL_SCANCODE_DOWN); },
                   [&] { Keys(game, SDL_SCANCODE_ESCAPE); }});
    }
    // The answer and the settings were kept.
    WholeGame again(folder);
    again.Step(3);
    EXPECT_EQ(ConsentDialogs(), 0);
    EXPECT_FLOAT_EQ(engine::AudioListener::Volume(), 0.0f);
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 0);
}

TEST(MenuWholeGameTest, TheMenuByGameControllerAlone) {
    WholeGame game;
    game.Step(3);
    Pad(game, SDL_CONTROLLER_BUTTON_A);  // shows the focus
    Pad(game, SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    EXPECT_EQ(Focused(), "Yes");
    Pad(game, SDL_CONTROLLER_BUTTON_A);
    game.Step();
    ASSERT_NE(game.FindButton("Accepted/Close"), nullptr);
    Pad(game, SDL_CONTROLLER_BUTTON_B);  // back closes the answered page
    game.Step();
    ASSERT_EQ(ConsentDialogs(), 0);
    EXPECT_EQ(game.PrefsFile().value("GDPR_Consent_Given", 0), 1);
    EXPECT_EQ(Focused(), "Play");
    EXPECT_NE(game.FindVisibleText("A: choose    B: quit"), nullptr) << game.DescribeScreen();

    // The looks: down the stick to Looks, into the hub, the skin shop, and B back twice.
    game.Stick(0.0f, -1.0f);
    game.Stick(0.0f, 0.0f);
    game.Stick(0.0f, -1.0f);
    game.Stick(0.0f, 0.0f);
    EXPECT_EQ(Focused(), "Customize");
    Pad(game, SDL_CONTROLLER_BUTTON_A);
    game.Step();
    EXPECT_NE(game.FindButton("CustomizationScreen/Panel/Skins"), nullptr);
    EXPECT_EQ(Focused(), "Hats") << "the hub's middle";
    Pad(game, SDL_CONTROLLER_BUTTON_DPAD_UP);
    EXPECT_EQ(Focused(), "Skins");
    Pad(game, SDL_CONTROLLER_BUTTON_A);
    game.Step();
    EXPECT_EQ(Focused(), "Next") << "browsing the skins";
    Pad(game, SDL_CONTROLLER_BUTTON_B);
    game.Step();
    EXPECT_EQ(Focused(), "Skins");
    Pad(game, SDL_CONTROLLER_BUTTON_B);
    game.Step();
    EXPECT_EQ(Focused(), "Customize");

    // The shop and back, then a mission.
    Pad(game, SDL_CONTROLLER_BUTTON_DPAD_UP);
    Pad(game, SDL_CONTROLLER_BUTTON_A);
    EXPECT_NE(game.FindButton("UpgradeShop/Close"), nullptr);
    Pad(game, SDL_CONTROLLER_BUTTON_B);
    EXPECT_EQ(game.FindButton("UpgradeShop/Close"), nullptr);
    game.Step();
    Pad(game, SDL_CONTROLLER_BUTTON_DPAD_UP);
    EXPECT_EQ(Focused(), "Play");
    Pad(game, SDL_CONTROLLER_BUTTON_A);
    game.Step();
    Pad(game, SDL_CONTROLLER_BUTTON_A);
    ASSERT_TRUE(game.StepUntil([] { return GameState::instance.Get() != nullptr; }, 600,
                               "the first mission's scene loaded"));
    BackToTheMenu(game, {[&] { Pad(game, SDL_CONTROLLER_BUTTON_A); },
                         [&] { Pad(game, SDL_CONTROLLER_BUTTON_DPAD_DOWN); },
                         [&] { Pad(game, SDL_CONTROLLER_BUTTON_START); }});
}

// The pig's turn on the looks screens' turntable so far, in degrees about its up axis.
float TurntableYaw() {
    const auto* table =
        engine::FindObjectOfType<Quillmarsh::Menu::Customization::CustomizationCharacterRotation>();
    if (!table || !table->rotationObj) return 0.0f;
    const engine::Quaternion q = table->rotationObj->LocalRotation();
    return glm::degrees(2.0f * std::atan2(q.y, q.w));
}

// The turn buttons under the pig are held with Enter or a pad's A, as a pointer holds them: the
// pig turns while the key is down, each button its own way, and stands when it is let go.
TEST(MenuWholeGameTest, TheTurntableTurnsWhileItsButtonIsHeldByKeyOrPad) {
    struct Device {
        const char* name;
        std::function<void(WholeGame&, const char*)> move;  // one step toward a direction
        std::function<void(WholeGame&, bool)> hold;         // Submit down or up
        std::function<void(WholeGame&)> confirm;
    };
    const Device devices[] = {
        {"keyboard",
         [](WholeGame& g, const char* d) {
             const std::string dir = d;
             Keys(g, dir == "left"    ? SDL_SCANCODE_LEFT
                     : dir == "right" ? SDL_SCANCODE_RIGHT
                     : dir == "up"    ? SDL_SCANCODE_UP
                                      : SDL_SCANCODE_DOWN);
         },
         [](WholeGame& g, bool down) {
             down ? g.KeyDown(SDL_SCANCODE_RETURN) : g.KeyUp(SDL_SCANCODE_RETURN);
         },
         [](WholeGame& g) { Keys(g, SDL_SCANCODE_RETURN); }},
        {"pad",
         [](WholeGame& g, const char* d) {
             const std::string dir = d;
             Pad(g, dir == "left"    ? SDL_CONTROLLER_BUTTON_DPAD_LEFT
                    : dir == "right" ? SDL_CONTROLLER_BUTTON_DPAD_RIGHT
                    : dir == "up"    ? SDL_CONTROLLER_BUTTON_DPAD_UP
                                     : SDL_CONTROLLER_BUTTON_DPAD_DOWN);
         },
         [](WholeGame& g, bool down) {
             down ? g.PadButtonDown(SDL_CONTROLLER_BUTTON_A)
                  : g.PadButtonUp(SDL_CONTROLLER_BUTTON_A);
         },
         [](WholeGame& g) { Pad(g, SDL_CONTROLLER_BUTTON_A); }},
    };
    for (const Device& device : devices) {
        SCOPED_TRACE(device.name);
        WholeGame game;
        game.Step(3);
        game.AnswerConsent(false);
        game.Step(2);
        device.confirm(game);  // shows the focus, on Play
        ASSERT_EQ(Focused(), "Play");
        device.move(game, "down");
        device.move(game, "down");
        ASSERT_EQ(Focused(), "Customize");
        device.confirm(game);
        game.Step();
        device.move(game, "up");
        ASSERT_EQ(Focused(), "Skins");
        device.confirm(game);
        game.Step();
        ASSERT_EQ(Focused(), "Next");

        // Left along the shop's row, then on to the turn buttons under the picture.
        for (int i = 0; i < 4 && Focused() != "TurnRight"; ++i)
            device.move(game, "left");
        ASSERT_EQ(Focused(), "TurnRight") << game.DescribeScreen();
        const float before = TurntableYaw();
        device.hold(game, true);
        game.Step(30);
        const float turned = TurntableYaw();
        EXPECT_GT(turned - before, 30.0f) << "half a second at 120 degrees a second";
        device.hold(game, false);
        game.Step(2);
        const float stood = TurntableYaw();
        game.Step(20);
        EXPECT_FLOAT_EQ(TurntableYaw(), stood) << "let go: it stands";

        device.move(game, "left");
        ASSERT_EQ(Focused(), "TurnLeft");
        device.hold(game, true);
        game.Step(30);
        EXPECT_LT(TurntableYaw() - stood, -30.0f) << "the other way";
        device.hold(game, false);
        game.Step(2);

        // Back to the shop's buttons the same way.
        for (int i = 0; i < 4 && Focused() != "Previous" && Focused() != "Buy"; ++i)
            device.move(game, "right");
        EXPECT_TRUE(Focused() == "Previous" || Focused() == "Buy") << Focused();
    }
}

// The looks by keys alone, as a pointer uses them: a hat browsed to and bought, a skin tried on
// and left (it comes off with the shop), a body shape set with the arrows; all kept after a
// restart.
TEST(MenuWholeGameTest, TheLooksByKeyboardAlone) {
    namespace Looks = Quillmarsh::Menu::Customization;
    const auto hatsOn = [] {
        std::vector<std::string> shown;
        const auto* shop = engine::FindObjectOfType<Looks::CustomizationHatController>();
        for (const auto& hat :
             shop->dressTransform->GetSceneObject().FindChild("Husks")->Children())
            if (hat->ActiveInHierarchy()) shown.push_back(hat->Name());
        return shown;
    };
    // The pig's skin, read from the shop's model (found while the shop is open).
    engine::Ref<engine::SkinnedMeshRenderer> body;
    const auto skinOn = [&] {
        const auto material = body->GetSharedMaterial();
        return material && material->GetMainTexture() ? material->GetMainTexture()->Name() : "";
    };
    TempDir folder;
    int money = 0;
    int eyeSize = -1;
    {
        WholeGame game(folder);
        game.Step();
        game.AnswerConsent(false);
        // Coins to spend: the bot wins the first missions through the menu.
        ASSERT_TRUE(game.WinByBot({0, 1, 2}));
        money = GameData::Instance()->moneyData->Money();
        ASSERT_GE(money, 100) << "enough for the cap";
        game.Step(2);

        Keys(game, SDL_SCANCODE_RETURN);  // shows the focus, on Play
        ASSERT_EQ(Focused(), "Play");
        Keys(game, SDL_SCANCODE_DOWN, 2);
        ASSERT_EQ(Focused(), "Customize");
        Keys(game, SDL_SCANCODE_RETURN);
        game.Step();
        ASSERT_EQ(Focused(), "Hats");
        Keys(game, SDL_SCANCODE_RETURN);
        game.Step();
        ASSERT_EQ(Focused(), "Next");
        Keys(game, SDL_SCANCODE_RETURN);
        EXPECT_EQ(hatsOn(), std::vector<std::string>{"Cap"});
        EXPECT_NE(game.FindVisibleText(engine::Localization::Get("shopForSale")), nullptr)
            << game.DescribeScreen();
        Keys(game, SDL_SCANCODE_DOWN);
        ASSERT_EQ(Focused(), "Buy");
        Keys(game, SDL_SCANCODE_RETURN);
        EXPECT_EQ(GameData::Instance()->moneyData->Money(), money - 100);
        EXPECT_EQ(game.SavedRecord("CustomizationSaveData").value("tuskCurrentIndex", -1), 1);
        game.Step();
        EXPECT_NE(Focused(), "(none)") << "the focus goes on when the buy button goes";
        Keys(game, SDL_SCANCODE_ESCAPE);
        game.Step();
        ASSERT_EQ(Focused(), "Hats");

        // A skin tried on and left in the shop.
        Keys(game, SDL_SCANCODE_UP);
        ASSERT_EQ(Focused(), "Skins");
        Keys(game, SDL_SCANCODE_RETURN);
        game.Step();
        ASSERT_EQ(Focused(), "Next");
        body = engine::FindObjectOfType<Looks::CustomizationSkinController>()
                   ->playerModelTransform->GetSceneObject()
                   .GetComponent<engine::SkinnedMeshRenderer>();
        ASSERT_TRUE(body);
        const std::string own = skinOn();
        Keys(game, SDL_SCANCODE_RETURN);
        EXPECT_NE(skinOn(), own) << "the next skin is tried on";
        Keys(game, SDL_SCANCODE_ESCAPE);
        game.Step();
        EXPECT_EQ(skinOn(), own) << "and comes off with the shop";
        ASSERT_EQ(Focused(), "Skins");

        // The eyes three steps bigger, by the arrows along the slider.
        Keys(game, SDL_SCANCODE_DOWN, 2);
        ASSERT_EQ(Focused(), "Body");
        Keys(game, SDL_SCANCODE_RETURN);
        game.Step();
        ASSERT_EQ(Focused(), "EyesSlider");
        auto* eyes = game.Find<engine::Slider>("EyesSlider");
        ASSERT_NE(eyes, nullptr);
        const float before = eyes->Value();
        Keys(game, SDL_SCANCODE_RIGHT, 3);
        EXPECT_FLOAT_EQ(eyes->Value(), before + 30.0f);
        eyeSize = static_cast<int>(eyes->Value());
        Keys(game, SDL_SCANCODE_DOWN);
        EXPECT_EQ(Focused(), "EyesDistanceSlider");
        Keys(game, SDL_SCANCODE_ESCAPE);
        game.Step();
        Keys(game, SDL_SCANCODE_ESCAPE);
        game.Step();
        EXPECT_EQ(Focused(), "Customize");
        money = GameData::Instance()->moneyData->Money();
    }
    WholeGame again(folder);
    again.Step(3);
    EXPECT_EQ(GameData::Instance()->moneyData->Money(), money);
    const nlohmann::ordered_json looks = again.SavedRecord("CustomizationSaveData");
    EXPECT_EQ(looks.value("tuskCurrentIndex", -1), 1);
    EXPECT_EQ(looks.value("skinCurrentIndex", -1), 0);
    EXPECT_EQ(looks["phenotype"]["fields"].value("eyeSize", -1), eyeSize);
    ASSERT_TRUE(again.Tap("Customize"));
    ASSERT_TRUE(again.Tap("Hats"));
    EXPECT_EQ(hatsOn(), std::vector<std::string>{"Cap"}) << "worn after the restart";
}

// A save file damaged between two sessions: the first menu of the next run says, in its message
// window, what the game did about it (the last good copy restored, or a new game when that copy
// is damaged too), once; the window goes by keys, a pad or a pointer.
TEST(MenuWholeGameTest, TheFirstMenuTellsOnceWhatTheLoadOfADamagedSaveDid) {
    struct Case {
        const char* name;
        bool copyDamaged;
        const char* notice;
        std::function<void(WholeGame&)> dismiss;
    };
    const Case cases[] = {
        {"restored, OK by Enter", false, "saveRestoredFromCopy",
         [](WholeGame& g) { Keys(g, SDL_SCANCODE_RETURN, 2); }},  // the first shows the focus
        {"restored, closed by a pad's B", false, "saveRestoredFromCopy",
         [](WholeGame& g) { Pad(g, SDL_CONTROLLER_BUTTON_B); }},
        {"afresh, closed by Esc", true, "saveStartedAfresh",
         [](WholeGame& g) { Keys(g, SDL_SCANCODE_ESCAPE); }},
        {"afresh, OK clicked", true, "saveStartedAfresh",
         [](WholeGame& g) { g.Click(g.FindButton("MessageWindow/Close")->GetSceneObject()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir folder;
        const std::string save = folder / "Vantry_game.dat";
        int coins = 0;
        {
            WholeGame game(folder);
            game.Step(3);
            game.AnswerConsent(false);
            ASSERT_TRUE(game.Tap("FreePrize/Take"));
            ASSERT_TRUE(game.Tap("PrizeWindow/Close"));
            game.Quit();
            coins = game.SavedRecord("MoneySaveData").value("gold", 0);
            ASSERT_GT(coins, 0);
        }
        // A bit flipped on the disk between the sessions, in the file and maybe its copy.
        for (const std::string& file : {save, save + ".last-good"}) {
            if (file != save && !c.copyDamaged) continue;
            std::string bytes = ReadFile(file).value();
            bytes[bytes.size() / 2] ^= 0x20;
            WriteFile(file, bytes);
        }
        const std::string notice = engine::Localization::Get(c.notice);
        {
            ExpectErrorLog damaged("is damaged");
            std::optional<ExpectErrorLog> afresh;
            if (c.copyDamaged) afresh.emplace("starting a new game");
            WholeGame again(folder);
            again.Step(3);
            ASSERT_NE(again.FindVisibleText(notice), nullptr) << again.DescribeScreen();
            EXPECT_EQ(GameData::Instance()->moneyData->Money(), c.copyDamaged ? 0 : coins);
            c.dismiss(again);
            again.Step(2);
            EXPECT_EQ(again.FindVisibleText(notice), nullptr) << again.DescribeScreen();
            // The menu is the player's again, by keys too.
            Keys(again, SDL_SCANCODE_DOWN);
            Keys(again, SDL_SCANCODE_UP);
            EXPECT_EQ(Focused(), "Play");
            if (&c != &cases[0]) continue;
            // Not again when the menu comes back after a mission.
            Keys(again, SDL_SCANCODE_RETURN);
            again.Step();
            Keys(again, SDL_SCANCODE_RETURN);
            ASSERT_TRUE(again.StepUntil([] { return GameState::instance.Get() != nullptr; }, 600,
                                        "the first mission's scene loaded"));
            BackToTheMenu(again, {[&] { Keys(again, SDL_SCANCODE_RETURN); },
                                  [&] { Keys(again, SDL_SCANCODE_DOWN); },
                                  [&] { Keys(again, SDL_SCANCODE_ESCAPE); }});
            again.Step(10);
            EXPECT_EQ(again.FindVisibleText(notice), nullptr) << again.DescribeScreen();
        }
        // Nor in the next run: the restored progress was saved as it quit.
        WholeGame third(folder);
        third.Step(3);
        EXPECT_EQ(third.FindVisibleText(notice), nullptr) << third.DescribeScreen();
    }
}

// The settings file lost as well as the save: the consent question comes first, alone, and the
// save's notice after it is answered; each window takes its own press of the back key.
TEST(MenuWholeGameTest, WithTheSettingsLostTooTheConsentQuestionComesBeforeTheSaveNotice) {
    TempDir folder;
    {
        WholeGame game(folder);
        game.Step(3);
        game.AnswerConsent(false);
        ASSERT_TRUE(game.Tap("FreePrize/Take"));
        ASSERT_TRUE(game.Tap("PrizeWindow/Close"));
        game.Quit();
    }
    const std::string save = folder / "Vantry_game.dat";
    std::string bytes = ReadFile(save).value();
    bytes[bytes.size() / 2] ^= 0x20;
    WriteFile(save, bytes);
    ASSERT_TRUE(std::filesystem::remove(folder / "prefs.json"));

    ExpectErrorLog damaged("is damaged");
    const std::string notice = engine::Localization::Get("saveRestoredFromCopy");
    WholeGame game(folder);
    game.Step(3);
    ASSERT_EQ(ConsentDialogs(), 1);
    EXPECT_EQ(game.FindVisibleText(notice), nullptr) << "not under the question";
    game.Step(60);
    EXPECT_EQ(game.FindVisibleText(notice), nullptr) << "not while the question waits";
    // By keys: the first shows the focus, No, then the answered page closed with Esc.
    Keys(game, SDL_SCANCODE_RETURN, 2);
    game.Step();
    ASSERT_NE(game.FindButton("Declined/Close"), nullptr) << game.DescribeScreen();
    EXPECT_EQ(game.FindVisibleText(notice), nullptr);
    Keys(game, SDL_SCANCODE_ESCAPE);
    ASSERT_TRUE(game.StepUntil([&] { return game.FindVisibleText(notice) != nullptr; }, 30,
                               "the notice once the question is answered"));
    EXPECT_EQ(ConsentDialogs(), 0);
    EXPECT_EQ(game.PrefsFile().value("GDPR_Consent_Given", 0), -1);
    Keys(game, SDL_SCANCODE_ESCAPE);
    game.Step(2);
    EXPECT_EQ(game.FindVisibleText(notice), nullptr) << game.DescribeScreen();
    EXPECT_EQ(game.FindButton("QuitWindow/Window/Confirm"), nullptr) << "one press, one window";
    game.Step(30);
    EXPECT_EQ(game.FindVisibleText(notice), nullptr) << "told once";
    EXPECT_EQ(ConsentDialogs(), 0);
}

// An advert closes with Esc or a pad's B once it may be closed, as a phone's back key closes
// it; before that the key does nothing, and it never reaches the menu behind (no quit question).
TEST(MenuWholeGameTest, TheBackKeyClosesAnAdvertOnceItMayClose) {
    struct Device {
        const char* name;
        std::function<void(WholeGame&)> back;
    };
    const Device devices[] = {
        {"keyboard", [](WholeGame& g) { Keys(g, SDL_SCANCODE_ESCAPE); }},
        {"pad", [](WholeGame& g) { Pad(g, SDL_CONTROLLER_BUTTON_B); }},
    };
    for (const Device& device : devices) {
        SCOPED_TRACE(device.name);
        WholeGame game;
        game.Step(3);
        game.AnswerConsent(false);
        engine::Button* video = game.FindButton("MainScreen/Panel/RewardVideo");
        ASSERT_NE(video, nullptr);
        ASSERT_TRUE(game.StepUntil([&] { return video->IsInteractable(); }, 60 * 60,
                                   "the menu's video can be watched"));
        ASSERT_TRUE(game.Tap("MainScreen/Panel/RewardVideo"));
        ASSERT_TRUE(game.StepUntil([&] { return game.FindVisibleText("Reward in") != nullptr; },
                                   60 * 10, "the video plays"));
        device.back(game);
        game.Step(2);
        EXPECT_NE(game.FindVisibleText("Reward in"), nullptr) << "not before it may close";
        ASSERT_TRUE(game.StepUntil([&] { return game.FindVisibleText("Reward earned") != nullptr; },
                                   60 * 30, "the video played to its end"));
        ASSERT_NE(game.FindButton("AdvertCard/Close"), nullptr);
        device.back(game);
        game.Step(2);
        EXPECT_EQ(game.FindButton("AdvertCard/Close"), nullptr) << game.DescribeScreen();
        EXPECT_EQ(game.FindButton("QuitWindow/Window/Confirm"), nullptr) << "nothing else";
        EXPECT_EQ(GameData::Instance()->moneyData->Money(), 40) << "watched to the end, it paid";
    }
}

// While a question or a window is up over a screen, the screen's line of key hints under it is
// hidden (its "Esc: quit" would not hold: Esc answers the question); the window's own line says
// what the keys do there, and once it is closed (by one press of Esc) the screen's line is back.
TEST(MenuWholeGameTest, UnderAQuestionNoHintPromisesWhatItsKeysDoNot) {
    WholeGame game;
    const auto shown = [&](WholeGame& g, const char* path) { return g.Find<engine::Text>(path); };
    game.Step(3);
    ASSERT_EQ(ConsentDialogs(), 1);
    EXPECT_EQ(shown(game, "MainScreen/Panel/Hint"), nullptr) << game.DescribeScreen();
    game.AnswerConsent(false);  // by touch, which has no hints
    Keys(game, SDL_SCANCODE_LSHIFT);
    ASSERT_NE(shown(game, "MainScreen/Panel/Hint"), nullptr) << game.DescribeScreen();
    // Clicks keep the keyboard's hints.
    const auto click = [&](const char* button) {
        engine::Button* b = game.FindButton(button);
        ASSERT_NE(b, nullptr) << button << "\n" << game.DescribeScreen();
        game.Click(b->GetSceneObject());
    };

    struct Window {
        const char* name;
        std::function<void()> open;
        const char* screenHint;  // the hint line of the screen under the window
        const char* windowHint;
        const char* closeButton;  // shown while the window is up
    };
    const Window windows[] = {
        {"the quit question", [&] { Keys(game, SDL_SCANCODE_ESCAPE); }, "MainScreen/Panel/Hint",
         "QuitWindow/Window/Hint", "QuitWindow/Window/Cancel"},
        {"the prize", [&] { click("FreePrize/Take"); }, "MainScreen/Panel/Hint", "PrizeWindow/Hint",
         "PrizeWindow/Close"},
        {"the clear-data question",
         [&] {
             click("Settings");
             click("ClearData");
         },
         "SettingsScreen/Panel/Hint", "ClearDataWindow/Window/Hint",
         "ClearDataWindow/Window/Cancel"},
    };
    for (const Window& w : windows) {
        SCOPED_TRACE(w.name);
        w.open();
        game.Step();
        ASSERT_NE(game.FindButton(w.closeButton), nullptr) << game.DescribeScreen();
        EXPECT_EQ(shown(game, w.screenHint), nullptr) << game.DescribeScreen();
        engine::Text* own = shown(game, w.windowHint);
        ASSERT_NE(own, nullptr) << game.DescribeScreen();
        EXPECT_EQ(own->GetText(), "Arrow keys: move    Enter: choose    Esc: back");
        EXPECT_EQ(game.FindVisibleText("Esc: quit"), nullptr);
        Keys(game, SDL_SCANCODE_ESCAPE);
        game.Step();
        EXPECT_EQ(game.FindButton(w.closeButton), nullptr) << game.DescribeScreen();
        EXPECT_NE(shown(game, w.screenHint), nullptr) << game.DescribeScreen();
        EXPECT_FALSE(game.Engine().QuitRequested());
    }
    EXPECT_EQ(game.FindButton("QuitWindow/Window/Cancel"), nullptr) << "one Esc, one close";
    EXPECT_TRUE(game.SaveFile().has_value()) << "the data were kept";
}

// A window turned upright (a phone, a narrow browser window): the main screen's buttons grow to
// fill it, the prize and the video under the column, the missions four across; the keys walk it
// as before, and turned back wide it is as it was.
TEST(MenuWholeGameTest, AnUprightWindowGetsTheMenuArrangedToFillIt) {
    WholeGame game;
    game.Step(3);
    game.AnswerConsent(false);
    Keys(game, SDL_SCANCODE_LSHIFT);
    const auto rectOf = [&](const char* path) {
        engine::Button* b = game.FindButton(path);
        EXPECT_NE(b, nullptr) << path << "\n" << game.DescribeScreen();
        return b ? engine::RectTransform::Require(b->GetSceneObject()).ScreenRect()
                 : engine::Rect{};
    };
    const engine::Rect wide = rectOf("Play");

    // The window's new shape, as the platform reports a resize.
    const engine::Vector2 upright{720.0f, 1280.0f};
    engine::UiSystem::Get().SetScreenSize(upright);
    game.Step();
    const char* main[] = {"Play", "Upgrades", "Customize",  "Settings",
                          "Quit", "Take",     "RewardVideo"};
    std::vector<engine::Rect> rects;
    for (const char* name : main) {
        const engine::Rect r = rectOf(name);
        EXPECT_TRUE(r.x >= 0.0f && r.y >= 0.0f && r.x + r.width <= upright.x &&
                    r.y + r.height <= upright.y)
            << name << " off screen";
        for (const engine::Rect& o : rects) {
            EXPECT_TRUE(r.x + r.width <= o.x || o.x + o.width <= r.x || r.y + r.height <= o.y ||
                        o.y + o.height <= r.y)
                << name << " covers another";
        }
        rects.push_back(r);
    }
    const engine::Rect play = rectOf("Play");
    EXPECT_GT(play.width, 0.45f * upright.x) << "the column is as wide as half the screen";
    EXPECT_GT(play.y + play.height - rectOf("Take").y, 0.5f * upright.y)
        << "the main screen fills more than half the height";

    // By keys: down the column and on to the prize under it (the video beside it).
    Keys(game, SDL_SCANCODE_DOWN);  // shows the focus
    EXPECT_EQ(Focused(), "Play");
    Keys(game, SDL_SCANCODE_DOWN, 5);
    EXPECT_EQ(Focused(), "Take") << "under Quit";
    Keys(game, SDL_SCANCODE_UP, 5);
    Keys(game, SDL_SCANCODE_RETURN);
    game.Step();
    ASSERT_EQ(Focused(), "Mission1");
    const engine::Rect first = rectOf("Mission1");
    const engine::Rect fifth = rectOf("Mission5");
    EXPECT_FLOAT_EQ(fifth.x, first.x) << "four across: the fifth under the first";
    EXPECT_LT(fifth.y, first.y);
    EXPECT_GT(first.width, 0.15f * upright.x) << "twice as large as the wide layout would be";
    Keys(game, SDL_SCANCODE_ESCAPE);
    game.Step();

    engine::UiSystem::Get().SetScreenSize({1280.0f, 720.0f});
    game.Step();
    const engine::Rect back = rectOf("Play");
    EXPECT_FLOAT_EQ(back.x, wide.x);
    EXPECT_FLOAT_EQ(back.y, wide.y);
    EXPECT_FLOAT_EQ(back.width, wide.width);
}

TEST(MenuWholeGameTest, QuitAsksAndEndsTheRunWithTheSaveWritten) {
    TempDir folder;
    WholeGame game(folder);
    game.Step(3);
    game.AnswerConsent(false);
    ASSERT_TRUE(game.Tap("FreePrize/Take"));  // something to save
    ASSERT_TRUE(game.Tap("PrizeWindow/Close"));

    // Esc on the main screen asks; the safe answer is where the focus starts.
    Keys(game, SDL_SCANCODE_ESCAPE);
    ASSERT_NE(game.FindButton("QuitWindow/Window/Confirm"), nullptr) << game.DescribeScreen();
    game.Step();
    EXPECT_EQ(Focused(), "Cancel") << "Esc brought the focus into view";
    Keys(game, SDL_SCANCODE_RETURN);
    EXPECT_EQ(game.FindButton("QuitWindow/Window/Confirm"), nullptr);
    EXPECT_FALSE(game.Engine().QuitRequested());

    // By pointer: the Quit button, then Quit.
    ASSERT_TRUE(game.Tap("MainScreen/Panel/Quit"));
    ASSERT_TRUE(game.Tap("QuitWindow/Window/Confirm"));
    EXPECT_TRUE(game.Engine().QuitRequested());
    EXPECT_GT(game.SavedRecord("MoneySaveData").value("gold", 0), 0);
}

TEST(MenuWholeGameTest, ClearingAllDataLeavesAFreshWorkingGame) {
    TempDir folder;
    {
        WholeGame game(folder);
        game.Step(3);
        game.AnswerConsent(true);
        ASSERT_TRUE(game.Tap("FreePrize/Take"));
        ASSERT_TRUE(game.Tap("PrizeWindow/Close"));
        ASSERT_TRUE(game.Tap("Settings"));
        ASSERT_TRUE(game.Tap("SoundRight"));
        ASSERT_EQ(game.PrefsFile().value("sndState", ""), "Off");
        game.Quit();
    }
    WholeGame game(folder);
    game.Step(3);
    ASSERT_GT(game.SavedRecord("MoneySaveData").value("gold", 0), 0);
    ASSERT_EQ(ConsentDialogs(), 0);
    ASSERT_TRUE(game.Tap("Settings"));
    ASSERT_TRUE(game.Tap("ClearData"));
    ASSERT_TRUE(game.Tap("ClearDataWindow/Window/Cancel"));  // kept
    EXPECT_TRUE(game.SaveFile().has_value());
    ASSERT_TRUE(game.Tap("ClearData"));
    ASSERT_TRUE(game.Tap("ClearDataWindow/Window/Confirm"));
    EXPECT_FALSE(game.SaveFile().has_value());
    EXPECT_EQ(game.PrefsFile().value("sndState", ""), "");
    EXPECT_FLOAT_EQ(engine::AudioListener::Volume(), 1.0f);

    // The menu again, as on a first launch: asked for consent, nothing owned, mission 1 only.
    ASSERT_TRUE(game.StepUntil([] { return ConsentDialogs() == 1; }, 120, "consent asked again"));
    game.AnswerConsent(false);
    EXPECT_NE(game.FindVisibleText("0"), nullptr);
    ASSERT_TRUE(game.Tap("Play"));
    engine::Button* second = game.FindButton("Mission2");
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(second->IsInteractable());
    ASSERT_TRUE(game.Tap("Mission1"));
    ASSERT_TRUE(game.StepUntil([] { return GameState::instance.Get() != nullptr; }, 600,
                               "the fresh game's first mission loaded"));
    game.Quit();
    EXPECT_EQ(game.SavedRecord("MoneySaveData").value("gold", -1), 0);
}

// The stored sound and quality hold in every kind of start, not only at the menu.
TEST(MenuWholeGameTest, TheStoredSettingsHoldInAStartStraightIntoAMissionOrAScene) {
    TempDir folder;
    {
        WholeGame game(folder);
        game.Step(3);
        game.AnswerConsent(false);
        ASSERT_TRUE(game.Tap("Settings"));
        ASSERT_TRUE(game.Tap("GraphicsLeft"));  // High to Medium
        ASSERT_TRUE(game.Tap("SoundRight"));    // On to Off
    }
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--mission", "1"}, {"--scene", "lookaround"}}) {
        SCOPED_TRACE(args[0]);
        // A new process starts loud, at the default level (the harness starts it so).
        WholeGame game(folder, args);
        game.Step(2);
        EXPECT_NE(game.SceneName(), "menu");
        EXPECT_FLOAT_EQ(engine::AudioListener::Volume(), 0.0f);
        EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 1);
    }
}

}  // namespace
}  // namespace vantry::test
