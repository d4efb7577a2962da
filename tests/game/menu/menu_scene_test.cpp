/*
 * Drives the whole menu through the engine and checks which screen is open, what the shop and the
 * ad facade do, and how a mission starts and ends. Tests that need only the menu use Build or
 * RegisterMenu and reach its parts through the fixture's menu handles; those that run the game's
 * own scenes register the catalogue and look objects up by type. Each then acts with clicks or the
 * back key, steps frames so components react, and reads the result. Prefs, ad SDK replacements and
 * scene registrations come before the menu exists, because it takes them up while starting.
 */
#include <string>

#include "MenuTest.h"
#include "ad/AdController.h"
#include "ad/GDPRConsent.h"
#include "ad/MobileAdNetwork.h"
#include "ad/RewardVideoButton.h"
#include "data/GameData.h"
#include "data/MoneyData.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/PauseState.h"
#include "game/levels/Level.h"
#include "game/levels/LevelController.h"
#include "game/levels/LevelData.h"
#include "game/levels/SceneLoader.h"
#include "menu/BackButtonNavigationElement.h"
#include "menu/FreePrizeManager.h"
#include "menu/NavigationController.h"
#include "menu/NavigationElement.h"
#include "menu/UpgradeController.h"
#include "menu/UpgradeElement.h"
#include "scenes/SceneCatalog.h"
#include "support/ScriptedAdSdk.h"
#include "utils/SoundSettings.h"
#include "world/Player.h"

namespace vantry::test {
namespace {

using Names = std::vector<std::string>;

class MenuSceneTest : public MenuTest {
protected:
    // The volume is static engine state, and the stored-settings test leaves it at 0, which would
    // carry over into later tests.
    ~MenuSceneTest() override { engine::AudioListener::SetVolume(1.0f); }
    // Goes through the GameData singleton, so call it only once a menu has been built or loaded.
    LevelData& Missions() { return *GameData::Instance()->levelData; }
    // A stand-in mission scene.
    void RegisterCity() {
        // The name must be the one the mission loader asks for, since the test waits for an active
        // scene called city. CityRoot is there to prove that this builder ran.
        GetEngine().Scenes().Register("city", [](engine::Scene& s) { s.CreateObject("CityRoot"); });
    }
};

TEST_F(MenuSceneTest, TheGameOpensOnTheMenuWhichBootsTheGameData) {
    scenes::RegisterAll(GetEngine());
    EXPECT_EQ(scenes::StartSceneName(), "menu");
    ASSERT_TRUE(GetEngine().Scenes().LoadSceneNow("menu"));
    StepFrames(1);
    ASSERT_TRUE(GameData::Instance());
    EXPECT_TRUE(GameData::Instance()->levelData);
    auto* navigation = engine::FindObjectOfType<NavigationController>();
    ASSERT_NE(navigation, nullptr);
    EXPECT_TRUE(navigation->startElement->IsOpen());
    EXPECT_EQ(Stack(), Names{"MainScreen"});
}

// A first start: one facade on the mobile network, one consent question, the SDK started once
// when it is answered, and the rewarded videos offered in the menu and its shop.
TEST_F(MenuSceneTest, AFirstStartAsksForConsentOnceStartsTheSdkOnceAndOffersVideos) {
    auto& sdk = GetEngine().ReplaceSystem<engine::AdSdk, ScriptedAdSdk>();
    scenes::RegisterAll(GetEngine());
    ASSERT_TRUE(GetEngine().Scenes().LoadSceneNow("menu"));
    StepFrames(3);
    EXPECT_EQ(engine::FindObjectsOfType<AdController>(true).size(), 1u);
    EXPECT_EQ(engine::FindObjectsOfType<MobileAdNetwork>(true).size(), 1u);
    ASSERT_TRUE(AdController::Instance());
    // Compares addresses: the facade must hold the very network object that the singleton returns,
    // not a second one.
    EXPECT_EQ(AdController::Instance()->ad.Get(), MobileAdNetwork::Instance().Get());
    const std::vector<GDPRConsent*> dialogs = engine::FindObjectsOfType<GDPRConsent>();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_TRUE(sdk.initializations.empty()) << "not before the answer";

    Click(*dialogs[0]->yesMainPageButton);
    // The yes button only leads to a second page; the dialog goes, and the SDK start is checked,
    // after that page is closed too.
    Click(*dialogs[0]->yesPageCloseButton);
    StepFrames(2);
    EXPECT_TRUE(engine::FindObjectsOfType<GDPRConsent>().empty());
    ASSERT_EQ(sdk.initializations.size(), 1u);
    EXPECT_TRUE(sdk.initializations[0].consent);

    auto* menuVideo = ActiveScene().Find("RewardVideo", true);
    ASSERT_NE(menuVideo, nullptr);
    EXPECT_TRUE(menuVideo->ActiveInHierarchy());
    auto* shop = engine::FindObjectOfType<UpgradeController>();
    EXPECT_TRUE(shop->reward->GetSceneObject().ActiveSelf());
    // Being shown and being pressable are separate: the offer is visible from the start, but stays
    // unpressable until a video is loaded.
    EXPECT_FALSE(menuVideo->GetComponent<engine::Button>()->IsInteractable()) << "none loaded";
    sdk.rewardedLoaded = true;
    // Nothing tells the button about the new flag; it has to notice within one frame.
    StepFrames(1);
    EXPECT_TRUE(menuVideo->GetComponent<engine::Button>()->IsInteractable());

    // Back from a mission the same facade goes on: no second question, no second start.
    GetEngine().Scenes().LoadScene("menu");
    ASSERT_TRUE(StepUntil([&] { return engine::FindObjectOfType<NavigationController>(); }, 10));
    StepFrames(2);
    EXPECT_EQ(engine::FindObjectsOfType<AdController>(true).size(), 1u);
    EXPECT_TRUE(engine::FindObjectsOfType<GDPRConsent>().empty());
    // The list keeps growing over the SDK's life, so a size of 1 still means the second menu added
    // no start.
    EXPECT_EQ(sdk.initializations.size(), 1u);
}

TEST_F(MenuSceneTest, OneMissionButtonPerMissionPressableExactlyWhenOpened) {
    Build();
    Missions()[2]->opened = true;  // as a save file would have it
    StepFrames(1);
    ASSERT_EQ(menu.missionButtons.size(), static_cast<std::size_t>(Missions().Count()));
    // With four or more missions the loop meets a locked one on either side of the opened index 2.
    ASSERT_GT(Missions().Count(), 3);
    for (int i = 0; i < Missions().Count(); ++i) {
        engine::Button& button = *menu.missionButtons[i];
        // Mission 0 is open without being set here, so indices 0 to 3 give true, false, true,
        // false.
        EXPECT_EQ(button.IsInteractable(), i == 0 || i == 2) << "mission " << i;
        EXPECT_EQ(button.GetComponent<engine::Image>()->color, engine::Color::White());
        // Labels count from 1 while indices count from 0: mission 2 reads "3".
        EXPECT_EQ(button.GetComponentInChildren<engine::Text>(true)->GetText(),
                  std::to_string(i + 1));
    }
}

TEST_F(MenuSceneTest, AMissionButtonStartsItsMissionThroughTheLoader) {
    RegisterCity();
    Build();
    Missions()[2]->opened = true;
    StepFrames(1);
    Click(*menu.playButton);
    EXPECT_TRUE(menu.missionsScreen->IsOpen());
    EXPECT_EQ(Stack(), (Names{"MainScreen", "MissionsScreen"}));

    Click(*menu.missionButtons[3]);  // locked
    // The loading panel is the first visible sign of a load, so its staying hidden shows the press
    // on the locked mission did nothing.
    EXPECT_FALSE(menu.sceneLoader->loading->ActiveSelf());

    Click(*menu.missionButtons[2]);
    // The choice is stored at the press, before the scene changes, so the city can read it.
    EXPECT_EQ(Missions().CurrentLevelIndex(), 2);
    EXPECT_TRUE(menu.sceneLoader->loading->ActiveSelf());
    ASSERT_TRUE(StepUntil([&] { return ActiveScene().Name() == "city"; }, 10));
    EXPECT_NE(engine::FindObject("CityRoot"), nullptr);
    EXPECT_TRUE(GameData::Instance()) << "the game's data goes along";
}

TEST_F(MenuSceneTest, BackButtonsAndTheBackKeyReturnScreenByScreen) {
    Build();
    StepFrames(1);
    Click(*menu.playButton);
    PressBack();
    EXPECT_TRUE(menu.mainScreen->IsOpen());
    EXPECT_FALSE(menu.missionsScreen->IsOpen());

    Click(*menu.customizeButton);
    Click(*menu.skinsButton);
    EXPECT_TRUE(menu.skinsScreen->IsOpen());
    EXPECT_FALSE(menu.customizationScreen->IsOpen());
    // The stack runs from the bottom up and keeps closed screens: the customization screen is no
    // longer open but waits there for the way back.
    EXPECT_EQ(Stack(), (Names{"MainScreen", "CustomizationScreen", "SkinsScreen"}));
    EXPECT_TRUE(menu.looks.stage->IsOpen()) << "a looks screen shows the menu's pig";
    PressBack();
    EXPECT_TRUE(menu.customizationScreen->IsOpen());
    Click(*menu.hatsButton);
    Click(*menu.hatsScreen->backButton);
    EXPECT_TRUE(menu.customizationScreen->IsOpen());
    Click(*menu.customizationScreen->backButton);
    EXPECT_TRUE(menu.mainScreen->IsOpen());
    EXPECT_EQ(Stack(), Names{"MainScreen"});

    Click(*menu.settingsButton);
    EXPECT_TRUE(menu.settingsScreen->IsOpen());
    PressBack();
    EXPECT_TRUE(menu.mainScreen->IsOpen());
    PressBack();  // nothing below the main screen
    EXPECT_TRUE(menu.mainScreen->IsOpen());
    // In a build that can quit, this press brings up the quit window, which is no stack entry, so
    // the main screen remains the only one.
    EXPECT_EQ(Stack(), Names{"MainScreen"});
}

TEST_F(MenuSceneTest, TheBackKeyClosesTheUpgradeShopAndThePrizeWindowFirst) {
    Build();
    StepFrames(1);
    Click(*menu.upgradesButton);
    EXPECT_TRUE(menu.upgrades->upgradeGameobject->ActiveSelf());
    // The shop stops game time while open, so closing it by the back key must also restore the
    // scale to 1, as checked below.
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.0f);
    PressBack();
    EXPECT_FALSE(menu.upgrades->upgradeGameobject->ActiveSelf());
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_TRUE(menu.mainScreen->IsOpen());

    Click(*menu.freePrize->getRewardButton);  // ready: no prize taken yet
    ASSERT_TRUE(menu.freePrize->rewardObject->ActiveSelf());
    PressBack();
    EXPECT_FALSE(menu.freePrize->rewardObject->ActiveSelf());
    EXPECT_TRUE(menu.mainScreen->IsOpen());
}

TEST_F(MenuSceneTest, EveryLoadOfTheMenuStartsAtTheMainScreen) {
    RegisterMenu();
    Click(*menu.settingsButton);
    EXPECT_EQ(Stack(), (Names{"MainScreen", "SettingsScreen"}));
    GetEngine().Scenes().LoadScene("menu");
    // The handle is watched across a change of scene, so it is tested before it is used.
    ASSERT_TRUE(StepUntil([&] { return menu.mainScreen && menu.mainScreen->IsOpen(); }, 10));
    EXPECT_EQ(Stack(), Names{"MainScreen"});
    EXPECT_FALSE(menu.settingsScreen->IsOpen());
}

TEST_F(MenuSceneTest, TheStoredSettingsApplyWhenTheMenuStarts) {
    engine::Prefs::SetString("sndState", "Off");
    Build();
    StepFrames(1);
    // Read before the settings screen is opened: the stored state must apply without a visit
    // there.
    EXPECT_FLOAT_EQ(engine::AudioListener::Volume(), 0.0f);
    Click(*menu.settingsButton);
    EXPECT_EQ(menu.sound->textCurrentState->GetText(), "Off");
}

TEST_F(MenuSceneTest, TheMenuBuiltAloneTakesTheMobileNetworkAndOffersVideos) {
    // -1 is the stored answer "no", so this also shows that videos are offered without consent.
    engine::Prefs::SetInt("GDPR_Consent_Given", -1);
    GetEngine().ReplaceSystem<engine::AdSdk, ScriptedAdSdk>();
    Build(false);
    StepFrames(1);
    ASSERT_TRUE(AdController::Instance());
    EXPECT_EQ(AdController::Instance()->ad.Get(), MobileAdNetwork::Instance().Get());
    EXPECT_TRUE(menu.rewardButton->GetSceneObject().ActiveSelf());
    EXPECT_TRUE(menu.upgrades->reward->GetSceneObject().ActiveSelf());
}

// The whole way round, as the game runs it: a level bought in the menu's shop, a mission of the
// city started from the menu, and the pause screen's way back.
TEST_F(MenuSceneTest, ALevelBoughtInTheMenuGoesIntoTheCityAndThePauseScreenLeadsBack) {
    // A returning player: consent answered, so no dialog covers the menu.
    engine::Prefs::SetInt("GDPR_Consent_Given", 1);
    scenes::RegisterAll(GetEngine());
    ASSERT_TRUE(GetEngine().Scenes().LoadSceneNow(scenes::StartSceneName()));
    StepFrames(1);
    // Exactly the price of the first life level, so the balance of 0 below proves a single
    // purchase.
    Money().SetMoney(100);
    auto* shop = engine::FindObjectOfType<UpgradeController>();
    ASSERT_NE(shop, nullptr);
    Click(*shop->openButton);
    auto* life = shop->upgradesElementList.at(0)->GetComponent<UpgradeElement>();
    ASSERT_EQ(life->element->Name(), "lifeUpgradeName");
    Click(*life->buyButton);
    Click(*shop->closeButton);
    EXPECT_EQ(Money().Money(), 0);

    auto* missions = engine::FindObjectOfType<LevelController>();
    ASSERT_NE(missions, nullptr);
    Click(*missions->playButton);
    Click(*missions->startLevelButtons.at(0));
    ASSERT_TRUE(StepUntil([&] { return ActiveScene().Name() == "city"; }, 30));
    StepFrames(1);
    auto* hero = engine::FindObjectOfType<Player>();
    ASSERT_NE(hero, nullptr);
    // The shop went with the menu scene, so the bought level can reach the player only through
    // data that outlives it.
    EXPECT_FLOAT_EQ(hero->MaxHealth(), 22.0f);

    auto* pause = engine::FindObjectOfType<PauseState>();
    ASSERT_NE(pause, nullptr);
    // Invokes the handlers directly, so this part does not depend on where the pause buttons lie
    // on screen.
    pause->openPauseMenuButton->onClick.Invoke();
    pause->menuButton->onClick.Invoke();
    ASSERT_TRUE(StepUntil([&] { return ActiveScene().Name() == "menu"; }, 30));
    StepFrames(1);
    // The time scale is shared by all scenes; left at 0 by a pause, it would hold the menu still.
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_EQ(Stack(), Names{"MainScreen"});
    // Looked up afresh, because the earlier missions pointer belongs to the menu that was
    // unloaded.
    EXPECT_EQ(
        engine::FindObjectOfType<LevelController>()->startLevelButtons.at(0)->IsInteractable(),
        true);
}

}  // namespace
}  // namespace vantry::test
