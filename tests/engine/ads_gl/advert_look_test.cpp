#include <functional>

#include "ad/GDPRConsent.h"
#include "ad/MobileAdNetwork.h"
#include "engine/ads/OnScreenAdSdk.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/gl/UiGlRenderer.h"
#include "engine/ui_gl/UiGlTest.h"
#include "scenes/ad/AdRig.h"
#include "support/ScriptedAdSdk.h"

namespace vantry::test {
namespace {

using engine::Color;

// What the player sees of the adverts and the consent dialog, drawn by the real renderer.
// Checks are shares of pixels over regions, not single pixels, so one stray tile of the
// software rasteriser cannot decide them.
class AdvertLookTest : public UiGlTest {
protected:
    engine::Rect RectOf(const engine::Button& button) {
        engine::UiSystem::Get().UpdateLayout();
        return engine::RectTransform::Require(button.GetSceneObject()).ScreenRect();
    }
    // The share of the pixels inside `r` (pixels, from the lower-left) for which `predicate`
    // holds.
    static float Share(const engine::PixelImage& image, const engine::Rect& r,
                       const std::function<bool(const Color&)>& predicate) {
        int hits = 0, all = 0;
        const engine::Vector2 lo = r.Min(), hi = r.Max();
        for (int y = static_cast<int>(lo.y) + 2; y < static_cast<int>(hi.y) - 2; ++y) {
            for (int x = static_cast<int>(lo.x) + 2; x < static_cast<int>(hi.x) - 2; ++x) {
                if (x < 0 || y < 0 || x >= image.width || y >= image.height) continue;
                ++all;
                if (predicate(image.At(x, y))) ++hits;
            }
        }
        return all ? static_cast<float>(hits) / static_cast<float>(all) : 0.0f;
    }
    static bool IsCloseButtonGrey(const Color& c) {
        return ColorNear(c, {0.92f, 0.92f, 0.92f}, 0.05f);
    }
    static bool IsBlack(const Color& c) { return ColorNear(c, Color::Black(), 0.02f); }
};

TEST_F(AdvertLookTest, TheCardFillsTheScreenAndItsCloseButtonShowsOnlyWhenAllowed) {
    engine::OnScreenAdSdkSettings settings;
    settings.loadSeconds = 0.5f;
    settings.rewardedCloseAfter = 2.0f;
    auto& sdk = GetEngine().ReplaceSystem<engine::AdSdk, engine::OnScreenAdSdk>(settings);
    sdk.Initialize("vantry-and-3f9c27e1b84d",
                   engine::AdType::Interstitial | engine::AdType::RewardedVideo, true);
    StepFrames(10, 0.1f);
    ASSERT_TRUE(sdk.Show(engine::AdType::RewardedVideo));
    StepFrames(1, 0.1f);
    const engine::Rect screen{0.0f, 0.0f, 1280.0f, 720.0f};
    const engine::Rect close = RectOf(*sdk.Card()->CloseButton());

    engine::PixelImage early = Capture();
    Keep(early, "advert_card_early");
    // The game's black screen is covered by the picture.
    EXPECT_LT(Share(early, screen, IsBlack), 0.02f);
    EXPECT_LT(Share(early, close, IsCloseButtonGrey), 0.05f);

    StepFrames(25, 0.1f);
    engine::PixelImage later = Capture();
    Keep(later, "advert_card_closable");
    EXPECT_GT(Share(later, close, IsCloseButtonGrey), 0.6f);
    // Its "X" is drawn in black on it.
    EXPECT_GT(Share(later, close, [](const Color& c) { return c.r < 0.3f; }), 0.02f);
}

TEST_F(AdvertLookTest, TheConsentQuestionShowsItsAnswersOverTheShadedGame) {
    // A bright game screen behind, to see the shade over it.
    engine::SceneObject& game = MakeCanvas("Game").GetSceneObject();
    MakeImage(game, "Sky", {0, 0}, {1280, 720}, Color::White());
    GetEngine().ReplaceSystem<engine::AdSdk, ScriptedAdSdk>();
    {
        engine::BuildScope build;
        scenes::EnsureAdController(ActiveScene());
    }
    StepFrames(1);
    GDPRConsent* dialog = engine::FindObjectOfType<GDPRConsent>();
    ASSERT_NE(dialog, nullptr);
    engine::PixelImage image = Capture();
    Keep(image, "consent_question");
    // Beside the window the white game is shaded to grey.
    const auto shaded = [](const Color& c) { return ColorNear(c, {0.4f, 0.4f, 0.4f}, 0.05f); };
    EXPECT_GT(Share(image, {0.0f, 0.0f, 200.0f, 720.0f}, shaded), 0.9f);
    // The two answers are drawn where they are pressed.
    const auto yellow = [](const Color& c) { return ColorNear(c, {0.95f, 0.75f, 0.2f}, 0.08f); };
    EXPECT_GT(Share(image, RectOf(*dialog->yesMainPageButton), yellow), 0.6f);
    EXPECT_GT(Share(image, RectOf(*dialog->noMainPageButton), yellow), 0.6f);
    // The question's dark text on the light window.
    const engine::Rect window = engine::RectTransform::Require(*dialog->commonWindow).ScreenRect();
    EXPECT_GT(Share(image, window, [](const Color& c) { return c.r + c.g + c.b < 0.6f; }), 0.005f);
}

}  // namespace
}  // namespace vantry::test
