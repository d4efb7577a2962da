// The menu's ways out and its settings: Quit behind a question, clearing every saved thing, the
// links out of the game, the consent question again, and how the mission list shows each
// mission's state; and that every screen keeps its buttons on screen at any window shape.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "MenuTest.h"
#include "ad/GDPRConsent.h"
#include "ad/GDPRConsentSettingsButton.h"
#include "ad/ShareRefs.h"
#include "data/GameData.h"
#include "data/MoneyData.h"
#include "data/SaveData.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Browser.h"
#include "engine/platform/BuildInfo.h"
#include "engine/platform/Localization.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/QualitySettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/DeviceHint.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/levels/Level.h"
#include "game/levels/LevelData.h"
#include "menu/BackButtonNavigationElement.h"
#include "menu/ConfirmWindow.h"
#include "menu/FreePrizeManager.h"
#include "menu/LevelButtonState.h"
#include "menu/NavigationController.h"
#include "menu/UpgradeController.h"
#include "menu/UpgradeData.h"
#include "menu/customization/CustomizationHatController.h"
#include "menu/customization/CustomizationSkinController.h"
#include "support/ScriptedAdSdk.h"
#include "support/Translations.h"
#include "utils/GraphicSettingsController.h"
#include "utils/SoundSettings.h"

namespace vantry::test {
namespace {

class MenuScreensTest : public MenuTest {
protected:
    MenuScreensTest() {
        engine::Browser::SetOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    ~MenuScreensTest() override {
        engine::Browser::ResetOpener();
        engine::AudioListener::SetVolume(1.0f);
        engine::QualitySettings::ResetForTests();
    }
    LevelData& Missions() { return *GameData::Instance()->levelData; }

    // Every screen and question of the menu, each opened as its button would.
    struct Shown {
        const char* name;
        std::function<void()> open;
    };
    std::vector<Shown> Screens() {
        return {
            {"main", [&] { menu.mainScreen->Open(); }},
            {"missions", [&] { menu.missionsScreen->Open(); }},
            {"settings", [&] { menu.settingsScreen->Open(); }},
            {"looks", [&] { menu.customizationScreen->Open(); }},
            {"skins", [&] { menu.skinsScreen->Open(); }},
            {"hats", [&] { menu.hatsScreen->Open(); }},
            {"a skin for sale",
             [&] {
                 Money().SetMoney(10000);
                 menu.skinsScreen->Open();
                 menu.looks.skinShop->rightButtonChangeSkin->onClick.Invoke();
             }},
            {"a hat for sale",
             [&] {
                 Money().SetMoney(10000);
                 menu.hatsScreen->Open();
                 menu.looks.hatShop->rightButtonChangeDress->onClick.Invoke();
             }},
            {"body", [&] { menu.bodyScreen->Open(); }},
            {"controls", [&] { menu.controlsScreen->Open(); }},
            {"quit",
             [&] {
                 menu.mainScreen->Open();
                 menu.quitWindow->Open();
             }},
            {"clear data",
             [&] {
                 menu.settingsScreen->Open();
                 menu.clearDataWindow->Open();
             }},
            {"upgrade shop",
             [&] {
                 menu.mainScreen->Open();
                 menu.upgradesButton->onClick.Invoke();
             }},
            {"prize",
             [&] {
                 menu.mainScreen->Open();
                 menu.freePrize->rewardObject->SetActive(true);
             }},
        };
    }
    // Closes what Screens() opened over the screens.
    void CloseOverlays() {
        if (menu.quitWindow) menu.quitWindow->Close();
        menu.clearDataWindow->Close();
        if (menu.upgrades->upgradeGameobject->ActiveSelf())
            menu.upgrades->closeButton->onClick.Invoke();
        menu.freePrize->rewardObject->SetActive(false);
    }

    std::vector<std::string> opened;
};

TEST_F(MenuScreensTest, QuitAsksFirstAndTheBackKeyAsksToo) {
    Build();
    StepFrames(1);
    ASSERT_TRUE(menu.quitButton) << "a desktop build can quit";
    Click(*menu.quitButton);
    ASSERT_TRUE(menu.quitWindow->IsOpen());
    EXPECT_FALSE(GetEngine().QuitRequested());
    Click(*menu.settingsButton);  // under the question's shade: not reached
    EXPECT_FALSE(menu.settingsScreen->IsOpen());
    Click(*menu.quitWindow->cancelButton);
    EXPECT_FALSE(menu.quitWindow->IsOpen());
    EXPECT_TRUE(menu.mainScreen->IsOpen());

    // Esc on the main screen asks; Esc again keeps playing.
    PressBack();
    EXPECT_TRUE(menu.quitWindow->IsOpen());
    PressBack();
    EXPECT_FALSE(menu.quitWindow->IsOpen());
    EXPECT_FALSE(GetEngine().QuitRequested());
    // Esc elsewhere goes back a screen, not to the question.
    Click(*menu.settingsButton);
    PressBack();
    EXPECT_TRUE(menu.mainScreen->IsOpen());
    EXPECT_FALSE(menu.quitWindow->IsOpen());

    const int savesBefore = Saves();
    PressBack();
    Click(*menu.quitWindow->confirmButton);
    EXPECT_TRUE(GetEngine().QuitRequested());
    EXPECT_EQ(Saves(), savesBefore + 1) << "the save is written on the way out";
}

TEST_F(MenuScreensTest, ClearingTheDataAsksThenStartsAFreshGameWithDefaultSettings) {
    RegisterMenu();
    Money().SetMoney(500);
    Missions()[1]->opened = true;
    Missions()[0]->completed = true;
    GameData::Instance()->saveData->Save();
    ASSERT_TRUE(std::filesystem::exists(SaveData::FilePath()));
    engine::Prefs::SetString(SoundSettings::kStateKey, "Off");
    engine::Prefs::SetInt(GraphicSettingsController::kQualityKey, 0);
    engine::Prefs::SetInt("GDPR_Consent_Given", 1);
    engine::AudioListener::SetVolume(0.0f);
    engine::QualitySettings::SetQualityLevel(0);

    Click(*menu.settingsButton);
    Click(*menu.clearDataButton);
    ASSERT_TRUE(menu.clearDataWindow->IsOpen());
    PressBack();  // the back key keeps the data
    EXPECT_FALSE(menu.clearDataWindow->IsOpen());
    EXPECT_TRUE(menu.settingsScreen->IsOpen());
    EXPECT_EQ(Money().Money(), 500);

    Click(*menu.clearDataButton);
    Click(*menu.clearDataWindow->confirmButton);
    EXPECT_FALSE(std::filesystem::exists(SaveData::FilePath()));
    for (const char* key : {"sndState", "indQual", "GDPR_Consent_Given"})
        EXPECT_FALSE(engine::Prefs::HasKey(key)) << key;
    EXPECT_FLOAT_EQ(engine::AudioListener::Volume(), 1.0f);
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), engine::QualitySettings::kDefaultLevel);
    // A fresh menu, built from the new game's state.
    ASSERT_TRUE(StepUntil([&] { return menu.mainScreen && menu.mainScreen->IsOpen(); }, 30));
    StepFrames(1);
    EXPECT_EQ(Money().Money(), 0);
    EXPECT_EQ(menu.sound->textCurrentState->GetText(), "On");
    Click(*menu.playButton);
    StepFrames(1);
    EXPECT_TRUE(menu.missionButtons.at(0)->IsInteractable());
    EXPECT_FALSE(menu.missionButtons.at(1)->IsInteractable());
    EXPECT_EQ(menu.missionButtons.at(0)->GetComponent<LevelButtonState>()->Shown(),
              LevelButtonState::State::Open);
}

// With the mobile network running, clearing the data takes the consent answer along, so the
// fresh menu asks again, as a first launch does.
TEST_F(MenuScreensTest, AfterClearingTheDataTheConsentQuestionComesBack) {
    auto& sdk = GetEngine().ReplaceSystem<engine::AdSdk, ScriptedAdSdk>();
    engine::Prefs::SetInt("GDPR_Consent_Given", 1);
    GetEngine().Scenes().Register("menu", [this](engine::Scene& s) {
        menu = scenes::BuildMenuScene(s);  // the mobile network, as the game builds it
    });
    ASSERT_TRUE(GetEngine().Scenes().LoadSceneNow("menu"));
    StepFrames(2);
    ASSERT_EQ(sdk.initializations.size(), 1u);
    EXPECT_TRUE(engine::FindObjectsOfType<GDPRConsent>().empty());

    Click(*menu.settingsButton);
    Click(*menu.clearDataButton);
    Click(*menu.clearDataWindow->confirmButton);
    ASSERT_TRUE(StepUntil([&] { return !engine::FindObjectsOfType<GDPRConsent>().empty(); }, 30));
    GDPRConsent& dialog = *engine::FindObjectsOfType<GDPRConsent>().front();
    Click(*dialog.noMainPageButton);
    EXPECT_EQ(engine::Prefs::GetInt("GDPR_Consent_Given", 0), -1);
    ASSERT_EQ(sdk.initializations.size(), 2u);
    EXPECT_FALSE(sdk.initializations[1].consent);
}

TEST_F(MenuScreensTest, TheSettingsReachTheConsentThePrivacyPolicyAndTheLinksOut) {
    GetEngine().ReplaceSystem<engine::AdSdk, ScriptedAdSdk>();
    Build();
    StepFrames(1);
    Click(*menu.settingsButton);
    Click(*menu.consentButton);
    StepFrames(1);
    EXPECT_EQ(engine::FindObjectsOfType<GDPRConsentSettingsButton>().size(), 1u);
    for (auto* d : engine::FindObjectsOfType<GDPRConsentSettingsButton>())
        engine::Destroy(d->GetSceneObject());
    StepFrames(1);

    Click(*menu.privacyPolicyButton);
    for (const auto& link : menu.linkButtons)
        Click(*link);
    // The share addresses themselves are ShareRefs' (tested with it); here, that each button
    // opens its own.
    auto* share = engine::FindObjectOfType<ShareRefs>();
    ASSERT_NE(share, nullptr);
    EXPECT_EQ(opened, (std::vector<std::string>{
                          ScriptedAdSdk::kPrivacyPolicy,
                          std::string(ShareRefs::ANDROID_URL_CONSTANT_PART) + "org.vantry.game",
                          share->GetTwitterURL(),
                          share->GetFacebookURL(),
                          share->GetVkURL(),
                          "https://www.vantry.org/",
                      }));
}

// The links follow the store build: the Amazon build has no phone-store rating, a web portal's
// page no way out at all; the consent and the privacy policy stay in every build.
TEST_F(MenuScreensTest, TheLinksOutFollowTheStoreBuild) {
    using Variant = engine::BuildInfo::Variant;
    const struct {
        Variant variant;
        bool rate, share;
    } cases[] = {
        {Variant::Phone, true, true},
        {Variant::AmazonStore, false, true},
        {Variant::WebPortal, false, false},
    };
    const Variant built = engine::BuildInfo::BuildVariant();
    for (const auto& c : cases) {
        SCOPED_TRACE(engine::BuildInfo::VariantName(c.variant));
        engine::BuildInfo::SetBuildVariant(c.variant);
        RegisterMenu();
        Click(*menu.settingsButton);
        StepFrames(1);
        EXPECT_EQ(menu.linkButtons.at(0)->GetSceneObject().ActiveInHierarchy(), c.rate);
        for (std::size_t i = 1; i < menu.linkButtons.size(); ++i)
            EXPECT_EQ(menu.linkButtons[i]->GetSceneObject().ActiveInHierarchy(), c.share) << i;
        EXPECT_TRUE(menu.consentButton->GetSceneObject().ActiveInHierarchy());
        EXPECT_TRUE(menu.privacyPolicyButton->GetSceneObject().ActiveInHierarchy());
    }
    engine::BuildInfo::SetBuildVariant(built);
}

TEST_F(MenuScreensTest, MissionButtonsShowLockedOpenAndWonByMoreThanColour) {
    Build();
    Missions()[0]->completed = true;
    Missions()[1]->opened = true;
    Missions()[1]->completed = true;
    Missions()[2]->opened = true;
    Missions()[4]->opened = true;  // open too, but after the next one to play
    StepFrames(1);
    Click(*menu.playButton);
    StepFrames(1);
    using State = LevelButtonState::State;
    const struct {
        int mission;
        State state;
        bool lock, tick;
        const char* word;
        bool next;
    } cases[] = {
        {0, State::Completed, false, true, "", false},
        {1, State::Completed, false, true, "", false},
        {2, State::Open, false, false, "", true},
        {3, State::Locked, true, false, "Locked", false},
        {4, State::Open, false, false, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mission);
        engine::Button& button = *menu.missionButtons.at(c.mission);
        auto& state = *button.GetComponent<LevelButtonState>();
        EXPECT_EQ(state.Shown(), c.state);
        EXPECT_EQ(state.lockIcon->ActiveInHierarchy(), c.lock);
        EXPECT_EQ(state.tick->ActiveInHierarchy(), c.tick);
        EXPECT_EQ(state.stateText->GetText(), c.word);
        EXPECT_EQ(button.defaultFocus, c.next);
        EXPECT_EQ(button.IsInteractable(), c.state != State::Locked);
    }
    // The three states differ in colour as well.
    const auto face = [&](int i) {
        return menu.missionButtons.at(i)->GetComponent<LevelButtonState>()->face->color;
    };
    EXPECT_NE(face(0), face(2));
    EXPECT_NE(face(2), face(3));
    EXPECT_NE(face(0), face(3));
}

// The help line of each screen names the keys of the device in use, and goes for touch.
TEST_F(MenuScreensTest, TheHintLineNamesTheKeysOfTheDeviceInUse) {
    Build();
    StepFrames(1);
    const auto hint = [&](const engine::Ref<engine::SceneObject>& panel) {
        return panel->FindChild("Hint")->GetComponent<engine::Text>();
    };
    engine::Text& main = *hint(menu.mainScreen->element);
    EXPECT_EQ(main.GetText(), "Arrow keys: move    Enter: choose    Esc: quit");
    Click(*menu.settingsButton);
    engine::Text& settings = *hint(menu.settingsScreen->element);
    EXPECT_EQ(settings.GetText(), "Arrow keys: move    Enter: choose    Esc: back");
    InputService().UseDevice(engine::InputDevice::Gamepad);
    EXPECT_EQ(settings.GetText(), "D-pad or stick: move    A: choose    B: back");
    InputService().UseDevice(engine::InputDevice::Touch);
    EXPECT_FALSE(settings.IsActiveAndEnabled());
    InputService().UseDevice(engine::InputDevice::KeyboardMouse);
    EXPECT_TRUE(settings.IsActiveAndEnabled());
    engine::Localization::SetLanguage("ru");
    EXPECT_EQ(settings.GetText(), "Стрелки: выбор    Enter: нажать    Esc: назад");
    // A screen that was hidden meanwhile is written afresh when it shows again.
    InputService().UseDevice(engine::InputDevice::Gamepad);
    PressBack();
    ASSERT_TRUE(menu.mainScreen->IsOpen());
    EXPECT_EQ(main.GetText(), "Крестовина или стик: выбор    A: нажать    B: выход");
}

// Every text of the menu comes from the language tables: built in English and in Russian, no
// text with letters reads the same in both, but for names.
TEST_F(MenuScreensTest, EveryMenuTextIsTheLanguages) {
    const auto texts = [&](const char* language) {
        engine::Localization::SetLanguage(language);
        RegisterMenu();  // built anew in that language
        return TextsByPath();
    };
    const std::map<std::string, std::string> en = texts("en");
    const std::map<std::string, std::string> ru = texts("ru");
    // Names, and the close mark.
    EXPECT_GT(ExpectTranslated(en, ru, {"VANTRY", "Twitter", "Facebook", "VK", "OK", "X"}), 20);
}

// Every screen and question at several window shapes: each shown button lies wholly on screen
// and none covers another.
TEST_F(MenuScreensTest, EveryScreensButtonsStayOnScreenAtAnyWindowShape) {
    Build();
    StepFrames(1);
    // From 4:3 to 21:9, and upright (a phone, a narrow browser window).
    const engine::Vector2 shapes[] = {{1920, 1080}, {1280, 720},  {800, 600},
                                      {1024, 768},  {2560, 1080}, {640, 480},
                                      {720, 1280},  {1080, 2400}, {600, 800}};
    engine::UiSystem& ui = engine::UiSystem::Get();
    for (const engine::Vector2& shape : shapes) {
        ui.SetScreenSize(shape);
        for (const Shown& screen : Screens()) {
            SCOPED_TRACE(testing::Message() << screen.name << " at " << shape.x << "x" << shape.y);
            screen.open();
            StepFrames(1);
            ui.UpdateLayout();
            std::vector<std::pair<std::string, engine::Rect>> shown;
            // What a question or an overlay covers is not on show: a pointer there meets
            // something of another screen first.
            auto covered = [&](engine::SceneObject& o, engine::SceneObject& screenPart) {
                const engine::Vector2 centre =
                    engine::RectTransform::Require(o).ScreenRect().Center();
                const engine::Graphic* top = ui.Raycast(centre);
                return top && !top->GetTransform().IsChildOf(screenPart.GetTransform());
            };
            for (engine::Button* b : engine::FindObjectsOfType<engine::Button>()) {
                if (!b->IsActiveAndEnabled()) continue;
                if (covered(b->GetSceneObject(), b->GetSceneObject())) continue;
                shown.emplace_back(
                    b->GetSceneObject().Name(),
                    engine::RectTransform::Require(b->GetSceneObject()).ScreenRect());
            }
            EXPECT_FALSE(shown.empty());
            // The line naming the keys is read, so no button may sit on it either.
            for (engine::DeviceHint* hint : engine::FindObjectsOfType<engine::DeviceHint>()) {
                const auto* line = hint->GetComponent<engine::Text>();
                if (!hint->IsActiveAndEnabled() || !line || line->GetText().empty()) continue;
                engine::SceneObject& o = hint->GetSceneObject();
                if (covered(o, *o.Parent())) continue;
                shown.emplace_back("the hint line", engine::RectTransform::Require(o).ScreenRect());
            }
            for (std::size_t i = 0; i < shown.size(); ++i) {
                const engine::Rect& r = shown[i].second;
                EXPECT_TRUE(r.x >= -0.5f && r.y >= -0.5f && r.x + r.width <= shape.x + 0.5f &&
                            r.y + r.height <= shape.y + 0.5f)
                    << shown[i].first << " at " << r.x << "," << r.y << " " << r.width << "x"
                    << r.height;
                for (std::size_t j = i + 1; j < shown.size(); ++j) {
                    const engine::Rect& o = shown[j].second;
                    const bool apart = r.x + r.width <= o.x + 0.5f || o.x + o.width <= r.x + 0.5f ||
                                       r.y + r.height <= o.y + 0.5f || o.y + o.height <= r.y + 0.5f;
                    EXPECT_TRUE(apart) << shown[i].first << " covers " << shown[j].first;
                }
            }
            CloseOverlays();
        }
    }
}

// Keys and a pad press what a pointer can: from where the focus lands on a screen, the arrows
// lead to every widget a pointer could press there (a slider keeps the moves along it).
TEST_F(MenuScreensTest, TheArrowsReachEveryWidgetAPointerCouldPressOnEveryScreen) {
    Build();
    StepFrames(1);
    engine::UiSystem& ui = engine::UiSystem::Get();
    engine::FocusNavigator& focus = ui.Focus();
    constexpr engine::MoveDirection kDirections[] = {
        engine::MoveDirection::Left, engine::MoveDirection::Right, engine::MoveDirection::Up,
        engine::MoveDirection::Down};
    for (const Shown& screen : Screens()) {
        SCOPED_TRACE(screen.name);
        screen.open();
        StepFrames(1);
        ui.UpdateLayout();
        if (!focus.Focused() || !focus.IsFocusable(*focus.Focused()))
            focus.Move(engine::MoveDirection::Up);  // lands without moving
        engine::Selectable* landed = focus.Focused();
        ASSERT_NE(landed, nullptr);
        std::set<engine::Selectable*> reached{landed};
        std::vector<engine::Selectable*> next{landed};
        while (!next.empty()) {
            engine::Selectable* from = next.back();
            next.pop_back();
            const auto* slider = dynamic_cast<const engine::Slider*>(from);
            const bool sideways =
                slider && (slider->direction == engine::SliderDirection::LeftToRight ||
                           slider->direction == engine::SliderDirection::RightToLeft);
            for (engine::MoveDirection d : kDirections) {
                const bool horizontal =
                    d == engine::MoveDirection::Left || d == engine::MoveDirection::Right;
                if (slider && horizontal == sideways) continue;
                engine::Selectable* to = focus.Neighbour(*from, d);
                if (to && reached.insert(to).second) next.push_back(to);
            }
        }
        for (engine::Selectable* s : focus.Focusables()) {
            EXPECT_TRUE(reached.contains(s))
                << s->GetSceneObject().Name() << " is not reached from "
                << landed->GetSceneObject().Name();
        }
        // Every widget a pointer could press there takes the focus.
        for (engine::Selectable* s : engine::FindObjectsOfType<engine::Selectable>()) {
            if (s->IsActiveAndEnabled() && engine::EventSystem::Current().IsReachable(*s)) {
                EXPECT_TRUE(focus.IsFocusable(*s)) << s->GetSceneObject().Name();
            }
        }
        CloseOverlays();
    }
}

}  // namespace
}  // namespace vantry::test
