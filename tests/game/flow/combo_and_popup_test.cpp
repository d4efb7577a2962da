#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GUIComboCounter.h"
#include "game/GUITextFadeOut.h"
#include "game/GameState.h"
#include "game/Popup.h"
#include "game/PopupController.h"
#include "support/MissionFixture.h"

namespace vantry::test {
namespace {

// Exact binary fractions keep the game clock exact, so gaps of exactly the cool-down are real.
constexpr float kStep = 0.25f;

class ComboTest : public MissionTest {
protected:
    void Play(float cooldown) {
        Build(OneMission("LevelScores", R"("needScores": 1000000)"));
        rig.combo->comboCooldown = cooldown;
        StepFrames(1, kStep);
        CloseMessage(kStep);
    }
    // Steps until the game clock reads `seconds`.
    void RunUntilClock(double seconds) {
        ASSERT_TRUE(StepUntil([&] { return engine::Time::TimeAsDouble() >= seconds - 1e-9; },
                              100000, kStep));
        ASSERT_DOUBLE_EQ(engine::Time::TimeAsDouble(), seconds);
    }
};

TEST_F(ComboTest, ReportsWithinTheCooldownBuildACombo) {
    Play(2.0f);
    std::vector<int> counts;
    for (double at : {10.0, 11.5, 13.0, 15.5, 17.5}) {
        RunUntilClock(at);
        rig.state->AddScores(10);
        counts.push_back(rig.combo->ComboCount());
    }
    // 17.5 is exactly the cool-down after 15.5: the combo goes on.
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 3, 1, 2}));
}

TEST_F(ComboTest, EachReportAddsItsPointsTimesTheComboCount) {
    Play(2.0f);
    RunUntilClock(10.0);
    rig.state->AddScores(15);  // a new combo: +15
    EXPECT_EQ(rig.state->Scores(), 15);
    rig.state->AddScores(5);  // combo 2: +10
    EXPECT_EQ(rig.state->Scores(), 25);
    rig.state->AddScores(10);  // combo 3: +30
    EXPECT_EQ(rig.state->Scores(), 55);
    EXPECT_EQ(rig.combo->totalScores->GetText(), "55");
    EXPECT_EQ(rig.combo->comboText->GetText(), "3");
}

TEST_F(ComboTest, AFirstReportSoonAfterTheStartCountsOne) {
    Play(2.0f);
    rig.state->AddScores(1);
    EXPECT_EQ(rig.combo->ComboCount(), 1);
}

TEST_F(ComboTest, TheDisplayFadesAndHidesAfterTenWaitsForAHalfSecondCooldown) {
    Build(OneMission("LevelScores", R"("needScores": 1000000)"));
    rig.combo->comboCooldown = 0.5f;
    StepFrames(1, 0.05f);
    CloseMessage(0.05f);
    rig.state->AddScores(1);
    EXPECT_TRUE(rig.combo->comboHitGameobject->ActiveSelf());
    EXPECT_FLOAT_EQ(rig.combo->comboHitImage->color.a, 1.0f);
    float lastAlpha = 1.0f;
    int frames = 0;
    while (rig.combo->comboHitGameobject->ActiveSelf() && frames < 100) {
        lastAlpha = rig.combo->comboHitImage->color.a;
        StepFrames(1, 0.05f);
        ++frames;
    }
    EXPECT_EQ(frames, 10);
    EXPECT_NEAR(lastAlpha, 0.55f, 1e-5f);
    EXPECT_FLOAT_EQ(rig.combo->comboText->color.a, lastAlpha);
}

TEST_F(ComboTest, APauseNeitherBreaksNorExtendsACombo) {
    Play(2.0f);
    RunUntilClock(10.0);
    rig.state->AddScores(1);
    engine::Time::SetTimeScale(0.0f);
    StepFrames(100, kStep);  // 25 s of real time, no game time
    engine::Time::SetTimeScale(1.0f);
    rig.state->AddScores(1);
    EXPECT_EQ(rig.combo->ComboCount(), 2);
    // The display is still at full opacity: its fade stood still too.
    EXPECT_FLOAT_EQ(rig.combo->comboHitImage->color.a, 1.0f);
}

TEST_F(ComboTest, TheTotalFlashesGreenAndSwellsAndComesBack) {
    Play(2.0f);
    StepFrames(4, kStep);  // the flash of the start has run out
    const engine::Color start = rig.combo->totalScores->color;
    const engine::Transform& total = rig.combo->totalScores->GetTransform();
    const engine::Transform& count = rig.combo->comboText->GetTransform();
    rig.state->AddScores(1);
    StepFrames(1, 0.2f);
    // Not only green: the figure swells, for eyes that do not tell the green.
    EXPECT_GT(total.LocalScale().x, 1.2f);
    EXPECT_FLOAT_EQ(count.LocalScale().x, 1.0f) << "a first report is no combo yet";
    StepFrames(1, 0.2f);  // the 0.4 s flash to green
    EXPECT_EQ(rig.combo->totalScores->color, engine::Color::Green());
    StepFrames(2, 0.2f);  // and 0.2 s back
    EXPECT_EQ(rig.combo->totalScores->color, start);
    EXPECT_FLOAT_EQ(total.LocalScale().x, 1.0f);
    rig.state->AddScores(1);  // combo 2: its count swells too
    StepFrames(1, 0.2f);
    EXPECT_GT(count.LocalScale().x, 1.2f);
}

TEST_F(ComboTest, ATextWrittenThroughTheFadeOutDisappearsAfterAboutFourSeconds) {
    Play(2.0f);
    engine::SceneObject& holder = ActiveScene().CreateObject("Fade");
    auto& fade = holder.AddComponent<GUITextFadeOut>();
    engine::SceneObject& shown = holder.CreateChild("Shown");
    fade.objectToFade = &shown;
    fade.textUI = &shown.AddComponent<engine::Text>();
    shown.SetActive(false);
    fade.Write("hello");
    EXPECT_TRUE(shown.ActiveSelf());
    EXPECT_EQ(fade.textUI->GetText(), "hello");
    int frames = 0;
    while (shown.ActiveSelf() && frames < 500) {
        StepFrames(1, 0.04f);
        ++frames;
    }
    EXPECT_EQ(frames, 101);
}

class PopupTest : public MissionTest {
protected:
    // Frames of an exact binary fraction keep the text's clock exact.
    static constexpr float kDt = 0.125f;

    engine::Ref<engine::SceneObject> ShowOne(float time, float freezeTime) {
        Build(OneMission("LevelKill", R"("needKills": 1)"));
        StepFrames(1, kDt);
        CloseMessage(kDt);
        rig.popups->Show({0.0f, 2.0f, 5.0f}, "3", engine::Color::Red(), time, freezeTime);
        EXPECT_EQ(rig.popups->popups.size(), 1u);
        return rig.popups->popups.front();
    }
};

TEST_F(PopupTest, RisesAndFadesLinearlyThenGoesBackToThePool) {
    engine::Ref<engine::SceneObject> popup = ShowOne(2.0f, 0.0f);
    auto* text = popup->GetComponentInChildren<engine::TextMesh>();
    EXPECT_EQ(text->text, "3");
    const engine::Vector3 start = popup->GetTransform().Position();
    EXPECT_EQ(start, engine::Vector3(0.0f, 2.0f, 5.0f));
    StepFrames(8, kDt);  // t = 1
    EXPECT_FLOAT_EQ(text->color.a, 0.5f);
    // It rises along its own up axis, which leans towards the camera it faces (and the camera
    // follows the hero, so the path bends a little).
    EXPECT_NEAR(engine::Distance(popup->GetTransform().Position(), start), 1.5f, 1e-2f);
    EXPECT_GT(popup->GetTransform().Position().y, start.y + 1.3f);
    engine::Time::SetTimeScale(0.0f);
    StepFrames(30, kDt);
    EXPECT_FLOAT_EQ(text->color.a, 0.5f);
    engine::Time::SetTimeScale(1.0f);
    StepFrames(8, kDt);  // t reaches 2 s in this frame
    EXPECT_FLOAT_EQ(text->color.a, 0.0f);
    EXPECT_TRUE(popup->ActiveSelf());
    StepFrames(1, kDt);  // released in the next frame
    EXPECT_FALSE(popup->ActiveSelf());
    EXPECT_TRUE(rig.popups->popups.empty());
}

TEST_F(PopupTest, AFreezeTimeHoldsTheTextThenStartsTheFadeHalfway) {
    engine::Ref<engine::SceneObject> popup = ShowOne(2.0f, 1.0f);
    auto* text = popup->GetComponentInChildren<engine::TextMesh>();
    StepFrames(8, kDt);  // t = 1: not past the freeze yet
    EXPECT_EQ(popup->GetTransform().Position(), engine::Vector3(0.0f, 2.0f, 5.0f));
    EXPECT_FLOAT_EQ(text->color.a, 1.0f);
    StepFrames(1, kDt);  // t = 1.125
    EXPECT_FLOAT_EQ(text->color.a, 1.0f - 1.125f / 2.0f);
    StepFrames(7, kDt);  // t = 2
    EXPECT_FLOAT_EQ(text->color.a, 0.0f);
    StepFrames(8, kDt);  // t = 3
    EXPECT_TRUE(popup->ActiveSelf());
    StepFrames(1, kDt);
    EXPECT_FALSE(popup->ActiveSelf());
}

TEST_F(PopupTest, TurnsToTheCamera) {
    engine::Ref<engine::SceneObject> popup = ShowOne(2.0f, 0.0f);
    StepFrames(1, 0.1f);
    const engine::Vector3 toCamera = engine::Normalized(rig.camera->GetTransform().Position() -
                                                        popup->GetTransform().Position());
    EXPECT_GT(glm::dot(popup->GetTransform().Forward(), toCamera), 0.99f);
}

}  // namespace
}  // namespace vantry::test
