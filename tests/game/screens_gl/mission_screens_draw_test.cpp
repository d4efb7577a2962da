// The mission's screens drawn by the real OpenGL backend at two window shapes: the win and loss
// screens' shade covers the whole window, and their buttons are drawn where they are pressed.
// With VANTRY_TEST_PNG_DIR set, the pictures are kept to look at.
#include <string>

#include <fmt/format.h>

#include "engine/core/SceneObject.h"
#include "engine/nav/NavSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui_gl/UiGlTest.h"
#include "game/GameMessage.h"
#include "game/GameOverState.h"
#include "game/GameState.h"
#include "game/GameStateFinish.h"
#include "game/PauseState.h"
#include "game/Tutorial.h"
#include "support/MissionFixture.h"

namespace vantry::test {
namespace {

using engine::Color;
using engine::PixelImage;
using engine::Vector2;

// Gives the mean of r + g + b over a square with (x0, y0) as its lowest corner. The three channels
// are added and not averaged, so an even patch of (0.2, 0.3, 0.1) gives 0.6. Nothing is clipped
// here: the square must lie inside the image, and a size of 0 would divide by zero.
float Brightness(const PixelImage& image, int x0, int y0, int size) {
    float sum = 0.0f;
    for (int y = y0; y < y0 + size; ++y) {
        for (int x = x0; x < x0 + size; ++x) {
            const Color c = image.At(x, y);
            sum += c.r + c.g + c.b;
        }
    }
    return sum / static_cast<float>(size * size);
}

class MissionScreensDrawTest : public UiGlTest, public testing::WithParamInterface<Vector2> {
protected:
    MissionScreensDrawTest()
        : UiGlTest(static_cast<int>(GetParam().x), static_cast<int>(GetParam().y)) {
        engine::UiSystem::Get();
        runData_ = scenes::LoadRunData();
        ads_ = &GetEngine().Assets().Create<FakeAdNetwork>("ads");
    }
    void SetUp() override {
        UiGlTest::SetUp();
        // A fatal failure in the base SetUp returns from that function alone, so it has to be
        // asked for here before a mission is built on an engine that did not come up.
        if (HasFatalFailure()) return;
        // Two missions, so the win screen has its Next.
        rig = BuildTestMission(R"({"missions": [
            {"kind": "LevelKill", "name": "m0", "sceneName": "t", "description": ["missionKill"],
             "reward": 100, "xpReward": 5, "needKills": 3},
            {"kind": "LevelKill", "name": "m1", "sceneName": "t", "description": ["missionKill"],
             "reward": 100, "needKills": 3}]})",
                               0, runData_, *ads_, catalogue_);
        StepFrames(1);
        // Closes the opening messages one by one, with a frame after each so that a following one
        // can show. The limit of four keeps a message that stays open from hanging the setup.
        for (int i = 0; i < 4 && rig.message->messageObject->ActiveSelf(); ++i) {
            rig.message->closeButton->onClick.Invoke();
            StepFrames(1);
        }
        StepFrames(2);
    }
    // The window shape is part of the name, as in "win-1280x720", so the runs for the two shapes
    // do not overwrite each other's pictures.
    std::string Name(const char* screen) const {
        return fmt::format("{}-{}x{}", screen, GetParam().x, GetParam().y);
    }
    static Vector2 CentreOf(engine::SceneObject& o) {
        return engine::RectTransform::Require(o).ScreenRect().Center();
    }
    // Strong red, fair green and little blue: (0.9, 0.7, 0.2) passes, while white fails on blue
    // and a dark shade fails on red.
    static bool IsGolden(const Color& c) { return c.r > 0.7f && c.g > 0.5f && c.b < 0.4f; }

    // Each corner of a screen over the display is at most `factor` as bright as without it.
    void ExpectCornersShaded(const PixelImage& before, const PixelImage& after, float factor) {
        const int s = 16;
        const int w = before.width, h = before.height;
        // The far corners are moved in by the size of the square, so the sampled pixels stay
        // inside the picture: at 1280x720 the last square starts at (1264, 704).
        const std::pair<int, int> corners[] = {{0, 0}, {w - s, 0}, {0, h - s}, {w - s, h - s}};
        for (const auto& [x, y] : corners) {
            // The 0.02 leaves room for rounding where a corner is nearly black already. With 0.9
            // before and a factor of 0.5 the limit is 0.47; with 0 before it is 0.02.
            EXPECT_LE(Brightness(after, x, y, s), Brightness(before, x, y, s) * factor + 0.02f)
                << "corner " << x << ", " << y;
        }
    }

    scenes::MissionRig rig;

private:
    scenes::RunData runData_;
    FakeAdNetwork* ads_ = nullptr;
    LevelData* catalogue_ = nullptr;
};

// The picture of plain play is taken first and is the measure for the win, loss and pause screens
// alike. Each screen is switched off again before the next one opens.
TEST_P(MissionScreensDrawTest, TheEndScreensShadeTheWholeWindowAndDrawTheirButtonsInIt) {
    const PixelImage play = Capture();
    Keep(play, Name("play"));

    rig.state->LevelFinished();
    StepFrames(1);
    const PixelImage win = Capture();
    Keep(win, Name("win"));
    ExpectCornersShaded(play, win, 0.5f);
    for (engine::Button* b : {rig.finish->menuButton.Get(), rig.finish->restartButton.Get(),
                              rig.finish->nextLevelButton.Get()}) {
        // Samples beside the centre, by 30 % of the button's height. The edge is at 50 %, so the
        // point is still on the button but away from what is drawn at its middle: 30 pixels off
        // for a button 100 high.
        const Vector2 at =
            CentreOf(b->GetSceneObject()) +
            Vector2(0.0f, 0.3f) *
                engine::RectTransform::Require(b->GetSceneObject()).ScreenRect().height;
        EXPECT_TRUE(IsGolden(win.At(static_cast<int>(at.x), static_cast<int>(at.y))))
            << b->GetSceneObject().Name();
    }

    // The loss screen of another play of the same mission.
    rig.finish->winMenu->SetActive(false);
    // The win menu has to be off by now. Its shade would still darken the corners, and the loss
    // check could then pass without a shade of its own.
    rig.gameOver->Activate();
    StepFrames(1);
    const PixelImage loss = Capture();
    Keep(loss, Name("loss"));
    ExpectCornersShaded(play, loss, 0.5f);

    rig.gameOver->gameOverScreen->SetActive(false);
    rig.pause->openPauseMenuButton->onClick.Invoke();
    StepFrames(1);
    const PixelImage paused = Capture();
    Keep(paused, Name("pause"));
    ExpectCornersShaded(play, paused, 0.5f);

    // The others, to look at.
    rig.pause->gamePauseScreen->SetActive(false);
    // From here on pictures are kept without any expectation on their pixels.
    rig.message->ShowWithPause("tutorialLife", "tutorialLifeShort");
    rig.nextStepButton->GetSceneObject().SetActive(true);
    rig.tutorial->SetActiveAndInactiveElements(4, false);
    StepFrames(1);
    Keep(Capture(), Name("message"));
    // The tip was switched on together with the message, so closing the message leaves the tip
    // alone for the last picture.
    rig.message->messageObject->SetActive(false);
    StepFrames(1);
    Keep(Capture(), Name("tip"));
}

INSTANTIATE_TEST_SUITE_P(Shapes, MissionScreensDrawTest,
                         testing::Values(Vector2{1280, 720}, Vector2{800, 600}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores. The sizes
                             // are whole numbers and print without a decimal point, which keeps
                             // names such as "800x600" valid.
                             return fmt::format("{}x{}", info.param.x, info.param.y);
                         });

}  // namespace
}  // namespace vantry::test
