// The city map as a player opens it in a flight: M shows the map camera's picture with a legend,
// every live car and pedestrian, the hero and the next ring have their marks (seen by the map
// camera only), and M closes it again.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Camera.h"
#include "game/GameState.h"
#include "game/levels/LevelCircle.h"
#include "scenes/city/CityLayers.h"
#include "support/WholeGame.h"
#include "world/MovingObject.h"
#include "world/Player.h"
#include "world/TrafficController.h"

namespace vantry::test {
namespace {

namespace Layers = scenes::CityLayers;

bool Sees(const engine::Camera& camera, int layer) {
    return (camera.cullingMask & engine::LayerMask::Bit(layer)) != 0;
}

const engine::SceneObject* MarkOf(const engine::SceneObject& owner) {
    return owner.FindChild("MapMarker");
}

TEST(MapWindowTest, MShowsTheCityWithEveryMarkAndTheLegendAndMClosesIt) {
    WholeGame game({"--mission", "4"});  // the first flight
    game.Step();
    game.AnswerConsent(false);
    ASSERT_TRUE(game.GetToPlay());
    game.Step(240);  // traffic about

    game.Press(SDL_SCANCODE_M);
    engine::Camera* mapCamera = nullptr;
    for (engine::Camera* c : engine::FindObjectsOfType<engine::Camera>())
        if (c->Name() == "MapCamera") mapCamera = c;
    ASSERT_NE(mapCamera, nullptr);
    ASSERT_TRUE(mapCamera->Enabled()) << "the map is open";
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    EXPECT_FALSE(mapCamera->fog);
    for (int layer : {Layers::kGround, Layers::kBuilding, Layers::kCar, Layers::kHuman,
                      Layers::kPickup, Layers::kRing, Layers::kMapMarker})
        EXPECT_TRUE(Sees(*mapCamera, layer)) << "layer " << layer;
    EXPECT_FALSE(Sees(*engine::Camera::Main(), Layers::kMapMarker)) << "marks are the map's";
    for (const char* label : {"You", "Cars", "People", "Coins", "Jetpacks", "Next ring"})
        EXPECT_NE(game.FindVisibleText(label), nullptr) << label << "\n" << game.DescribeScreen();

    // The hero's mark over the hero: marks catch up once a second of real time, which runs on
    // while the map pauses the game.
    game.Step(70);
    const engine::Vector3 hero = GameState::instance->player->Position();
    const engine::SceneObject* heroMark = engine::FindObject("Pig marker");
    ASSERT_NE(heroMark, nullptr);
    EXPECT_EQ(heroMark->Layer(), Layers::kMapMarker);
    EXPECT_LT(
        engine::Distance(heroMark->GetTransform().Position(), hero + engine::Vector3{0, 50, 0}),
        1.0f);
    // Every car and pedestrian about has its mark showing, on the map's layer.
    int traffic = 0;
    for (const TrafficController* controller : engine::FindObjectsOfType<TrafficController>()) {
        for (const engine::Ref<MovingObject>& moving : controller->spawnedObjects) {
            if (!moving || !moving->GetSceneObject().ActiveInHierarchy()) continue;
            const engine::SceneObject* mark = MarkOf(moving->GetSceneObject());
            ASSERT_NE(mark, nullptr) << moving->GetSceneObject().Name();
            EXPECT_EQ(mark->Layer(), Layers::kMapMarker);
            ++traffic;
        }
    }
    EXPECT_GT(traffic, 3);
    // Only the next ring's mark shows.
    int ringsShown = 0;
    for (const LevelCircle* ring : engine::FindObjectsOfType<LevelCircle>(true)) {
        const engine::SceneObject* mark = MarkOf(ring->GetSceneObject());
        ASSERT_NE(mark, nullptr);
        ringsShown += mark->ActiveInHierarchy() ? 1 : 0;
    }
    EXPECT_EQ(ringsShown, 1);

    game.Press(SDL_SCANCODE_M);
    EXPECT_FALSE(mapCamera->Enabled());
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

}  // namespace
}  // namespace vantry::test
