/*
 * Checks how a web build decides when the game stops for an advert. The surrounding page sends
 * options, game events and a resume message by object name, and the manager answers by counting
 * and by freezing time and sound together. Event breaks and timed breaks share one counter, and a
 * break comes when an event brings it to a multiple of the frequency. Options must arrive first,
 * and play time must pass the advert-free interval before events count, so most tests send options
 * and then step time.
 */
#include <cctype>
#include <string>

#include "ad/PennyloftAdManager.h"
#include "engine/ads/HostPage.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/BuildInfo.h"
#include "engine/platform/Log.h"
#include "scenes/SceneCatalog.h"
#include "scenes/ad/AdRig.h"
#include "support/EngineFixture.h"

namespace vantry::test {
namespace {

// The web page around a web build, scripted: it talks to the manager only through the host
// page door, by the object's name, with its options URI-escaped as a page's script sends them.
class ScriptedHostPage {
public:
    // True means that an object took the message at once. With no manager in the scene yet the
    // result is false, even though the message may be kept for later.
    bool SendOptions(const std::string& json) {
        return engine::HostPage::Send(scenes::kWebAdPacingObject, "ApplyOptions", Escape(json)) ==
               engine::HostPage::Delivery::Delivered;
    }
    void GameEvent() { engine::HostPage::Send(scenes::kWebAdPacingObject, "GetAd"); }
    void AdvertOver() { engine::HostPage::Send(scenes::kWebAdPacingObject, "Resume"); }

private:
    // Turns every byte that is not a letter or digit into a percent sign and two hex digits: an
    // opening brace is 0x7B, its high half gives 7 and its low half 11, so it becomes %7B.
    static std::string Escape(const std::string& text) {
        static const char* hex = "0123456789ABCDEF";
        std::string out;
        // The bytes are taken as unsigned because a negative char would be invalid for isalnum and
        // would give a negative index into the digits.
        for (unsigned char c : text) {
            if (std::isalnum(c)) {
                out.push_back(static_cast<char>(c));
            } else {
                out += {'%', hex[c >> 4], hex[c & 15]};
            }
        }
        return out;
    }
};

// Holds one web build's pacing manager and the scripted page that talks to it. The variant is
// process-wide, so it is set before the manager is made and put back to Phone afterwards.
class PacingTest : public EngineTest {
protected:
    static constexpr float kTenth = 0.1f;

    PacingTest() {
        engine::BuildInfo::SetBuildVariant(engine::BuildInfo::Variant::WebPortal);
        engine::BuildScope build;
        manager = scenes::EnsureWebAdPacing(ActiveScene()).Get();
    }
    ~PacingTest() override {
        engine::BuildInfo::SetBuildVariant(engine::BuildInfo::Variant::Phone);
    }

    // Steps tenths of a second of real time until `seconds` of play have been counted.
    void PlayUntilCounted(int seconds) {
        // The large step limit only stops a run in which the seconds no longer advance. A failed
        // assertion here leaves this helper, not the test that called it.
        ASSERT_TRUE(StepUntil([&] { return manager->Seconds() >= seconds; }, 100000, kTenth));
    }
    // Frozen() and Running() are not opposites. If time stood still while the sound played on,
    // both would be false, so a half-done freeze or resume fails whichever one is expected.
    bool Frozen() const {
        return engine::Time::TimeScale() == 0.0f && engine::AudioListener::IsPaused() &&
               manager->IsShowing();
    }
    bool Running() const {
        return engine::Time::TimeScale() == 1.0f && !engine::AudioListener::IsPaused() &&
               !manager->IsShowing();
    }

    ScriptedHostPage page;
    PennyloftAdManager* manager = nullptr;
};

// With an advert-free interval of 10, events at second 10 are still ignored and the first one
// counts at second 11. From there the breaks fall on events 3, 6 and 9.
TEST_F(PacingTest, EveryThirdEventAfterTheAdFreeIntervalFreezesTheGame) {
    ASSERT_NE(manager, nullptr);
    ASSERT_TRUE(page.SendOptions(R"({"frequency": 3, "timer": 0, "game": "vantry",
                                     "gameVolume": 80, "AdFreeInterval": 10})"));
    EXPECT_EQ(manager->EventsPerAd(), 3);
    EXPECT_EQ(manager->AdFreeIntervalSeconds(), 10);
    // Ten rounds of ten steps of 0.1 are about ten seconds of play, with an event at the start of
    // each round that must leave no trace in the counter.
    for (int i = 0; i < 10; ++i) {
        page.GameEvent();
        StepFrames(10, kTenth);
    }
    ASSERT_LE(manager->Seconds(), 11);
    PlayUntilCounted(10);
    for (int i = 0; i < 5; ++i)
        page.GameEvent();
    EXPECT_EQ(manager->AdsCounter(), 0);
    EXPECT_TRUE(Running());

    PlayUntilCounted(11);
    for (int event = 1; event <= 9; ++event) {
        page.GameEvent();
        EXPECT_EQ(manager->AdsCounter(), event);
        EXPECT_EQ(Frozen(), event % 3 == 0) << event;
        if (Frozen()) {
            // The page's advert plays; the frozen game counts no seconds meanwhile.
            const int seconds = manager->Seconds();
            // Thirty seconds of real time pass, three times the advert-free interval, and the play
            // clock must not move.
            StepFrames(300, kTenth);
            EXPECT_EQ(manager->Seconds(), seconds);
            EXPECT_TRUE(Frozen());
            page.AdvertOver();
            EXPECT_TRUE(Running());
        }
        StepFrames(3, kTenth);
    }
}

// With a frequency of 2 the second event freezes the game, and events 3 and 4 are counted during
// that break. The fourth would start a break of its own, but one resume ends both, and the fifth
// is odd, so play goes on.
TEST_F(PacingTest, EventsDuringABreakAreCountedToo) {
    page.SendOptions(R"({"frequency": 2, "timer": 0, "AdFreeInterval": 0})");
    PlayUntilCounted(1);
    page.GameEvent();
    page.GameEvent();
    ASSERT_TRUE(Frozen());
    page.GameEvent();
    page.GameEvent();  // the 4th: a break again, still in the first one
    EXPECT_EQ(manager->AdsCounter(), 4);
    page.AdvertOver();
    page.GameEvent();
    EXPECT_TRUE(Running());
}

// The frequency of 1000 keeps event breaks out of the way. The first timed break comes at second
// 60 and the next at 120, and each adds one to the event counter although the page sent no event.
TEST_F(PacingTest, ATimedBreakComesEverySixtySecondsOfPlay) {
    page.SendOptions(R"({"frequency": 1000, "timer": 60, "AdFreeInterval": 0})");
    ASSERT_TRUE(StepUntil([&] { return manager->IsShowing(); }, 100000, kTenth));
    EXPECT_EQ(manager->Seconds(), 60);
    EXPECT_EQ(manager->AdsCounter(), 1);
    EXPECT_TRUE(Frozen());
    // A hundred seconds of real time is longer than the timer, so a clock that ran on during the
    // break would show here.
    StepFrames(1000, kTenth);
    EXPECT_EQ(manager->Seconds(), 60);

    page.AdvertOver();
    EXPECT_TRUE(Running());
    ASSERT_TRUE(StepUntil([&] { return manager->IsShowing(); }, 100000, kTenth));
    EXPECT_EQ(manager->Seconds(), 120);
    EXPECT_EQ(manager->AdsCounter(), 2);
}

// The timed break at five seconds sets the counter to 1, and the two events make it 2 and 3. No
// frame is stepped between them, so the second freeze can only come from the count.
TEST_F(PacingTest, TimedBreaksMoveTheEventCountOn) {
    page.SendOptions(R"({"frequency": 3, "timer": 5, "AdFreeInterval": 0})");
    ASSERT_TRUE(StepUntil([&] { return manager->IsShowing(); }, 100000, kTenth));
    EXPECT_EQ(manager->AdsCounter(), 1);
    page.AdvertOver();
    page.GameEvent();
    EXPECT_TRUE(Running());
    page.GameEvent();  // only the second event, but the third count
    EXPECT_TRUE(Frozen());
}

// Resume sets the time scale to 1 and does not bring back the earlier value: the game was already
// at 0 when the break began, yet it runs afterwards.
TEST_F(PacingTest, ResumeRunsTheGameAtFullSpeedWhateverPausedItBefore) {
    page.SendOptions(R"({"frequency": 1, "timer": 0, "AdFreeInterval": 0})");
    // The second has to be counted before the pause, because stopped time adds none, and with an
    // interval of 0 events count only after it.
    PlayUntilCounted(1);
    engine::Time::SetTimeScale(0.0f);  // the game's own pause screen
    page.GameEvent();
    ASSERT_TRUE(Frozen());
    page.AdvertOver();
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

// Ten seconds of steps and ten events leave both counters at zero: without options the manager
// does not even keep time.
TEST_F(PacingTest, NothingIsPacedBeforeTheOptionsArrive) {
    StepFrames(100, kTenth);
    EXPECT_EQ(manager->Seconds(), 0);
    for (int i = 0; i < 10; ++i)
        page.GameEvent();
    EXPECT_EQ(manager->AdsCounter(), 0);
    EXPECT_TRUE(Running());
}

// The earlier numbers are unusual on purpose, so that falling back to defaults would show. Text
// that is not JSON, a wrong type, an array and an empty message each leave them alone and log one
// warning.
TEST_F(PacingTest, OptionsThatDoNotParseKeepThePreviousOnes) {
    page.SendOptions(R"({"frequency": 4, "timer": 30, "AdFreeInterval": 5})");
    engine::LogCapture log;
    for (const char* bad : {"not json", R"({"frequency": "often"})", "[1, 2]", ""}) {
        page.SendOptions(bad);
        EXPECT_EQ(manager->EventsPerAd(), 4) << bad;
        EXPECT_EQ(manager->AdIntervalSeconds(), 30) << bad;
        EXPECT_EQ(manager->AdFreeIntervalSeconds(), 5) << bad;
    }
    EXPECT_EQ(log.Count(engine::Log::Level::Warning, "ad pacing"), 4);
}

// One number out of range refuses the whole message, even when it belongs to a field that these
// checks do not read back, such as the volume. 2147483648 is the smallest positive value that no
// longer fits, one more than the largest 32-bit integer.
TEST_F(PacingTest, NumbersPast32BitsAreRefusedAndFractionsCutTowardsZero) {
    page.SendOptions(R"({"frequency": 4, "timer": 30, "AdFreeInterval": 5})");
    struct Case {
        const char* json;
        const char* warning;
    };
    const Case refused[] = {
        {R"({"timer": 6.7e126})", "'timer' is 6.7e+126, outside the 32-bit range"},
        {R"({"frequency": -3000000000})", "'frequency' is -3000000000, outside the 32-bit range"},
        {R"({"AdFreeInterval": 2147483648})", "'AdFreeInterval' is 2147483648, outside"},
        {R"({"gameVolume": -1e300})", "'gameVolume' is -1e+300, outside"},
    };
    for (const Case& c : refused) {
        // A new capture for each case, so that the single warning expected belongs to this message
        // alone.
        engine::LogCapture log;
        page.SendOptions(c.json);
        EXPECT_EQ(log.Count(engine::Log::Level::Warning, c.warning), 1) << c.json;
        EXPECT_EQ(manager->EventsPerAd(), 4) << c.json;
        EXPECT_EQ(manager->AdIntervalSeconds(), 30) << c.json;
        EXPECT_EQ(manager->AdFreeIntervalSeconds(), 5) << c.json;
    }
    // Cutting towards zero differs from rounding and from rounding down: 3.9 gives 3 and not 4,
    // and -2.5 gives -2 and not -3.
    page.SendOptions(R"({"frequency": 3.9, "timer": 60.5, "AdFreeInterval": -2.5e0})");
    EXPECT_EQ(manager->EventsPerAd(), 3);
    EXPECT_EQ(manager->AdIntervalSeconds(), 60);
    EXPECT_EQ(manager->AdFreeIntervalSeconds(), -2);
}

// Zero switches event breaks off while the counting goes on. It has to be handled apart from the
// other values, since a remainder by zero is undefined.
TEST_F(PacingTest, AFrequencyOfZeroCountsEventsButNeverBreaks) {
    page.SendOptions(R"({"frequency": 0, "timer": 0, "AdFreeInterval": 0})");
    PlayUntilCounted(1);
    for (int i = 0; i < 6; ++i)
        page.GameEvent();
    EXPECT_EQ(manager->AdsCounter(), 6);
    EXPECT_TRUE(Running());
}

// The next scene brings a second manager under the same object name. The first must outlive the
// scene change, remain the only one and keep its count: two events before the change and one after
// make three.
TEST_F(PacingTest, ALaterManagerRemovesItselfAndTheFirstKeepsCounting) {
    page.SendOptions(R"({"frequency": 100, "timer": 0, "AdFreeInterval": 0})");
    PlayUntilCounted(2);
    page.GameEvent();
    page.GameEvent();
    GetEngine().Scenes().Register("next", [](engine::Scene& scene) {
        scene.CreateObject(scenes::kWebAdPacingObject).AddComponent<PennyloftAdManager>();
    });
    GetEngine().Scenes().LoadScene("next");
    StepFrames(3, kTenth);
    EXPECT_EQ(PennyloftAdManager::Instance().Get(), manager);
    EXPECT_EQ(engine::FindObjectsOfType<PennyloftAdManager>().size(), 1u);
    // Sent by name, so it also shows that the page's messages still find the first manager once
    // the later one is gone.
    page.GameEvent();
    EXPECT_EQ(manager->AdsCounter(), 3);
    EXPECT_GE(manager->Seconds(), 2);
}

// The game as a web build starts it: the registered scenes, the menu first. The page may send
// its options before the menu is even built and while it shows; both reach the pacing, which
// keeps them into the missions.
TEST_F(EngineTest, AWebBuildTakesThePagesOptionsFromBeforeTheMenuOn) {
    // This test uses the plain engine fixture, so it has to choose the web variant itself, and
    // does so before the scenes are registered and the menu is built.
    engine::BuildInfo::SetBuildVariant(engine::BuildInfo::Variant::WebPortal);
    ScriptedHostPage page;
    scenes::RegisterAll(GetEngine());
    // No manager exists yet, so the message is not delivered but kept. Once the menu is up, the
    // manager must hold its 4, 90 and 7, and the store of kept messages must be empty.
    EXPECT_FALSE(page.SendOptions(R"({"frequency": 4, "timer": 90, "AdFreeInterval": 7})"));
    ASSERT_TRUE(GetEngine().Scenes().LoadSceneNow(scenes::StartSceneName()));
    StepFrames(2);
    engine::Ref<PennyloftAdManager> manager = PennyloftAdManager::Instance();
    ASSERT_TRUE(manager);
    EXPECT_EQ(manager->EventsPerAd(), 4);
    EXPECT_EQ(manager->AdIntervalSeconds(), 90);
    EXPECT_EQ(manager->AdFreeIntervalSeconds(), 7);
    EXPECT_EQ(engine::HostPage::KeptCount(), 0u);

    // Now the manager is there: the same call reports delivery, and the new frequency holds at
    // once, with no frame stepped.
    EXPECT_TRUE(page.SendOptions(R"({"frequency": 2, "timer": 0, "AdFreeInterval": 0})"));
    EXPECT_EQ(manager->EventsPerAd(), 2);
    engine::BuildInfo::SetBuildVariant(engine::BuildInfo::ConfiguredVariant());
}

}  // namespace
}  // namespace vantry::test
