/*
 * Turns the city's missions into places in the world. A fixed table gives a mission's crossing or
 * block, heading and ring route; grid positions become world positions from the city's block and
 * road sizes. BuildCityStartPoints goes through the catalogue, looks each level up by name, falls
 * back to a default place, and hangs an inactive point under one root. Flying levels also get a
 * ring chain under their point. The points are collected in catalogue order, which is what ties a
 * point to its level.
 */
#include "scenes/city/CityStartPoints.h"

#include <array>
#include <cmath>
#include <string>

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Log.h"
#include "game/levels/LevelData.h"
#include "game/levels/LevelFly.h"
#include "game/levels/LevelFlyTime.h"
#include "game/levels/StartLevelPositions.h"

namespace vantry::scenes {
namespace {

struct NamedPlace {
    std::string_view mission;
    CityStartPlace place;
};

// The missions of the catalogue in the city, spread over its blocks (all but the pond's) so
// that successive missions start in different streets. Headings look down an alley or a
// street. The flying routes keep to the streets, where the hero flies below the rooftops
// without touching a wall.
const std::array<NamedPlace, 24>& Places() {
    // Built on the first call and kept until the program ends, so pointers into it stay valid.
    // Each row reads: mission name, then start crossing or block, in-block flag, heading and ring
    // route.
    static const std::array<NamedPlace, 24> places = {{
        {"tutorial", {{1, 1}, true, 0.0f, {}}},
        {"cars-1", {{1, 2}, true, 90.0f, {}}},
        {"coins-1", {{2, 1}, true, 0.0f, {}}},
        {"kill-1", {{1, 3}, true, 180.0f, {}}},
        {"fly-1", {{2, 0}, false, 0.0f, {{2, 3}}}},
        {"scores-1", {{3, 2}, true, 270.0f, {}}},
        {"cars-2", {{2, 0}, true, 90.0f, {}}},
        {"coins-2", {{0, 2}, true, 0.0f, {}}},
        {"scores-time-1", {{3, 1}, true, 180.0f, {}}},
        {"kill-2", {{2, 3}, true, 270.0f, {}}},
        {"fly-time-1", {{0, 1}, false, 90.0f, {{2, 1}, {2, 3}}}},
        {"scores-2", {{1, 0}, true, 0.0f, {}}},
        {"cars-3", {{3, 3}, true, 180.0f, {}}},
        {"coins-3", {{1, 1}, true, 90.0f, {}}},
        {"fly-2", {{4, 4}, false, 180.0f, {{4, 2}, {1, 2}}}},
        {"kill-3", {{3, 0}, true, 270.0f, {}}},
        {"scores-time-2", {{0, 3}, true, 90.0f, {}}},
        {"cars-4", {{2, 1}, true, 0.0f, {}}},
        {"fly-time-2", {{0, 4}, false, 90.0f, {{3, 4}, {3, 1}}}},
        {"coins-4", {{0, 0}, true, 0.0f, {}}},
        {"scores-3", {{1, 2}, true, 180.0f, {}}},
        {"kill-4", {{3, 2}, true, 90.0f, {}}},
        {"cars-5", {{0, 1}, true, 270.0f, {}}},
        {"scores-time-3", {{1, 1}, true, 0.0f, {}}},
    }};
    return places;
}

// Goes by the level's class, not by its name or table row, so a flying level the table lacks still
// gets rings, along the default route.
bool IsFlying(const Level* level) {
    return dynamic_cast<const LevelFly*>(level) || dynamic_cast<const LevelFlyTime*>(level);
}

// Takes x before z so that the angle is measured from +Z towards +X, as headingDegrees is: a leg
// towards +X gives atan2(10, 0) = 90, one towards -Z gives 180.
float YawAlong(const engine::Vector3& from, const engine::Vector3& to) {
    return glm::degrees(std::atan2(to.x - from.x, to.z - from.z));
}

}  // namespace

// Compares whole names in table order. The result points into the static table, so callers must
// not free it.
const CityStartPlace* FindStartPlace(std::string_view missionName) {
    for (const NamedPlace& p : Places()) {
        if (p.mission == missionName) return &p.place;
    }
    return nullptr;
}

CityStartPlace StartPlaceOrDefault(std::string_view missionName, const CityOptions& city) {
    if (const CityStartPlace* place = FindStartPlace(missionName)) return *place;
    // The middle crossing, facing north up the middle street to the far edge.
    const Crossing middle{city.blocksX / 2, city.blocksZ / 2};
    // Row blocksZ is the last crossing, since n blocks have n + 1 roads. With 4 by 4 blocks the
    // start is (2, 2) and the route ends at (2, 4).
    return {middle, false, 0.0f, {{middle.column, city.blocksZ}}};
}

engine::Vector3 CrossingPosition(const Crossing& crossing, const CityOptions& city) {
    const engine::Vector2 half = CityHalfExtent(city);
    // From one road's centre to the next. The first road's centre lies half a road in from the
    // city's edge, so with blocks of 40 and roads of 10, column 2 is 2 * 50 + 5 = 105 from that
    // edge.
    const float pitch = city.blockSize + city.roadWidth;
    return {-half.x + static_cast<float>(crossing.column) * pitch + city.roadWidth * 0.5f, 0.0f,
            -half.y + static_cast<float>(crossing.row) * pitch + city.roadWidth * 0.5f};
}

engine::Vector3 StartPosition(const CityStartPlace& place, const CityOptions& city) {
    engine::Vector3 at = CrossingPosition(place.start, city);
    if (place.inBlock) {
        // Half a road to the kerb and half a block beyond it. Added towards +X and +Z, because the
        // crossing is the block's south-west corner.
        const float toMiddle = (city.roadWidth + city.blockSize) * 0.5f;
        at += engine::Vector3{toMiddle, 0.0f, toMiddle};
    }
    return at;
}

float RingHeight(int index) {
    constexpr std::array<float, 6> wave = {6.0f, 8.0f, 10.0f, 11.0f, 10.0f, 8.0f};
    // The wave repeats after six rings: ring 3 is at 11, ring 6 back at 6. The index must not be
    // negative.
    return wave[static_cast<std::size_t>(index) % wave.size()];
}

// Walks the route leg by leg, each leg starting where the last one ended. The start crossing gets
// no ring: from (2, 0) to (2, 3) there are 3 blocks and 6 rings, the last over (2, 3).
std::vector<RingPose> RingPoses(const CityStartPlace& place, const CityOptions& city) {
    std::vector<RingPose> poses;
    Crossing from = place.start;
    for (const Crossing& to : place.ringRoute) {
        // Only warns. A diagonal leg still gets its rings, in a straight line across the blocks.
        if (to.column != from.column && to.row != from.row) {
            engine::Log::Warning("ring route from ({}, {}) to ({}, {}) leaves the streets",
                                 from.column, from.row, to.column, to.row);
        }
        const engine::Vector3 a = CrossingPosition(from, city);
        const engine::Vector3 b = CrossingPosition(to, city);
        // One of the two terms is zero on a leg that keeps to a street. A leg to the same crossing
        // counts 0 blocks, so the loop below is skipped and nothing is divided by zero.
        const int blocks = std::abs(to.column - from.column) + std::abs(to.row - from.row);
        const float yaw = YawAlong(a, b);
        for (int i = 1; i <= 2 * blocks; ++i) {
            engine::Vector3 at = a + (b - a) * (static_cast<float>(i) / (2.0f * blocks));
            // Uses the length of the whole chain, not i, so the wave runs on across corners: after
            // a first leg of 4 rings the next ring has index 4 and height 10.
            at.y = RingHeight(static_cast<int>(poses.size()));
            poses.push_back({at, yaw});
        }
        from = to;
    }
    return poses;
}

engine::Ref<StartLevelPositions> BuildCityStartPoints(engine::Scene& scene, const LevelData& levels,
                                                      const CityOptions& city,
                                                      engine::Transform& hero) {
    engine::BuildScope build;
    engine::SceneObject& root = scene.CreateObject("StartPoints");
    auto& starts = root.AddComponent<StartLevelPositions>();
    starts.playerTransform = &hero;
    for (int i = 0; i < levels.Count(); ++i) {
        const Level& level = *levels[i];
        // Every index gets a point, even a mission of another scene (never played here): the
        // list is indexed by catalogue index.
        engine::SceneObject& point = root.CreateChild(fmt::format("Start{}", i));
        // Reports the gap but carries on; the default place is filled in just below.
        if (!FindStartPlace(level.Name())) {
            engine::Log::Warning(
                "the city has no start place for mission {} '{}'; it starts at "
                "the middle crossing",
                i, level.Name());
        }
        const CityStartPlace place = StartPlaceOrDefault(level.Name(), city);
        point.GetTransform().SetPositionAndRotation(
            StartPosition(place, city),
            engine::QuatAngleAxis(place.headingDegrees, engine::Vec3::Up));
        // The chain is a child of the point, so it is shown and hidden together with it.
        if (IsFlying(&level)) MakeRingChain(point.CreateChild("Rings"), RingPoses(place, city));
        point.SetActive(false);
        // Must run once for each level, without skipping, or later entries would no longer match
        // their catalogue index.
        starts.startPosition.emplace_back(&point.GetTransform());
    }
    return &starts;
}

}  // namespace vantry::scenes
