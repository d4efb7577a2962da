// The interface's pictures as a player meets them: every coin, the free prize, the padlocks of
// the missions and the pig beside the message window are painted pictures, and no screen shows
// a plain square where a picture belongs.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "support/WholeGame.h"

namespace vantry::test {
namespace {

// A text is drawn on it: it is the backing of a label, not an icon.
bool Labelled(const engine::Image& image) {
    const engine::Rect r = image.GetRectTransform().ScreenRect();
    for (engine::Text* text : engine::FindObjectsOfType<engine::Text>()) {
        if (!WholeGame::IsVisible(*text) || text->GetText().empty()) continue;
        const engine::Vector2 c = text->GetRectTransform().ScreenRect().Center();
        if (r.Contains(c)) return true;
    }
    return false;
}

// What is on screen now: every sprite drawn finds its picture, and no small opaque square
// with no text on it (a placeholder where an icon should be) shows.
void ExpectNoPlaceholders(WholeGame& game, std::string_view screen) {
    SCOPED_TRACE(std::string(screen));
    const engine::UiTextures& textures = engine::UiSystem::Get().Textures();
    for (engine::Image* image : engine::FindObjectsOfType<engine::Image>()) {
        if (!WholeGame::IsVisible(*image)) continue;
        const engine::SceneObject& o = image->GetSceneObject();
        if (const engine::Sprite* sprite = image->ActiveSprite()) {
            EXPECT_NE(textures.Find(sprite->textureName), nullptr)
                << o.Name() << " draws the missing picture '" << sprite->textureName << "'";
            continue;
        }
        const engine::Vector2 size = image->GetRectTransform().Size();
        const bool squarish = size.x > 0.0f && size.y > 0.0f && size.x <= 200.0f &&
                              size.y <= 200.0f && size.x < 1.4f * size.y && size.y < 1.4f * size.x;
        EXPECT_FALSE(squarish && image->DrawColor().a > 0.9f && !Labelled(*image))
            << o.Name() << " is a plain " << size.x << "×" << size.y << " square\n"
            << game.DescribeScreen();
    }
}

// `path` shows as a painted picture.
void ExpectPicture(WholeGame& game, std::string_view path) {
    const engine::Image* image = game.Find<engine::Image>(path);
    ASSERT_NE(image, nullptr) << path << " is not on screen\n" << game.DescribeScreen();
    const engine::Sprite* sprite = image->ActiveSprite();
    ASSERT_NE(sprite, nullptr) << path << " has no picture";
    EXPECT_NE(engine::UiSystem::Get().Textures().Find(sprite->textureName), nullptr) << path;
}

TEST(PicturesTest, TheMenuAndItsShopsShowPicturesNotSquares) {
    WholeGame game;
    game.Step(3);
    game.AnswerConsent(false);
    game.Step(3);
    ExpectPicture(game, "MainScreen/Panel/Coin");
    ExpectPicture(game, "FreePrize/Icon");
    ExpectPicture(game, "FreePrize/Background");
    ExpectNoPlaceholders(game, "main screen");

    ASSERT_TRUE(game.Tap("FreePrize/Take"));
    game.Step(3);
    ExpectPicture(game, "PrizeWindow/Coin");
    ExpectNoPlaceholders(game, "prize window");
    ASSERT_TRUE(game.Tap("PrizeWindow/Close"));

    ASSERT_TRUE(game.Tap("MainScreen/Panel/Play"));
    game.Step(3);
    ExpectPicture(game, "Mission2/Lock");
    ExpectNoPlaceholders(game, "missions");
    ASSERT_TRUE(game.Tap("MissionsScreen/Panel/Back"));

    ASSERT_TRUE(game.Tap("MainScreen/Panel/Customize"));
    ASSERT_TRUE(game.Tap("CustomizationScreen/Panel/Skins"));
    game.Step(3);
    ExpectPicture(game, "PriceCoin");
    ExpectNoPlaceholders(game, "skin shop");
}

TEST(PicturesTest, TheMissionShowsTheCoinAndThePigBesideItsMessages) {
    WholeGame game({"--mission", "2"});
    game.Step();
    game.AnswerConsent(false);
    ASSERT_TRUE(game.StepUntil(
        [&] {
            // The advert before the mission is closed as a player would.
            if (game.FindButton("AdvertCard/Close")) game.Tap("AdvertCard/Close");
            return game.Find<engine::Image>("InfoChar") != nullptr;
        },
        60 * 30, "the mission's description"));
    ExpectPicture(game, "InfoChar");
    ExpectPicture(game, "Coins/Icon");
    ExpectNoPlaceholders(game, "message window");
    ASSERT_TRUE(game.GetToPlay());
    ExpectNoPlaceholders(game, "play");
}

}  // namespace
}  // namespace vantry::test
