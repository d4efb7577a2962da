#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "scenes/city/CityBuilder.h"
#include "scenes/templates/RingTemplate.h"

namespace engine {
class Scene;
class Transform;
}  // namespace engine

namespace vantry {

class LevelData;
class StartLevelPositions;

}  // namespace vantry

namespace vantry::scenes {

// A crossing of the city's road grid: the road's number along x (column) and along z (row),
// 0 … blocks; (blocksX / 2, blocksZ / 2) is the middle crossing.
struct Crossing {
    int column = 0;
    int row = 0;
    bool operator==(const Crossing&) const = default;
};

// Where one mission of the city starts. The missions on foot start in the middle of a block,
// where its alleys cross, away from the traffic (cars ram a hero who stands on the road
// reading the mission's pages). A flying mission starts on a crossing and its rings follow its
// route, street by street: two rings a block (half-way and over the next crossing), each
// facing along its street.
struct CityStartPlace {
    // The crossing; or, with `inBlock`, the block whose south-west corner it is (column and
    // row 0 … blocks − 1).
    Crossing start;
    bool inBlock = false;
    float headingDegrees = 0.0f;  // about the vertical; 0 looks along +Z, 90 along +X
    // Flying missions: the crossings after `start`, each sharing a row or a column with the one
    // before. Empty for the other kinds.
    std::vector<Crossing> ringRoute;
};

// The authored start place of the mission named `missionName`, or null when the city does not
// know it (it then starts at the middle crossing facing north and flies the middle street).
const CityStartPlace* FindStartPlace(std::string_view missionName);
CityStartPlace StartPlaceOrDefault(std::string_view missionName, const CityOptions& city);

// World position of a crossing of a city built with `city` (on the ground, y = 0).
engine::Vector3 CrossingPosition(const Crossing& crossing, const CityOptions& city);
// Where the hero of `place` stands.
engine::Vector3 StartPosition(const CityStartPlace& place, const CityOptions& city);

// Height of ring `index` (0-based) of a chain above the street, metres: a gentle wave between
// rooftops of the lowest buildings and the street.
float RingHeight(int index);

// The rings a route makes, in the order they are flown.
std::vector<RingPose> RingPoses(const CityStartPlace& place, const CityOptions& city);

// The start points of every mission of `levels`, indexed by catalogue index, under an object
// "StartPoints"; each point is inactive and, for a flying mission, holds the mission's
// ring chain, so only the played mission's rings ever show. Adds StartLevelPositions for
// `hero`, which puts the hero on the played mission's point when the scene wakes.
engine::Ref<StartLevelPositions> BuildCityStartPoints(engine::Scene& scene, const LevelData& levels,
                                                      const CityOptions& city,
                                                      engine::Transform& hero);

}  // namespace vantry::scenes
