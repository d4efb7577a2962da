/*
 * Draws the looks screens through the OpenGL backend and judges the captured frames by counting
 * coloured pixels inside the pig's picture. SetUp attaches the interface renderer, loads the test
 * catalogue and builds the menu, in that order. Each test then opens one screen, captures it,
 * changes something, lets frames pass and captures again. The limits are shares of the picture's
 * area or of an earlier count, so they do not depend on exact pixels.
 */
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/gl/UiGlRenderer.h"
#include "game/customization/TestCatalogue.h"
#include "menu/customization/CustomizationCatalogue.h"
#include "menu/customization/CustomizationHatController.h"
#include "menu/customization/CustomizationPhenotype.h"
#include "menu/customization/CustomizationSkinController.h"
#include "scenes/boot/GameBoot.h"
#include "scenes/menu/MenuScene.h"
#include "support/FakeAdNetwork.h"
#include "support/GlRenderFixture.h"
#include "support/UiClicks.h"

namespace vantry::test {
namespace {

using Quillmarsh::Menu::Customization::CustomizationCatalogue;

// The looks screens drawn by the real OpenGL renderer offscreen at 1280×720: the picture of the
// menu's pig is the preview camera's render texture shown by the interface.
class LooksLookTest : public GlRenderTest {
protected:
    LooksLookTest() : GlRenderTest(1280, 720) {}
    void SetUp() override {
        GlRenderTest::SetUp();
        // A fatal failure in the base SetUp only leaves that function, so it has to be asked for
        // here before Render() is used.
        if (HasFatalFailure()) return;
        auto* gl = dynamic_cast<engine::gl::GlRenderBackend*>(&Render().Backend());
        ASSERT_NE(gl, nullptr);
        ASSERT_TRUE(engine::gl::UiGlRenderer::Attach(*gl).Valid());
        // The result is not handed to BuildMenuScene; the catalogue goes into the engine's assets
        // under the game's own asset name, so it has to be loaded before the menu is built.
        auto r = CustomizationCatalogue::FromJson(
            kTestLooks, GetEngine().Assets(), std::string(scenes::kCustomizationCatalogueAsset));
        ASSERT_TRUE(r.catalogue) << r.error;
        scenes::MenuSceneOptions options;
        options.adNetwork = &GetEngine().Assets().Create<FakeAdNetwork>("ads");
        menu = scenes::BuildMenuScene(ActiveScene(), options);
        ASSERT_TRUE(menu.gameData);
        StepFrames(2);
    }
    void Click(engine::Button& button) {
        ClickButton(button);
        StepFrames(2);
    }
    // Starts from the main menu, since the customize button is clicked first; each test calls it
    // once.
    void Open(const engine::Ref<engine::Button>& screenButton) {
        Click(*menu.customizeButton);
        Click(*screenButton);
    }
    // Pixels of the pig's picture for which `predicate` holds.
    int CountInPicture(const engine::PixelImage& image,
                       const std::function<bool(const engine::Color&)>& predicate) {
        engine::UiSystem::Get().UpdateLayout();
        const engine::Rect r =
            engine::RectTransform::Require(*menu.looks.previewPicture).ScreenRect();
        int count = 0;
        // The edges are cut to whole pixels: a rectangle at 10.5 with a height of 4 visits rows 10
        // to 13.
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y) {
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x) {
                // The rectangle may reach past the captured image; pixels out there are skipped
                // and not read.
                if (x >= 0 && y >= 0 && x < image.width && y < image.height &&
                    predicate(image.At(x, y)))
                    ++count;
            }
        }
        return count;
    }
    int PictureArea() {
        const engine::Rect r =
            engine::RectTransform::Require(*menu.looks.previewPicture).ScreenRect();
        return static_cast<int>(r.width * r.height);
    }

    scenes::MenuScene menu;
};

// Compares channels with each other, so lit and shaded parts of the same hue both pass, while the
// floor on red drops dark pixels. (0.9, 0.6, 0.65) passes, as 0.9 is above 0.81 and 0.8125; any
// grey fails.
bool Pink(const engine::Color& c) {
    return c.r > 0.35f && c.r > c.g * 1.35f && c.r > c.b * 1.25f;
}
// Green must be more than twice each other channel: (0.2, 0.6, 0.2) passes, and a pale green such
// as (0.5, 0.8, 0.5) does not.
bool Green(const engine::Color& c) {
    return c.g > 0.3f && c.g > c.r * 2.0f && c.g > c.b * 2.0f;
}
// Red and green are both high with little blue. (0.9, 0.7, 0.2) passes, while white fails because
// its blue equals its green.
bool Gold(const engine::Color& c) {
    return c.r > 0.45f && c.g > 0.35f && c.b < c.g * 0.5f && c.r > c.b * 2.5f;
}

TEST_F(LooksLookTest, TheSkinsScreenShowsThePigInItsSkinAndTheNextSkinOnceBrowsed) {
    Open(menu.skinsButton);
    const engine::PixelImage first = Capture();
    Keep(first, "looks_skins");
    // For a picture of 100000 pixels the worn colour needs more than 5000 and the other one must
    // stay under 500, so the two skins cannot be confused.
    const int area = PictureArea();
    // The pig fills a good part of its picture, in the pink of skin 0.
    EXPECT_GT(CountInPicture(first, Pink), area / 20);
    EXPECT_LT(CountInPicture(first, Green), area / 200);

    Click(*menu.looks.skinShop->rightButtonChangeSkin);
    const engine::PixelImage next = Capture();
    Keep(next, "looks_skins_green");
    EXPECT_GT(CountInPicture(next, Green), area / 20);
    EXPECT_LT(CountInPicture(next, Pink), area / 200);
}

TEST_F(LooksLookTest, TheHatsScreenPutsTheCrownOnThePigsHead) {
    Open(menu.hatsButton);
    // The turn buttons on the picture are golden too: count what the crown adds.
    const int bare = CountInPicture(Capture(), Gold);
    Click(*menu.looks.hatShop->rightButtonChangeDress);  // the cap
    Click(*menu.looks.hatShop->rightButtonChangeDress);  // the crown
    const engine::PixelImage crowned = Capture();
    Keep(crowned, "looks_hats_crown");
    // A quarter of a percent of the picture: 250 more golden pixels in a picture of 100000.
    EXPECT_GT(CountInPicture(crowned, Gold) - bare, PictureArea() / 400);
}

TEST_F(LooksLookTest, TheFatSliderMakesThePigWiderInThePicture) {
    Open(menu.bodyButton);
    const engine::PixelImage before = Capture();
    Keep(before, "looks_body");
    const int pinkBefore = CountInPicture(before, Pink);
    menu.looks.bodyShape->fatSlider->SetValue(100.0f);
    StepFrames(2);
    const engine::PixelImage after = Capture();
    Keep(after, "looks_body_fat");
    // At least a tenth more pink. The product comes before the division because these are
    // integers: 1005 gives 1105, whereas 11 / 10 on its own would be 1.
    EXPECT_GT(CountInPicture(after, Pink), pinkBefore * 11 / 10);
}

}  // namespace
}  // namespace vantry::test
