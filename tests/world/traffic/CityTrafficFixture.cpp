/*
 * Builds a small city mission for the traffic tests, starts play in it and gives the tests a few
 * ways to move the hero and wait for traffic. PlayCity has to run first, because it fills city and
 * rig, which the other methods and the tests dereference. The signals it connects append to
 * reports as they fire, so a test can compare the whole sequence of events.
 */
#include "CityTrafficFixture.h"

#include "data/GameData.h"
#include "engine/core/SceneObject.h"
#include "engine/nav/NavSystem.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Random.h"
#include "game/GameState.h"
#include "game/levels/LevelCatalogue.h"
#include "world/Player.h"
#include "world/TrafficController.h"

namespace vantry::test {

CityTrafficTest::CityTrafficTest() {
    engine::Random::Seed(7411u);
}

void CityTrafficTest::PlayCity(int cars, int pedestrians,
                               const std::function<void(scenes::CityMissionOptions&)>& configure) {
    LevelCatalogueResult r = LevelCatalogue::FromJson(mission, GetEngine().Assets());
    // A failed assertion leaves PlayCity but not the test that called it, which then goes on
    // without a city.
    ASSERT_NE(r.catalogue, nullptr) << r.error;
    r.catalogue->SetCurrentLevelIndex(0);

    scenes::CityMissionOptions options;
    options.rig.data = RunData();
    options.rig.data.levels = r.catalogue;
    options.rig.adNetwork = &Ads();
    options.city.blocksX = 2;
    options.city.blocksZ = 2;
    options.city.pondBlock = scenes::CityOptions::kNoPond;
    options.city.ringCount = 0;
    options.traffic.maxCars = cars;
    options.traffic.maxPedestrians = pedestrians;
    options.traffic.spawnMinRadius = 0.0f;
    options.traffic.spawnMaxRadius = 60.0f;
    options.traffic.spawnDestroyRadius = 1000.0f;
    // Runs after the defaults above and before the build, so a test can override any of them; an
    // empty function is skipped because calling it would throw.
    if (configure) configure(options);
    city = scenes::BuildCityMission(ActiveScene(), options);
    rig = city.rig;
    GameData::Instance()->levelData = r.catalogue;

    rig.player->GetComponent<engine::RigidBody>()->SetIsKinematic(true);
    // The middle of the south-west block, between its four buildings.
    PutHero({-26.0f, 0.0f, -26.0f});

    GameState& state = *rig.state;
    state.CarDestroyed.Connect([this] { reports.push_back("car"); });
    state.BotKill.Connect([this] { reports.push_back("kill"); });
    state.ScoresChanged.Connect([this](int p) { reports.push_back("score:" + std::to_string(p)); });
    StepFrames(1);
    CloseMessage();
}

MovingObject* CityTrafficTest::WaitForSpawn(TrafficController& controller, int maxFrames) {
    MovingObject* latest = nullptr;
    // The handler holds a reference to a local, so it is disconnected before the return, also on a
    // timeout. After a timeout the result is null and the caller has to check it.
    const std::uint64_t token = controller.Spawned.Connect([&](MovingObject* o) { latest = o; });
    const bool came = StepUntil([&] { return latest != nullptr; }, maxFrames);
    controller.Spawned.Disconnect(token);
    EXPECT_TRUE(came) << "nothing spawned within " << maxFrames << " frames";
    // Already on its point with its target set; it has not moved yet.
    return latest;
}

void CityTrafficTest::PutHero(const engine::Vector3& position) {
    rig.player->GetTransform().SetPosition(position);
}

engine::Vector3 CityTrafficTest::HeroPosition() const {
    return rig.player->GetTransform().Position();
}

}  // namespace vantry::test
