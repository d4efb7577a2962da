// The game's buttons under the mouse, as a player moves it over the menu.
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "support/WholeGame.h"

namespace vantry::test {
namespace {

TEST(ButtonsTest, TheButtonUnderTheMouseLightsUpAndGoesBackWhenItLeaves) {
    WholeGame game;
    game.Step(3);
    game.AnswerConsent(false);
    game.Step(3);
    engine::Button* button = game.FindButton("MainScreen/Panel/Customize");
    ASSERT_NE(button, nullptr) << game.DescribeScreen();
    auto* face = dynamic_cast<engine::Image*>(button->targetGraphic.Get());
    ASSERT_NE(face, nullptr);
    const engine::Sprite* normal = face->ActiveSprite();
    ASSERT_NE(normal, nullptr) << "the button has no face of its own";
    ASSERT_EQ(button->CurrentState(), engine::SelectionState::Normal);

    const engine::Vector2 centre = WholeGame::CentreOf(button->GetSceneObject());
    game.MoveMouse(centre);
    game.Step();
    EXPECT_EQ(button->CurrentState(), engine::SelectionState::Highlighted);
    EXPECT_NE(face->ActiveSprite(), normal) << "it looks the same under the mouse";

    // Off every button, to the screen's top left corner.
    game.MoveMouse({4.0f, WholeGame::kHeight - 4.0f});
    game.Step();
    EXPECT_EQ(button->CurrentState(), engine::SelectionState::Normal);
    EXPECT_EQ(face->ActiveSprite(), normal);

    // Over it again and clicked: the click goes through as before.
    game.MoveMouse(centre);
    game.Click(centre);
    EXPECT_TRUE(game.Find<engine::Button>("CustomizationScreen/Panel/Skins") != nullptr)
        << game.DescribeScreen();
}

}  // namespace
}  // namespace vantry::test
