/*
 * Draws the menu with OpenGL into an offscreen picture and checks the colour of chosen pixels.
 * SetUp() attaches the UI renderer, builds the menu scene with a fake ad network and steps two
 * frames. Each test then clicks its way to a screen, captures one picture and compares points
 * worked out from the widgets' layout rectangles. The checks therefore follow a widget that moves,
 * but they need the sampled spot to be free of anything drawn over it.
 */
#include <string>

#include "ad/RewardVideoButton.h"
#include "data/GameData.h"
#include "data/MoneyData.h"
#include "engine/core/SceneObject.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/gl/UiGlRenderer.h"
#include "menu/BackButtonNavigationElement.h"
#include "menu/FreePrizeManager.h"
#include "menu/UpgradeController.h"
#include "menu/UpgradeElement.h"
#include "scenes/menu/MenuScene.h"
#include "support/FakeAdNetwork.h"
#include "support/GlRenderFixture.h"
#include "support/UiClicks.h"

namespace vantry::test {
namespace {

// The menu drawn by the real OpenGL renderer offscreen at 1280×720.
class MenuLookTest : public GlRenderTest {
protected:
    MenuLookTest() : GlRenderTest(1280, 720) {}
    void SetUp() override {
        GlRenderTest::SetUp();
        // A fatal assertion leaves only the function it stands in, so without this check a failed
        // base setup would carry on here and use a renderer that may not exist.
        if (HasFatalFailure()) return;
        // The UI renderer attaches to the OpenGL backend type; with another backend the cast gives
        // null and the next line ends the setup.
        auto* gl = dynamic_cast<engine::gl::GlRenderBackend*>(&Render().Backend());
        ASSERT_NE(gl, nullptr);
        ASSERT_TRUE(engine::gl::UiGlRenderer::Attach(*gl).Valid());
        ads = &GetEngine().Assets().Create<FakeAdNetwork>("ads");
        // Set before the menu is built, so the menu meets a network that already has a video to
        // offer.
        ads->incentivizedLoaded = true;
        scenes::MenuSceneOptions options;
        options.adNetwork = ads;
        menu = scenes::BuildMenuScene(ActiveScene(), options);
        StepFrames(2);
    }
    void Click(engine::Button& button) {
        ClickButton(button);
        // Gives the screen the click has opened time to be updated before a test captures it.
        StepFrames(2);
    }
    FakeAdNetwork* ads = nullptr;
    scenes::MenuScene menu;

    // The screen pixel at the middle of a widget.
    static engine::Vector2 Centre(const engine::Component& widget) {
        // Brings the layout up to date first; a rectangle read before that could still hold the
        // old position.
        engine::UiSystem::Get().UpdateLayout();
        return engine::RectTransform::Require(widget.GetSceneObject()).ScreenRect().Center();
    }
    static ::testing::AssertionResult ColourAt(const engine::PixelImage& image,
                                               const engine::Component& widget,
                                               const engine::Color& expected) {
        const engine::Vector2 at = Centre(widget);
        return PixelNear(image, static_cast<int>(at.x), static_cast<int>(at.y), expected);
    }
    // A button's face beside its label: just inside its left edge, halfway up.
    static ::testing::AssertionResult FaceAt(const engine::PixelImage& image,
                                             const engine::Component& button,
                                             const engine::Color& expected) {
        engine::UiSystem::Get().UpdateLayout();
        const engine::Rect r = engine::RectTransform::Require(button.GetSceneObject()).ScreenRect();
        return PixelNear(image, static_cast<int>(r.x) + 8, static_cast<int>(r.Center().y),
                         expected);
    }
    // The index is the row's place in the shop. An index out of range throws from at() instead of
    // reading past the list.
    UpgradeElement& Row(int i) {
        return *menu.upgrades->upgradesElementList.at(i)->GetComponent<UpgradeElement>();
    }
};

const engine::Color kButtonYellow{0.95f, 0.75f, 0.2f, 1.0f};

TEST_F(MenuLookTest, TheMainScreenShowsItsButtonsAndTheFreePrize) {
    const engine::PixelImage image = Capture();
    Keep(image, "menu_main");
    for (const auto& button : {menu.playButton, menu.upgradesButton, menu.customizeButton,
                               menu.settingsButton, menu.quitButton}) {
        EXPECT_TRUE(FaceAt(image, *button, kButtonYellow)) << button->Name();
    }
    // No prize taken yet: the widget is full.
    EXPECT_TRUE(ColourAt(image, *menu.freePrize->freePrizeIcon, {1.0f, 0.8f, 0.15f}));
    EXPECT_TRUE(FaceAt(image, *menu.rewardButton, kButtonYellow));
}

TEST_F(MenuLookTest, TheUpgradeShopShowsEachUpgradesPictureAndItsLevels) {
    // The coins come first, since the purchase below is paid from them.
    GameData::Instance()->moneyData->SetMoney(420);
    Click(*menu.upgradesButton);
    Click(*Row(0).buyButton);  // one level of life
    const engine::PixelImage image = Capture();
    Keep(image, "menu_shop");
    // The colours below belong to particular upgrades. If the order of the rows changes, the test
    // stops here with a name instead of reporting a puzzling colour.
    ASSERT_EQ(Row(0).element->Name(), "lifeUpgradeName");
    EXPECT_TRUE(ColourAt(image, *Row(0).avatar, {0.9f, 0.15f, 0.2f})) << "a red heart";
    ASSERT_EQ(Row(3).element->Name(), "greenBottleUpgrName");
    EXPECT_TRUE(ColourAt(image, *Row(3).avatar, {0.2f, 0.75f, 0.3f})) << "a green bottle";
    const engine::Color lit{0.3f, 0.9f, 0.3f};
    const engine::Color dark{0.08f, 0.08f, 0.1f};
    // One level was bought, so the first marker is lit and the second is still dark.
    EXPECT_TRUE(ColourAt(image, Row(0).indicatorElements.at(0)->GetTransform(), lit));
    EXPECT_TRUE(ColourAt(image, Row(0).indicatorElements.at(1)->GetTransform(), dark));
    // The markers stand side by side, not on top of each other.
    EXPECT_GT(Centre(Row(0).indicatorElements.at(1)->GetTransform()).x,
              Centre(Row(0).indicatorElements.at(0)->GetTransform()).x + 10.0f);
}

TEST_F(MenuLookTest, OpenedMissionsHaveAWhiteFrameAndLockedOnesADimOne) {
    Click(*menu.playButton);
    const engine::PixelImage image = Capture();
    Keep(image, "menu_missions");
    // A point on the frame: just inside a button's left edge.
    auto frameAt = [&](const engine::Button& button) {
        engine::UiSystem::Get().UpdateLayout();
        const engine::Rect r = engine::RectTransform::Require(button.GetSceneObject()).ScreenRect();
        // Two pixels in, where FaceAt() goes eight, so this reads the frame and not the face
        // behind it.
        return image.At(static_cast<int>(r.x) + 2, static_cast<int>(r.Center().y));
    };
    // Nothing has been played yet, so only the first mission is open and the second serves as the
    // locked one.
    EXPECT_TRUE(ColorNear(frameAt(*menu.missionButtons[0]), engine::Color::White()));
    const engine::Color locked = frameAt(*menu.missionButtons[1]);
    // Only a range is required, and of the red channel alone: clearly darker than white, but not
    // so dark that the frame disappears.
    EXPECT_LT(locked.r, 0.7f);
    EXPECT_GT(locked.r, 0.2f);
}

}  // namespace
}  // namespace vantry::test
