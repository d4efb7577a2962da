/*
 * Plays the consent question through engine frames and taps, and compares the stored preference,
 * the SDK's list of initializations and the dialog objects found in the scene. The network looks
 * at the stored answer when the first frame after Build() starts it, so a test that wants an
 * answer in place writes it before that frame. A stored 1 reads as accepted and -1 as declined;
 * the other values tried here count as no answer. Loops over cases destroy both advert singletons
 * and step a frame before they build again.
 */
#include "AdsTest.h"
#include "ad/GDPRConsent.h"
#include "ad/GDPRConsentSettingsButton.h"
#include "ad/OpenGDPRSettings.h"
#include "engine/core/Engine.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/ButtonShortcut.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "scenes/ad/ConsentTemplates.h"

namespace vantry::test {
namespace {

using State = MobileAdNetwork::GDPRConsentState;

class ConsentTest : public AdsTest {
protected:
    // Searches again on each call, so a null result is how a test sees that the dialog has closed.
    GDPRConsent* Dialog() { return engine::FindObjectOfType<GDPRConsent>(); }
    std::vector<GDPRConsentSettingsButton*> SettingsDialogs() {
        return engine::FindObjectsOfType<GDPRConsentSettingsButton>();
    }
    // The settings menu's consent button, on a canvas of its own.
    engine::Button& SettingsButton() {
        // The opener gets its template and button only after it has been added, so the scope stays
        // open until both fields are filled in.
        engine::BuildScope build;
        engine::SceneObject& canvas = ActiveScene().CreateObject("Settings");
        engine::RectTransform::Require(canvas);
        canvas.AddComponent<engine::Canvas>();
        engine::SceneObject& o = canvas.CreateChild("Consent");
        engine::RectTransform::Require(o).PlaceAt({0.5f, 0.5f}, {0.0f, 0.0f}, {200.0f, 80.0f});
        o.AddComponent<engine::Image>();
        auto& button = o.AddComponent<engine::Button>();
        // The opener sits on the canvas and not on the button, so it has to be told which button
        // to listen to.
        auto& open = canvas.AddComponent<OpenGDPRSettings>();
        open.GDPRConsentWindowWithRestartWindow =
            GetEngine().Templates().Find(scenes::kConsentSettingsWindowTemplate);
        open.openGDPRSettingsButton = &button;
        return button;
    }
};

// With no stored answer the dialog must come up on its question page and nothing else may happen.
// The key is tested with HasKey because reading it with a default of 0 could not tell a missing
// key from a stored 0.
TEST_F(ConsentTest, TheFirstStartAsksAndLeavesTheSdkAloneUntilAnswered) {
    Build();
    StepFrames(3);
    GDPRConsent* dialog = Dialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->mainContent->ActiveInHierarchy());
    EXPECT_FALSE(dialog->yesWindow->ActiveInHierarchy());
    EXPECT_EQ(dialog->mobileAdNetwork, MobileAdNetwork::Instance());
    EXPECT_TRUE(sdk->initializations.empty());
    EXPECT_FALSE(engine::Prefs::HasKey(kConsentKey));
}

// Accepting stores 1 and declining stores -1, and either answer starts the SDK once, with the
// consent flag to match. Declining therefore still starts the adverts; it only changes the flag
// they start with.
TEST_F(ConsentTest, AnAnswerIsStoredAndStartsTheSdkAtOnceThenItsPageClosesTheDialog) {
    const struct {
        bool accept;
        int stored;
    } cases[] = {{true, 1}, {false, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.accept ? "accept" : "decline");
        engine::Prefs::DeleteAll();
        sdk->initializations.clear();
        Build();
        StepFrames(1);
        GDPRConsent* dialog = Dialog();
        ASSERT_NE(dialog, nullptr);
        // The size is asserted before the first element is read, since indexing an empty vector is
        // undefined.
        ASSERT_EQ(GDPRConsentPages::Showing().size(), 1u) << "found without a scene walk";
        EXPECT_EQ(GDPRConsentPages::Showing()[0].Get(), dialog);
        Click(c.accept ? *dialog->yesMainPageButton : *dialog->noMainPageButton);

        // No frame is stepped after the tap: the preference, the SDK start and the page change
        // must all have happened inside the click itself.
        EXPECT_EQ(engine::Prefs::GetInt(kConsentKey, 0), c.stored);
        ASSERT_EQ(sdk->initializations.size(), 1u);
        const ScriptedAdSdk::Initialization& init = sdk->initializations[0];
        EXPECT_EQ(init.consent, c.accept);
        EXPECT_EQ(init.appKey, scenes::LoadAdNetworkConfig().androidAppKey);
        EXPECT_FALSE(init.appKey.empty());
        EXPECT_EQ(init.types, engine::AdType::Interstitial | engine::AdType::RewardedVideo);
        // The cast turns the network into the interface pointer that the SDK holds, so both sides
        // of the comparison have the same type.
        EXPECT_EQ(sdk->Listener(), static_cast<engine::IRewardedVideoListener*>(&Network()));
        // The answer page shows, the question is gone and the panel moved down.
        engine::SceneObject& page = c.accept ? *dialog->yesWindow : *dialog->noWindow;
        EXPECT_TRUE(page.ActiveInHierarchy());
        EXPECT_FALSE(dialog->mainContent->ActiveSelf());
        EXPECT_EQ(dialog->contentTransform->AnchoredPosition(), engine::Vector2(0.0f, -125.0f));

        StepFrames(1);
        Click(c.accept ? *dialog->yesPageCloseButton : *dialog->noPageCloseButton);
        StepFrames(1);
        EXPECT_EQ(Dialog(), nullptr);
        EXPECT_TRUE(GDPRConsentPages::Showing().empty());
        // Still one: closing the answer page must not start the SDK a second time.
        EXPECT_EQ(sdk->initializations.size(), 1u);
        // Next case: a fresh start.
        engine::Destroy(Network().GetSceneObject());
        engine::Destroy(AdController::Instance()->GetSceneObject());
        StepFrames(1);
    }
}

// Having a key is not enough, its value must be a known answer: 1 and -1 start the SDK silently,
// while 7 and an explicitly stored 0 bring the question back and hold the SDK until it is
// answered.
TEST_F(ConsentTest, AStoredAnswerStartsTheSdkWithoutAskingAndAnythingElseAsksAgain) {
    const struct {
        int stored;
        bool asks;
        bool consent;
    } cases[] = {{1, false, true}, {-1, false, false}, {7, true, false}, {0, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        engine::Prefs::SetInt(kConsentKey, c.stored);
        sdk->initializations.clear();
        Build();
        StepFrames(1);
        EXPECT_EQ(Dialog() != nullptr, c.asks);
        if (c.asks) {
            EXPECT_TRUE(sdk->initializations.empty());
            EXPECT_EQ(Network().GDPRConsent(), State::Undetermined);
            // Nobody answers this dialog, so it is removed by hand; the next case's null check
            // then concerns only its own dialog.
            engine::Destroy(Dialog()->GetSceneObject());
        } else {
            ASSERT_EQ(sdk->initializations.size(), 1u);
            EXPECT_EQ(sdk->initializations[0].consent, c.consent);
        }
        engine::Destroy(Network().GetSceneObject());
        engine::Destroy(AdController::Instance()->GetSceneObject());
        StepFrames(1);
    }
}

// Undetermined is a state to read, not one to store. Setting it neither creates the key, nor
// deletes it, nor replaces what is there, even a 7 that itself reads as undetermined.
TEST_F(ConsentTest, WritingUndeterminedLeavesTheStoredValueAsItWas) {
    Build();
    StepFrames(1);
    // Makes the first check start from a missing key, so that a write of any value would show up
    // in HasKey.
    engine::Prefs::DeleteKey(kConsentKey);
    Network().SetGDPRConsent(State::Undetermined);
    EXPECT_FALSE(engine::Prefs::HasKey(kConsentKey));
    for (int stored : {1, -1, 7}) {
        engine::Prefs::SetInt(kConsentKey, stored);
        Network().SetGDPRConsent(State::Undetermined);
        EXPECT_EQ(engine::Prefs::GetInt(kConsentKey, 0), stored);
    }
    Network().SetGDPRConsent(State::Accepted);
    EXPECT_EQ(Network().GDPRConsent(), State::Accepted);
    Network().SetGDPRConsent(State::Declined);
    EXPECT_EQ(engine::Prefs::GetInt(kConsentKey, 0), -1);
    EXPECT_EQ(Network().GDPRConsent(), State::Declined);
    // Written through: a fresh read of the settings file sees it.
    engine::Prefs::Reload();
    EXPECT_EQ(engine::Prefs::GetInt(kConsentKey, 0), -1);
}

// Reading the policy is not an answer. The opened list must hold exactly the SDK's policy address,
// and the same dialog object must still show its question with nothing stored and nothing started.
TEST_F(ConsentTest, LearnMoreOpensThePrivacyPolicyAndChangesNothing) {
    Build();
    StepFrames(1);
    GDPRConsent* dialog = Dialog();
    ASSERT_NE(dialog, nullptr);
    Click(*dialog->learnMoreButton);
    StepFrames(1);
    EXPECT_EQ(opened, std::vector<std::string>{ScriptedAdSdk::kPrivacyPolicy});
    EXPECT_EQ(Dialog(), dialog);
    EXPECT_TRUE(dialog->mainContent->ActiveInHierarchy());
    EXPECT_FALSE(engine::Prefs::HasKey(kConsentKey));
    EXPECT_TRUE(sdk->initializations.empty());
}

// Follows one player from accepted to declined and back. The SDK starts once per answer: entry 0
// comes from the stored 1, entry 1 from declining in the settings, entry 2 from accepting again.
TEST_F(ConsentTest, TheSettingsDialogChangesTheAnswerAndStartsTheSdkAgain) {
    engine::Prefs::SetInt(kConsentKey, 1);
    Build();
    engine::Button& open = SettingsButton();
    StepFrames(1);
    ASSERT_EQ(sdk->initializations.size(), 1u);

    Click(open);
    ASSERT_EQ(SettingsDialogs().size(), 1u);
    // This reference is good only until the final notice is closed, which destroys the dialog; the
    // second round looks the new dialog up again.
    GDPRConsentSettingsButton& dialog = *SettingsDialogs()[0];
    EXPECT_EQ(dialog.mobileAdNetwork, MobileAdNetwork::Instance());
    StepFrames(1);
    Click(*dialog.noMainPageButton);
    EXPECT_EQ(engine::Prefs::GetInt(kConsentKey, 0), -1);
    ASSERT_EQ(sdk->initializations.size(), 2u);
    EXPECT_FALSE(sdk->initializations[1].consent);

    // Closing the answer page shows the final notice; only that one closes the dialog.
    StepFrames(1);
    Click(*dialog.noPageCloseButton);
    StepFrames(1);
    EXPECT_FALSE(dialog.noWindow->ActiveSelf());
    EXPECT_TRUE(dialog.lastWindow->ActiveInHierarchy());
    // The panel keeps its lowered position from the answer page to the final notice; it does not
    // jump back.
    EXPECT_EQ(dialog.contentTransform->AnchoredPosition(), engine::Vector2(0.0f, -125.0f));
    Click(*dialog.closeLastWindow);
    StepFrames(1);
    EXPECT_TRUE(SettingsDialogs().empty());

    // And back again: accepting from the settings stores 1 and starts with consent.
    Click(open);
    StepFrames(1);
    ASSERT_EQ(SettingsDialogs().size(), 1u);
    Click(*SettingsDialogs()[0]->yesMainPageButton);
    EXPECT_EQ(engine::Prefs::GetInt(kConsentKey, 0), 1);
    ASSERT_EQ(sdk->initializations.size(), 3u);
    EXPECT_TRUE(sdk->initializations[2].consent);
}

// The settings button also answers to the Cancel key, through a shortcut. With the question open
// that key press must not arrive, so the listener added here stays at zero.
TEST_F(ConsentTest, WhileTheQuestionIsUpNothingUnderItTakesAKey) {
    engine::Button& settings = SettingsButton();
    int presses = 0;
    settings.onClick.AddListener([&] { ++presses; });
    settings.GetSceneObject().AddComponent<engine::ButtonShortcut>().buttons = {"Cancel"};
    auto& keys = InputService().AddSource<engine::ScriptedInput>();
    Build();
    StepFrames(3);
    ASSERT_NE(Dialog(), nullptr);
    keys.Press("Cancel");
    StepFrames(1);
    EXPECT_EQ(presses, 0);
    EXPECT_TRUE(InputService().GameButtonsHeldBack());
}

// Opening is not limited to one dialog at a time: two clicks give two dialogs. Neither starts the
// SDK, so the single start is the one from the stored -1.
TEST_F(ConsentTest, EachClickOfTheSettingsButtonOpensOneMoreDialog) {
    engine::Prefs::SetInt(kConsentKey, -1);
    Build();
    engine::Button& open = SettingsButton();
    StepFrames(1);
    // Invoked directly because a tap reaches the button only when nothing lies over it, and the
    // first dialog may cover it for the second click.
    open.onClick.Invoke();
    open.onClick.Invoke();
    StepFrames(1);
    const std::vector<GDPRConsentSettingsButton*> dialogs = SettingsDialogs();
    ASSERT_EQ(dialogs.size(), 2u);
    EXPECT_EQ(sdk->initializations.size(), 1u);
    // In the order they opened, the last one on top.
    const std::vector<engine::Ref<GDPRConsentPages>> showing = GDPRConsentPages::Showing();
    ASSERT_EQ(showing.size(), 2u);
    EXPECT_EQ(showing[0].Get(), dialogs[0]);
    EXPECT_EQ(showing[1].Get(), dialogs[1]);
}

}  // namespace
}  // namespace vantry::test
