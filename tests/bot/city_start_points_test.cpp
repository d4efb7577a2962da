/*
 * Checks where the missions of the catalogue start in the city, and the ring chains of the flying
 * ones. Two tests compare the authored places with the scene as loaded: the hero, the start points
 * and the rings that show. One needs only the catalogue and the authored data, while another takes
 * every place into the loaded city and probes it with the nav mesh, physics and the car lanes.
 * Places are computed with kCity, so those checks hold only while the loaded scene is built with
 * the same options.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "bot/MissionResult.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "game/GameState.h"
#include "game/levels/LevelCircle.h"
#include "game/levels/LevelData.h"
#include "game/levels/StartLevelPositions.h"
#include "scenes/SceneCatalog.h"
#include "scenes/boot/GameBoot.h"
#include "scenes/city/CityLayers.h"
#include "scenes/city/CityMission.h"
#include "scenes/city/CityStartPoints.h"
#include "support/EngineFixture.h"
#include "world/ItemController.h"
#include "world/PathPointSpawner.h"
#include "world/Player.h"

namespace vantry::test {
namespace {

using engine::Vector3;
using scenes::CityLayers::kBuilding;
using scenes::CityLayers::kProp;

// Kinds are told apart by name, so a new flying kind has to be added here, or its missions will be
// held to the rules for starts on foot.
bool IsFlying(const Level& level) {
    const std::string kind = bot::MissionKindName(level);
    return kind == "LevelFly" || kind == "LevelFlyTime";
}

// The shipped city: what the "city" scene builds.
const scenes::CityOptions kCity;
// Integer division picks the middle block, counted from 0: with 5 blocks along a side it is block
// 2, with 6 it is block 3.
const scenes::Crossing kPondBlock{kCity.blocksX / 2, kCity.blocksZ / 2};

class CityStartPointsTest : public EngineTest {
protected:
    // The scenes must be registered before Play can load the city by name. No city is loaded here,
    // so a test that needs one calls Play first.
    CityStartPointsTest() {
        scenes::RegisterAll(GetEngine());
        levels = scenes::LoadRunData().levels.Get();
    }
    // Loads the city for mission `index`, as a mission button does, and wakes it.
    void Play(int index) {
        // The index is set before the load because the start point that shows depends on the
        // current mission. A failed load ends only this helper, not the test that called it.
        levels->SetCurrentLevelIndex(index);
        ASSERT_TRUE(GetEngine().Scenes().LoadSceneNow(scenes::kCitySceneName));
        StepFrames(1);
    }
    int FirstOfKind(const std::string& kind) const {
        for (int i = 0; i < levels->Count(); ++i) {
            if (bot::MissionKindName(*(*levels)[i]) == kind) return i;
        }
        return -1;
    }

    LevelData* levels = nullptr;
};

TEST_F(CityStartPointsTest, EveryMissionHasAnAuthoredPlaceThatSuitsItsKind) {
    ASSERT_NE(levels, nullptr);
    for (int i = 0; i < levels->Count(); ++i) {
        const Level& level = *(*levels)[i];
        SCOPED_TRACE(level.Name());
        EXPECT_EQ(level.sceneName, scenes::kCitySceneName);
        // This lookup gives null for a mission without an entry, whereas StartPlaceOrDefault would
        // hide the gap behind a fallback place.
        const scenes::CityStartPlace* place = scenes::FindStartPlace(level.Name());
        ASSERT_NE(place, nullptr);
        if (!IsFlying(level)) {
            // On foot: inside a block that has buildings, away from the traffic.
            EXPECT_TRUE(place->inBlock);
            EXPECT_TRUE(place->ringRoute.empty());
            EXPECT_GE(place->start.column, 0);
            EXPECT_LT(place->start.column, kCity.blocksX);
            EXPECT_GE(place->start.row, 0);
            EXPECT_LT(place->start.row, kCity.blocksZ);
            EXPECT_NE(place->start, kPondBlock) << "not in the pond";
            continue;
        }
        // Flying: from a crossing, street by street, each leg along one road.
        EXPECT_FALSE(place->inBlock);
        ASSERT_FALSE(place->ringRoute.empty());
        scenes::Crossing from = place->start;
        for (const scenes::Crossing& to : place->ringRoute) {
            // Exactly one coordinate may stay the same. From (2, 3) to (2, 5) passes; a diagonal
            // step to (3, 4) changes both and fails, and so does a leg that stays at (2, 3).
            EXPECT_TRUE((to.column == from.column) != (to.row == from.row))
                << "(" << to.column << ", " << to.row << ")";
            // Crossings lie at both ends of each row of blocks, so there is one more of them than
            // blocks and the upper limit is included, unlike for the block numbers above.
            for (const scenes::Crossing& c : {from, to}) {
                EXPECT_GE(c.column, 0);
                EXPECT_LE(c.column, kCity.blocksX);
                EXPECT_GE(c.row, 0);
                EXPECT_LE(c.row, kCity.blocksZ);
            }
            from = to;
        }
        // The first ring lies ahead of the hero as it starts.
        const std::vector<scenes::RingPose> rings = scenes::RingPoses(*place, kCity);
        const Vector3 start = scenes::StartPosition(*place, kCity);
        const float heading = glm::radians(place->headingDegrees);
        // A heading of 0 points along +z and 90 along +x. The vector is flat, so the dot product
        // measures only how far ahead the ring is: one 8 units ahead and 7 up is over 10 away, yet
        // counts as 8 and fails.
        const Vector3 ahead{std::sin(heading), 0.0f, std::cos(heading)};
        EXPECT_GT(glm::dot(rings.front().position - start, ahead), 10.0f);
    }
}

TEST_F(CityStartPointsTest, TwoMissionsOfTheSceneStartTheHeroAtTheirOwnPoints) {
    for (const char* kind : {"LevelCarDestruction", "LevelKill"}) {
        const int index = FirstOfKind(kind);
        ASSERT_GE(index, 0) << kind;
        Play(index);
        auto* starts = engine::FindObjectOfType<StartLevelPositions>();
        ASSERT_NE(starts, nullptr);
        // Start points are matched to missions by index, so the sizes must agree before the loop
        // below reads them.
        ASSERT_EQ(static_cast<int>(starts->startPosition.size()), levels->Count());
        for (int i = 0; i < levels->Count(); ++i) {
            EXPECT_EQ(
                starts->startPosition[static_cast<std::size_t>(i)]->GetSceneObject().ActiveSelf(),
                i == index)
                << "start point " << i << " of mission " << index;
        }
        const scenes::CityStartPlace place =
            scenes::StartPlaceOrDefault((*levels)[index]->Name(), kCity);
        const Vector3 want = scenes::StartPosition(place, kCity);
        const Player& hero = *GameState::instance->player;
        const Vector3 at = hero.GetTransform().Position();
        EXPECT_NEAR(at.x, want.x, 0.1f) << kind;
        EXPECT_NEAR(at.z, want.z, 0.1f) << kind;
        EXPECT_NEAR(at.y, 0.0f, 0.2f) << kind;
        const float heading = glm::radians(place.headingDegrees);
        // Both directions have length one, so the product is the cosine of the angle between them;
        // 0.999 allows about 2.5 degrees.
        EXPECT_GT(glm::dot(hero.GetTransform().Forward(),
                           Vector3{std::sin(heading), 0.0f, std::cos(heading)}),
                  0.999f)
            << kind << " faces its heading";
        EXPECT_EQ(engine::FindObject("Rings"), nullptr) << "no rings on foot";
    }
}

TEST_F(CityStartPointsTest, AFlyingMissionShowsItsOwnChainAndNoOtherRings) {
    const int index = FirstOfKind("LevelFlyTime");
    ASSERT_GE(index, 0);
    Play(index);
    const std::vector<scenes::RingPose> poses =
        scenes::RingPoses(*scenes::FindStartPlace((*levels)[index]->Name()), kCity);
    std::vector<LevelCircle*> shown;
    std::vector<LevelCircle*> all;
    // The argument makes the search include inactive rings. That lets the test count the hidden
    // ones in `all` and keep those really on show in `shown`, where an inactive parent also rules
    // a ring out.
    for (LevelCircle* ring : engine::FindObjectsOfType<LevelCircle>(true)) {
        all.push_back(ring);
        if (ring->GetSceneObject().ActiveInHierarchy()) shown.push_back(ring);
    }
    ASSERT_EQ(shown.size(), 1u) << "only the chain's first ring shows";
    EXPECT_NEAR(engine::Distance(shown[0]->GetTransform().Position(), poses.front().position), 0.0f,
                1e-3f);
    // The chain under the played start point: every pose, in order, to the winning last ring.
    engine::SceneObject* chain = engine::FindObject("Rings");
    ASSERT_NE(chain, nullptr);
    ASSERT_EQ(chain->Children().size(), poses.size());
    for (std::size_t i = 0; i < poses.size(); ++i) {
        const auto* ring = chain->Children()[i]->GetComponent<LevelCircle>();
        ASSERT_NE(ring, nullptr);
        EXPECT_NEAR(engine::Distance(ring->GetTransform().Position(), poses[i].position), 0.0f,
                    1e-3f);
        // True for the final ring alone: with 4 poses, only i = 3 gives 4 == 4.
        EXPECT_EQ(ring->lastCircle, i + 1 == poses.size());
    }
    // Other flying missions' chains are there, under their hidden start points.
    EXPECT_GT(all.size(), poses.size());
}

TEST_F(CityStartPointsTest, PlacesStandOnTheStreetsAndRingsHangInThemWithAClearWayThrough) {
    Play(0);
    const engine::NavMesh* mesh = engine::NavMesh::Active();
    ASSERT_NE(mesh, nullptr);
    // The ground is left out of the mask, so only buildings and props can block the probes below.
    const std::uint32_t solid = engine::LayerMask::Bit(kBuilding) | engine::LayerMask::Bit(kProp);
    // The road lanes, where the cars drive.
    std::vector<Vector3> lanes;
    for (PathPointSpawner* loop : engine::FindObjectsOfType<PathPointSpawner>()) {
        if (loop->GetSceneObject().Name() != "RoadLoop") continue;
        for (const auto& point : loop->objects)
            lanes.push_back(point->Position());
    }
    // Without this check an empty list would let the distance test below pass for every mission.
    ASSERT_FALSE(lanes.empty());
    for (int i = 0; i < levels->Count(); ++i) {
        const Level& level = *(*levels)[i];
        SCOPED_TRACE(level.Name());
        const scenes::CityStartPlace place = scenes::StartPlaceOrDefault(level.Name(), kCity);
        const Vector3 start = scenes::StartPosition(place, kCity);
        engine::NavMeshHit hit;
        EXPECT_TRUE(mesh->SamplePosition(start, 0.5f, hit)) << "walkable";
        // The sphere is centred 1 unit above the start with radius 0.6, so it covers heights from
        // 0.4 to 1.6, about where the hero's body is.
        EXPECT_TRUE(
            engine::Physics::OverlapSphere(start + Vector3{0.0f, 1.0f, 0.0f}, 0.6f, solid).empty())
            << "clear of buildings and crates";
        if (!IsFlying(level)) {
            for (const Vector3& lane : lanes)
                ASSERT_GT(engine::Distance(start, lane), 10.0f) << "away from the traffic";
            continue;
        }
        // The first leg begins 1 unit above the start, and each later one at the ring before it,
        // so the whole chain is tested piece by piece.
        Vector3 from = start + Vector3{0.0f, 1.0f, 0.0f};
        for (const scenes::RingPose& ring : scenes::RingPoses(place, kCity)) {
            EXPECT_GE(ring.position.y, 5.0f);
            EXPECT_LE(ring.position.y, 12.0f);
            engine::RaycastHit wall;
            const Vector3 leg = ring.position - from;
            // The ray is as long as the leg, so a wall beyond the ring does not count.
            EXPECT_FALSE(
                engine::Physics::Raycast(from, glm::normalize(leg), wall, glm::length(leg), solid))
                << "a wall between rings at " << ring.position.x << ", " << ring.position.z;
            from = ring.position;
        }
    }
}

TEST_F(CityStartPointsTest, ThePickUpSpawnerDropsOnTheOpenGround) {
    Play(0);
    auto* items = engine::FindObjectOfType<ItemController>();
    ASSERT_NE(items, nullptr);
    // Only the spawner's mask is compared; nothing is dropped.
    EXPECT_EQ(items->mask, scenes::CityLayers::kPickupGroundMask);
}

}  // namespace
}  // namespace vantry::test
