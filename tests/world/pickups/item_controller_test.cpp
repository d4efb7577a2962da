/*
 * Checks the spawner that scatters pick-ups around the hero and takes distant ones back. Each test
 * builds the running scene, sets the spawner's public fields and then steps frames, watching the
 * ObjectSpawned signal or the SpawnedObjects list. Spawning and taking back both work at intervals
 * of game time, so expectations are stated as frame budgets. Most tests make the hero kinematic,
 * so that it neither drifts nor collects what they are counting.
 */
#include <cmath>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "scenes/templates/PickupTemplates.h"
#include "world/InterractibleItem.h"
#include "world/pickups/PickupTest.h"

namespace vantry::test {
namespace {

using ItemControllerTest = PickupTest;

// Distance in the ground plane only. Height is left out because the ring around the hero is
// measured flat, while hero and pick-up may differ in y.
float Horizontal(const engine::Vector3& a, const engine::Vector3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

TEST_F(ItemControllerTest, WithMaxCountZeroNothingIsEverSpawned) {
    BuildRunning();
    int spawned = 0;
    Items().ObjectSpawned.Connect([&](engine::SceneObject&) { ++spawned; });
    // Ten spawn budgets pass, so an empty list cannot be explained by the first interval not
    // having ended.
    StepFrames(10 * kSpawnFrames);
    EXPECT_EQ(spawned, 0);
    EXPECT_TRUE(Items().SpawnedObjects().empty());
}

TEST_F(ItemControllerTest, SpawnsOnePerIntervalOnTheGroundInTheRingUpToMaxCount) {
    BuildRunning();
    Items().bots = {scenes::kCoinTemplate, scenes::kJetpackItemTemplate};
    Items().spawnMinRadius = 5.0f;
    Items().spawnMaxRadius = 8.0f;
    Items().maxCount = 6;
    std::vector<engine::SceneObject*> announced;
    Items().ObjectSpawned.Connect([&](engine::SceneObject& o) {
        // Raised after the pick-up joined the list, and it knows its spawner.
        EXPECT_EQ(Items().SpawnedObjects().back().Get(), &o);
        EXPECT_EQ(o.GetComponent<InterractibleItem>()->itemController.Get(), &Items());
        announced.push_back(&o);
    });
    // Quiet hero: it must not walk into what spawns.
    HeroBody().SetIsKinematic(true);
    // Copied once, which is enough because the kinematic hero stays put while the pick-ups appear.
    const engine::Vector3 hero = Hero().GetTransform().Position();

    StepFrames(30);  // one interval (0.5 s) from the last tick at most
    EXPECT_LE(announced.size(), 1u);
    StepFrames(20 * 30);  // ten seconds: twenty ticks, but only six may lie about
    ASSERT_EQ(announced.size(), 6u);
    int coins = 0;
    for (engine::SceneObject* o : announced) {
        EXPECT_TRUE(o->ActiveSelf());
        const engine::Vector3 p = o->GetTransform().Position();
        // The small margin on both limits absorbs float rounding in the placement.
        EXPECT_GE(Horizontal(p, hero), 5.0f - 1e-3f);
        EXPECT_LE(Horizontal(p, hero), 8.0f + 1e-3f);
        EXPECT_NEAR(p.y, 0.0f, 1e-3f) << "on the ground's top face";
        // The comparison adds 1 for a coin and 0 for a jetpack, so a result from 1 to 5 proves
        // that both templates appeared.
        coins += o->Name() == scenes::kCoinTemplate;
    }
    EXPECT_GT(coins, 0) << "both names are drawn";
    EXPECT_LT(coins, 6) << "both names are drawn";
}

TEST_F(ItemControllerTest, OnlyGroundOnTheMaskCountsAndTriggersAreNoGround) {
    BuildRunning();
    HeroBody().SetIsKinematic(true);
    // A roof on another layer and a large trigger above the whole spawn area.
    engine::SceneObject& roof = ActiveScene().CreateObject("Roof");
    roof.SetLayer(8);
    roof.GetTransform().SetPosition({0.0f, 5.0f, 0.0f});
    // Centred at y = 5 and one unit high, the roof has its top face at 5.5, the height expected
    // once its layer is on the mask.
    roof.AddComponent<engine::BoxCollider>().SetSize({40.0f, 1.0f, 40.0f});
    engine::SceneObject& zone = ActiveScene().CreateObject("Zone");
    zone.GetTransform().SetPosition({0.0f, 10.0f, 0.0f});
    auto& zoneBox = zone.AddComponent<engine::BoxCollider>();
    zoneBox.SetSize({40.0f, 1.0f, 40.0f});
    // As a trigger the zone must be passed over. Were it taken for ground, the coin would land at
    // 10.5 instead of 0.
    zoneBox.SetIsTrigger(true);

    engine::SceneObject& coin = SpawnOne(scenes::kCoinTemplate);
    EXPECT_NEAR(coin.GetTransform().Position().y, 0.0f, 1e-3f);

    // With the ground off the mask there is nothing to stand on: fifty misses, no spawn.
    Items().mask = engine::LayerMask::Bit(9);
    // Raising the limit to five leaves room for more, so only the missing ground can keep the list
    // at one.
    Items().maxCount = 5;
    StepFrames(4 * kSpawnFrames);
    EXPECT_EQ(Items().SpawnedObjects().size(), 1u);
    // The roof's layer: pick-ups land on it.
    Items().mask = engine::LayerMask::Bit(8);
    EXPECT_TRUE(StepUntil([&] { return Items().SpawnedObjects().size() == 2u; }, kSpawnFrames));
    EXPECT_NEAR(Items().SpawnedObjects().back()->GetTransform().Position().y, 5.5f, 1e-3f);
}

TEST_F(ItemControllerTest,
       TakesBackOneFarPickUpPerIntervalEarliestFirstAndExactlyAtTheRadiusStays) {
    // The second argument is the radius beyond which pick-ups are taken back, here 10 units from
    // the hero.
    BuildRunning(ManyCoinsMission(), 10.0f);
    HeroBody().SetIsKinematic(true);
    Hero().GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
    engine::SceneObject& atRadius = SpawnOne(scenes::kCoinTemplate);
    engine::SceneObject& farther = SpawnOne(scenes::kCoinTemplate);
    engine::SceneObject& farthest = SpawnOne(scenes::kCoinTemplate);
    // With the hero at the origin the distances are 10, 10.5 and 12. Only the last two exceed the
    // radius, as the comparison is strict.
    atRadius.GetTransform().SetPosition({10.0f, 0.0f, 0.0f});
    farther.GetTransform().SetPosition({0.0f, 0.0f, 10.5f});
    farthest.GetTransform().SetPosition({-12.0f, 0.0f, 0.0f});

    ASSERT_TRUE(StepUntil([&] { return Items().SpawnedObjects().size() == 2u; }, kSpawnFrames));
    // At 10.5 this one is nearer than the coin at 12 but was spawned before it, so list order
    // decides and not distance.
    EXPECT_FALSE(farther.ActiveSelf()) << "the earliest far one goes first";
    EXPECT_TRUE(farthest.ActiveSelf());
    // The next one waits for the next interval.
    int frames = 0;
    ASSERT_TRUE(StepUntil(
        [&] {
            ++frames;
            return Items().SpawnedObjects().size() == 1u;
        },
        kSpawnFrames));
    // Had both been due in the same tick, this wait would have ended within a frame or so.
    EXPECT_GT(frames, 20);
    EXPECT_FALSE(farthest.ActiveSelf());
    StepFrames(4 * kSpawnFrames);
    ASSERT_EQ(Items().SpawnedObjects().size(), 1u);
    EXPECT_EQ(Items().SpawnedObjects().front().Get(), &atRadius);
    EXPECT_TRUE(atRadius.ActiveSelf());
}

TEST_F(ItemControllerTest, FindsTheHeroWhenSceneDataLeavesItOut) {
    Build(ManyCoinsMission());
    // Cleared before the first frame is stepped, so the spawner has to look the hero up itself
    // when it starts.
    Items().player = nullptr;
    StepFrames(1);
    EXPECT_EQ(Items().player.Get(), rig.player.Get());
}

TEST_F(ItemControllerTest, ThePauseStopsBothRoutines) {
    BuildRunning();
    HeroBody().SetIsKinematic(true);
    engine::SceneObject& coin = SpawnOne(scenes::kCoinTemplate);
    // Gives both routines something to do: this coin is far enough away to be taken back, and a
    // limit of three leaves room to spawn.
    coin.GetTransform().SetPosition({100.0f, 0.0f, 0.0f});
    Items().maxCount = 3;
    engine::Time::SetTimeScale(0.0f);
    StepFrames(5 * kSpawnFrames);
    EXPECT_EQ(Items().SpawnedObjects().size(), 1u);
    EXPECT_TRUE(coin.ActiveSelf());
    // The time scale is global, so it has to be back at 1 before the test ends. The checks above
    // are EXPECTs, which do not return early and skip this.
    engine::Time::SetTimeScale(1.0f);
    EXPECT_TRUE(StepUntil([&] { return !coin.ActiveSelf(); }, kSpawnFrames));
}

}  // namespace
}  // namespace vantry::test
