// The pointer to the next ring as a player meets it in the first flight: the ring starts out
// above the view, so an arrow at the top of the screen points up with the distance; holding the
// jetpack's key rises until the ring is in view, and the marker sits on it instead.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "game/GameState.h"
#include "game/levels/LevelCircle.h"
#include "support/WholeGame.h"
#include "world/Player.h"
#include "world/TargetIndicator.h"
#include "world/TargetPointer.h"

namespace vantry::test {
namespace {

TEST(RingPointerTest, AnArrowShowsTheWayUpToTheRingAndAMarkerSitsOnItOnceInView) {
    WholeGame game({"--mission", "4"});  // the first flight
    game.Step();
    game.AnswerConsent(false);
    ASSERT_TRUE(game.GetToPlay());
    game.Step(30);

    auto indicators = engine::FindObjectsOfType<TargetIndicator>();
    ASSERT_EQ(indicators.size(), 1u);
    const TargetIndicator& pointer = *indicators.front();
    const engine::Transform* ring = pointer.pointer->Target();
    ASSERT_NE(ring, nullptr);
    ASSERT_NE(ring->GetSceneObject().GetComponent<LevelCircle>(), nullptr);
    const engine::Vector3 hero = GameState::instance->player->Position();
    ASSERT_GT(ring->Position().y, hero.y + 5.0f) << "the first ring hangs in the sky";

    ASSERT_TRUE(pointer.ArrowShowing()) << game.DescribeScreen();
    EXPECT_FALSE(pointer.MarkerShowing());
    EXPECT_GT(pointer.ArrowDirection().y, 0.7f) << "up";
    EXPECT_GT(pointer.edge->GetTransform().Position().y, WholeGame::kHeight * 0.6f) << "on top";
    const int metres = static_cast<int>(std::lround(engine::Distance(ring->Position(), hero)));
    EXPECT_NE(game.FindVisibleText(std::to_string(metres) + " m"), nullptr)
        << game.DescribeScreen();

    game.KeyDown(SDL_SCANCODE_F);
    const bool seen = game.StepUntil([&] { return pointer.MarkerShowing(); }, 60 * 10,
                                     "the marker on the ring once risen into view");
    game.KeyUp(SDL_SCANCODE_F);
    ASSERT_TRUE(seen);
    EXPECT_FALSE(pointer.ArrowShowing());
    // Where the game camera draws the ring this frame, not where it was a frame ago.
    const engine::Vector3 drawn = engine::Camera::Main()->WorldToScreenPoint(ring->Position());
    const engine::Vector3 marker = pointer.marker->GetTransform().Position();
    EXPECT_NEAR(marker.x, drawn.x, 1.0f);
    EXPECT_NEAR(marker.y, drawn.y, 1.0f);
}

}  // namespace
}  // namespace vantry::test
