/*
 * Follows a coin from the spawner to the hero's touch and back to its pool, checking what it pays,
 * in which order it reports this and that it pays only once. BuildRunning comes first and leaves
 * the spawner quiet; SpawnOne then hands out a single coin, and Touch puts the hero on it and
 * steps until it is inactive. One test takes its coin straight from the pool instead, to see what
 * happens when the spawner does not own it.
 */
#include <string>
#include <vector>

#include "data/GameData.h"
#include "data/MoneyData.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Text.h"
#include "game/GameState.h"
#include "game/HUDController.h"
#include "game/PopupController.h"
#include "scenes/templates/PickupTemplates.h"
#include "utils/pool/ObjectPoolManager.h"
#include "world/CoinItem.h"
#include "world/pickups/PickupTest.h"

namespace vantry::test {
namespace {

using CoinTest = PickupTest;

TEST_F(CoinTest, PaysOneCoinThenFivePointsThenOneCoinPickedAndSoundsOnce) {
    BuildRunning();
    // Set before the handlers are connected, so this change is not recorded; starting from 41 also
    // tells adding one from setting one.
    Money().SetMoney(41);
    engine::SceneObject& coin = SpawnOne(scenes::kCoinTemplate);

    // All three signals write into one list, so comparing it checks their order as well as how
    // often each was raised.
    std::vector<std::string> order;
    Money().MoneyChanged.Connect([&] {
        order.push_back("money " + std::to_string(Money().Money()));
        // The head-up display follows in the same frame.
        order.push_back("hud " + rig.hud->coinsText->GetText());
    });
    rig.state->ScoresChanged.Connect(
        [&](int p) { order.push_back("scores " + std::to_string(p)); });
    rig.state->CoinPicked.Connect([&] {
        order.push_back("coin, sounds so far " + std::to_string(NullAudio().PlayCount("coin")));
    });

    Touch(coin);
    // No sound is counted yet when CoinPicked is raised, and one is afterwards: the coin's sound
    // comes after its signals.
    EXPECT_EQ(order, (std::vector<std::string>{"money 42", "hud 42", "scores 5",
                                               "coin, sounds so far 0"}));
    EXPECT_EQ(NullAudio().PlayCount("coin"), 1);
    const auto& play = NullAudio().Plays().back();
    EXPECT_EQ(play.clip, "coin");
    EXPECT_GE(play.gain, 0.8f);
    EXPECT_LE(play.gain, 1.2f);
    EXPECT_GE(play.pitch, 0.8f);
    EXPECT_LE(play.pitch, 1.2f);
    // The mission counted it; the hero's several colliders did not pay twice.
    StepFrames(10);
    EXPECT_EQ(Money().Money(), 42);
    EXPECT_EQ(order.size(), 4u);
}

TEST_F(CoinTest, ShowsAYellowPlusOneWhereTheCoinLay) {
    BuildRunning();
    engine::SceneObject& coin = SpawnOne(scenes::kCoinTemplate);
    // Copied before the touch, because the coin is back in the pool by the time the pop-up is
    // checked.
    const engine::Vector3 at = coin.GetTransform().Position();
    Touch(coin);
    ASSERT_EQ(rig.popups->popups.size(), 1u);
    engine::SceneObject& popup = *rig.popups->popups.front();
    auto* text = popup.GetComponentInChildren<engine::TextMesh>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, "+1");
    EXPECT_FLOAT_EQ(text->color.g, engine::Color::Yellow().g);
    EXPECT_NEAR(engine::Distance(popup.GetTransform().Position(), at), 0.0f, 0.5f);
}

TEST_F(CoinTest, AConsumedCoinGoesBackToItsPoolAndComesBackUnused) {
    BuildRunning();
    engine::SceneObject& coin = SpawnOne(scenes::kCoinTemplate);
    Touch(coin);
    // The spawner must drop the coin from its list as well, since SpawnOne recognises a new
    // pick-up by that list growing.
    EXPECT_TRUE(Items().SpawnedObjects().empty());
    EXPECT_FALSE(coin.ActiveSelf());
    EXPECT_EQ(coin.Parent()->Name(), scenes::kCoinTemplate);  // under the pool's holder

    // Taking it back again is a no-op: it is no longer the spawner's.
    Items().ReturnInPull(coin);
    EXPECT_FALSE(coin.ActiveSelf());

    // The pool hands the same copy out again, ready to be picked up once more.
    Hero().GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
    StepFrames(5);
    engine::SceneObject& again = SpawnOne(scenes::kCoinTemplate);
    EXPECT_EQ(&again, &coin);
    // It is the same object as before, so a flag left over from the first pick-up would show here.
    EXPECT_FALSE(again.GetComponent<CoinItem>()->Used());
    const int money = Money().Money();
    Touch(again);
    EXPECT_EQ(Money().Money(), money + 1);
}

TEST_F(CoinTest, ACoinTheSpawnerDoesNotKnowStaysButPaysOnlyOnce) {
    BuildRunning();
    // Handed out by the pool directly: the spawner's take-back leaves it alone.
    engine::SceneObject& coin = *ObjectPoolManager::Instance()->Acquire(
        scenes::kCoinTemplate, {4.0f, 0.0f, 4.0f}, engine::QuatIdentity());
    // SpawnOne is not used here, so the coin's link to the spawner is set by hand.
    coin.GetComponent<CoinItem>()->itemController = &Items();
    // Two colliders of the hero that count as the hero.
    Hero().GetSceneObject().FindChild("Destroyer")->SetTag("PlayerSmasher");
    // The coin stays active, so waiting for its release would make Touch throw; this way it just
    // steps ten frames.
    Touch(coin, /*expectReleased=*/false);
    EXPECT_EQ(Money().Money(), 1);
    EXPECT_TRUE(coin.ActiveSelf());
    EXPECT_TRUE(coin.GetComponent<CoinItem>()->Used());
    // Leaving the coin first makes the second touch a new contact rather than the old one going
    // on.
    Hero().GetTransform().SetPosition({-6.0f, 0.0f, -6.0f});
    StepFrames(5);
    Touch(coin, /*expectReleased=*/false);
    EXPECT_EQ(Money().Money(), 1);
}

TEST_F(CoinTest, CollectingTheNeededCoinsWinsTheMission) {
    // Two coins are needed instead of the default 1000: the first must not win, and the second
    // must raise Win exactly once.
    BuildRunning(OneMission("LevelCollectCoins", R"("needCoins": 2)"));
    int wins = 0;
    rig.state->Win.Connect([&] { ++wins; });
    Touch(SpawnOne(scenes::kCoinTemplate));
    EXPECT_EQ(wins, 0);
    Touch(SpawnOne(scenes::kCoinTemplate));
    EXPECT_EQ(wins, 1);
}

}  // namespace
}  // namespace vantry::test
