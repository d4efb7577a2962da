#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "scenes/city/CityMission.h"
#include "support/MissionFixture.h"

namespace vantry {

class MovingObject;
class TrafficController;

}  // namespace vantry

namespace vantry::test {

// A played mission in a small real city (2 × 2 blocks, its navigation mesh, the car and
// pedestrian pools and controllers). The hero stands still (kinematic) in the alley crossing
// of the south-west block, away from every road and sidewalk, unless a test moves it.
class CityTrafficTest : public MissionTest {
protected:
    CityTrafficTest();

    // Builds the city mission with at most `cars` and `pedestrians` live, lets `configure`
    // change options first, and resumes play.
    void PlayCity(int cars, int pedestrians,
                  const std::function<void(scenes::CityMissionOptions&)>& configure = {});
    // Steps until `controller` has spawned one more object; fails the test when none comes.
    MovingObject* WaitForSpawn(TrafficController& controller, int maxFrames = 600);
    void PutHero(const engine::Vector3& position);
    engine::Vector3 HeroPosition() const;

    // The one mission played: a score that is never reached, unless a test sets another.
    std::string mission = OneMission("LevelScores", R"("needScores": 1000000)");
    // Every report to the game state, in order: "car", "kill", "coin", "score:N".
    std::vector<std::string> reports;
    scenes::CityMission city;
};

}  // namespace vantry::test
