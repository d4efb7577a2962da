/*
 * Checks how the stored sound and quality settings reach the engine, and how a sound player shares
 * out a fixed set of voices. The settings tests write the preferences, then either apply them
 * through the static calls or build a small screen and press its arrows, and compare the label,
 * the stored value and the engine's global state. The player tests read the voices and the list of
 * plays kept by the null audio backend. Screens and players are given one frame after they are
 * built, before a button is pressed or a sound is played.
 */
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/QualitySettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "support/EngineFixture.h"
#include "utils/GraphicSettingsController.h"
#include "utils/SoundController.h"
#include "utils/SoundSettings.h"

namespace vantry::test {
namespace {

namespace Prefs = engine::Prefs;

class SettingsTest : public EngineTest {
protected:
    // Volume and quality level are global to the engine and would outlive the test, so they are
    // put back to 1 and 2 for whatever runs next.
    ~SettingsTest() override {
        engine::AudioListener::SetVolume(1.0f);
        engine::QualitySettings::SetQualityLevel(2);
    }
    // Builds the least a settings screen needs: two arrows and a label, on children of one object.
    // The caller still has to step a frame before using it.
    template <class T>
    T& MakeScreen() {
        // Holds back the waking of the new components until the function returns, so the screen
        // wakes with its buttons and label already set.
        engine::BuildScope build;
        engine::SceneObject& o = ActiveScene().CreateObject("Settings");
        auto& screen = o.AddComponent<T>();
        screen.moveRightButton = &o.CreateChild("Right").AddComponent<engine::Button>();
        screen.moveLeftButton = &o.CreateChild("Left").AddComponent<engine::Button>();
        engine::Text& text = o.CreateChild("Label").AddComponent<engine::Text>();
        // The two screens name their label field differently. The branch not taken is discarded at
        // compile time, so a screen type needs just its own field; a type other than SoundSettings
        // must have textCurrentQuailty.
        if constexpr (std::is_same_v<T, SoundSettings>) {
            screen.textCurrentState = &text;
        } else {
            screen.textCurrentQuailty = &text;
        }
        return screen;
    }
};

// What the game applies at start in every mode, before any scene, with no settings screen.
TEST_F(SettingsTest, TheStoredSettingsApplyWithoutTheScreenAndStoreNothing) {
    // The odd rows show the fallbacks. An unknown sound word counts as on, a missing quality gives
    // level 2, a quality above the range gives 0 and one below it gives 2.
    const struct {
        const char* sound;  // null: not stored
        float volume;
        int quality;  // -100: not stored
        int level;
    } cases[] = {
        {"Off", 0.0f, 0, 0},  {"On", 1.0f, 1, 1},   {nullptr, 1.0f, -100, 2},
        {"Loud", 1.0f, 7, 0}, {"Off", 0.0f, -1, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.sound ? c.sound : "(none)") << ", " << c.quality);
        Prefs::DeleteAll();
        // 0.5 is none of the expected volumes, so a row passes only if applying the settings
        // really sets the volume, also when no sound state is stored.
        engine::AudioListener::SetVolume(0.5f);
        engine::QualitySettings::SetQualityLevel(1);
        if (c.sound) Prefs::SetString("sndState", c.sound);
        if (c.quality != -100) Prefs::SetInt("indQual", c.quality);
        SoundSettings::ApplyStored();
        GraphicSettingsController::ApplyStored();
        EXPECT_FLOAT_EQ(engine::AudioListener::Volume(), c.volume);
        EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), c.level);
        EXPECT_EQ(Prefs::HasKey("sndState"), c.sound != nullptr);
        // A value out of range is left as it was stored: after the row with 7 the engine runs at
        // level 0, but the preference still reads 7.
        if (c.quality != -100) {
            EXPECT_EQ(Prefs::GetInt("indQual", -100), c.quality);
        }
    }
}

// With nothing stored, the screen starts from the level the engine has, here 1, and the press
// moves on from there to 2.
TEST_F(SettingsTest, QualityShowsTheCurrentLevelAndStoresNothingUntilPressed) {
    engine::QualitySettings::SetQualityLevel(1);
    auto& screen = MakeScreen<GraphicSettingsController>();
    StepFrames(1);
    EXPECT_EQ(screen.textCurrentQuailty->GetText(), "Medium");
    EXPECT_FALSE(Prefs::HasKey("indQual"));
    screen.moveRightButton->onClick.Invoke();
    // The fallback of -1 is no level, so a key that was not written cannot pass for a stored one.
    EXPECT_EQ(Prefs::GetInt("indQual", -1), 2);
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 2);
    EXPECT_EQ(screen.textCurrentQuailty->GetText(), "High");
}

TEST_F(SettingsTest, QualityWrapsAroundBothWays) {
    Prefs::SetInt("indQual", 2);
    auto& screen = MakeScreen<GraphicSettingsController>();
    StepFrames(1);
    screen.moveRightButton->onClick.Invoke();
    EXPECT_EQ(Prefs::GetInt("indQual", -1), 0);
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 0);
    screen.moveLeftButton->onClick.Invoke();
    EXPECT_EQ(Prefs::GetInt("indQual", -1), 2);
    EXPECT_EQ(screen.textCurrentQuailty->GetText(), "High");
    // Out of range does not mean modulo 3, which would turn 7 into 1 and -3 into 0. Any overshoot
    // goes to the opposite end: above the top gives 0, below the bottom gives 2.
    EXPECT_EQ(screen.SetQualityLevel(7), 0);
    EXPECT_EQ(screen.SetQualityLevel(-3), 2);
}

// Each press moves on from the state shown: the first one changes it, whatever is stored.
TEST_F(SettingsTest, SoundChangesAtTheFirstPressFromWhatIsStored) {
    struct Case {
        const char* stored;  // nullptr: nothing stored
        const char* shown;
        const char* afterFirst;
        const char* afterSecond;
    };
    // The third case ties the default down: with nothing stored the screen shows "On", so the
    // first press must give "Off".
    for (const Case c : {Case{"Off", "Off", "On", "Off"}, Case{"On", "On", "Off", "On"},
                         Case{nullptr, "On", "Off", "On"}}) {
        Prefs::DeleteAll();
        if (c.stored) Prefs::SetString("sndState", c.stored);
        auto& screen = MakeScreen<SoundSettings>();
        StepFrames(1);
        const auto volumeOf = [](std::string_view state) { return state == "Off" ? 0.0f : 1.0f; };
        EXPECT_FLOAT_EQ(engine::AudioListener::Volume(), volumeOf(c.shown)) << c.shown;
        EXPECT_EQ(screen.textCurrentState->GetText(), c.shown);
        screen.moveRightButton->onClick.Invoke();
        EXPECT_EQ(Prefs::GetString("sndState", ""), c.afterFirst);
        EXPECT_EQ(screen.textCurrentState->GetText(), c.afterFirst);
        EXPECT_FLOAT_EQ(engine::AudioListener::Volume(), volumeOf(c.afterFirst));
        screen.moveLeftButton->onClick.Invoke();  // both arrows do the same
        EXPECT_EQ(Prefs::GetString("sndState", ""), c.afterSecond);
        EXPECT_FLOAT_EQ(engine::AudioListener::Volume(), volumeOf(c.afterSecond));
        EXPECT_EQ(screen.textCurrentState->GetText(), c.afterSecond);
        // The next case builds a screen of its own, so this one is destroyed and a frame is
        // stepped to let it go.
        engine::Destroy(screen.GetSceneObject());
        StepFrames(1);
    }
}

class SoundPlayerTest : public EngineTest {
protected:
    // Makes a player with the given number of voices, each on its own child, and two clips: "coin"
    // of 0.5 s and "pigJump" of 1 s. The tests below depend on these lengths.
    SoundController& MakePlayer(int voices) {
        engine::BuildScope build;
        engine::SceneObject& o = ActiveScene().CreateObject("Sound");
        auto& player = o.AddComponent<SoundController>();
        for (int i = 0; i < voices; ++i) {
            player.sources.emplace_back(
                &o.CreateChild("Voice").AddComponent<engine::AudioSource>());
        }
        player.sounds.emplace_back(&GetEngine().Assets().Create<engine::AudioClip>("coin", 0.5f));
        player.sounds.emplace_back(
            &GetEngine().Assets().Create<engine::AudioClip>("pigJump", 1.0f));
        return player;
    }
};

TEST_F(SoundPlayerTest, PlaysOnTheFirstIdleVoiceAndDropsWhatDoesNotFit) {
    SoundController& player = MakePlayer(2);
    StepFrames(1);
    player.Play("coin", 0.9f, 1.1f);
    player.Play("pigJump", 1.2f, 0.8f);
    player.Play("coin", 1.0f, 1.0f);  // both voices busy: dropped
    player.Play("nothing", 1.0f, 1.0f);
    EXPECT_FLOAT_EQ(player.sources[0]->pitch, 1.1f);
    EXPECT_FLOAT_EQ(player.sources[1]->pitch, 0.8f);
    StepFrames(1);
    EXPECT_EQ(NullAudio().Plays().size(), 2u);
    // The coin (0.5 s at pitch 1.1) ends first; its voice is the first idle one again.
    StepFrames(30);
    // A higher pitch shortens a sound. The coin lasts 0.5 / 1.1, about 0.45 s, and the jump 1.0 /
    // 0.8 = 1.25 s, so the frames stepped have to end between the two.
    EXPECT_FALSE(player.sources[0]->IsPlaying());
    EXPECT_TRUE(player.sources[1]->IsPlaying());
    // The new pitch of 1.2 differs from the 1.1 left by the first coin, so finding it on voice 0
    // proves that this voice was taken again.
    player.Play("coin", 1.0f, 1.2f);
    EXPECT_FLOAT_EQ(player.sources[0]->pitch, 1.2f);
    EXPECT_TRUE(player.sources[0]->IsPlaying());
}

TEST_F(SoundPlayerTest, PlayAtSoundsFromItsPointAndPlayStaysFlat) {
    SoundController& player = MakePlayer(2);
    StepFrames(1);
    player.PlayAt("coin", 1.1f, 0.9f, {12.0f, 1.0f, -3.0f});
    player.Play("pigJump", 1.0f, 1.0f);
    // Both plays are on record without a frame in between. This stops the test if one is missing,
    // because the entries are read by index below.
    ASSERT_EQ(NullAudio().Plays().size(), 2u);
    const auto& placed = NullAudio().Plays()[0];
    EXPECT_TRUE(placed.spatial);
    EXPECT_EQ(placed.position, engine::Vector3(12.0f, 1.0f, -3.0f));
    EXPECT_FLOAT_EQ(placed.gain, 1.1f);
    EXPECT_FLOAT_EQ(placed.pitch, 0.9f);
    EXPECT_FALSE(NullAudio().Plays()[1].spatial);

    // The voice that sounded from a point is flat again for a flat sound.
    StepFrames(40);
    ASSERT_FALSE(player.sources[0]->IsPlaying());
    player.Play("coin", 1.0f, 1.0f);
    EXPECT_FALSE(NullAudio().Plays().back().spatial);
    // Every voice busy: a placed sound is dropped like any other.
    player.PlayAt("coin", 1.0f, 1.0f, {0.0f, 0.0f, 0.0f});
    player.PlayAt("coin", 1.0f, 1.0f, {0.0f, 0.0f, 0.0f});
    // Three plays in total: the placed coin, the jump and the flat coin. The jump still holds
    // voice 1 and the flat coin holds voice 0, so neither of the last two calls adds one.
    EXPECT_EQ(NullAudio().Plays().size(), 3u);
}

}  // namespace
}  // namespace vantry::test
