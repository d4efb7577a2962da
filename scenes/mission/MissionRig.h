#pragma once

#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "scenes/boot/GameBoot.h"
#include "scenes/ui/MinimapRig.h"
#include "scenes/world/Outdoors.h"

namespace engine {
class Scene;
class SceneObject;
class Camera;
class Button;
class Text;
}  // namespace engine

namespace vantry {

class IAdNetwork;
class LevelData;
class MoneyData;
class GameState;
class GameMessage;
class HUDController;
class Player;
class ItemController;
class AdBreakScreen;
class AdController;
class Tutorial;
class GUIComboCounter;
class PopupController;
class SoundController;
class ObjectPoolManager;
class MapController;
class GameStateFinish;
class GameOverState;
class PauseState;
class SceneLoader;

}  // namespace vantry

namespace vantry::scenes {

// Everything of a played mission that is not the city: the game state and its screens, the
// hero, the sound player, the pools, the ad facade. Built inside the scene's build, so every
// reference is set before anything wakes. The scene-surviving singletons (GameData,
// SoundController, AdController) are made only when none exists yet.
struct MissionRig {
    engine::Ref<GameState> state;
    engine::Ref<GameMessage> message;
    engine::Ref<HUDController> hud;
    engine::Ref<Player> player;
    engine::Ref<ItemController> items;
    engine::Ref<AdBreakScreen> adBreak;
    engine::Ref<Tutorial> tutorial;
    engine::Ref<GUIComboCounter> combo;
    engine::Ref<PopupController> popups;
    engine::Ref<ObjectPoolManager> pool;
    engine::Ref<engine::SceneObject> speedButton;
    engine::Ref<engine::Button> pauseButton;
    engine::Ref<engine::Camera> camera;
    engine::Ref<engine::Button> nextStepButton;
    engine::Ref<engine::SceneObject> joystickKnob;
    engine::Ref<GameStateFinish> finish;
    engine::Ref<GameOverState> gameOver;
    engine::Ref<PauseState> pause;
    engine::Ref<SceneLoader> sceneLoader;
    engine::Ref<MapController> map;
};

// The pick-up spawner's scene data: coins and jetpacks on the ground around the hero.
struct ItemSpawnOptions {
    int coinsPerJetpack = 3;  // the names drawn from: this many "Coin", then one "JetpackItem"
    int maxCount = 10;        // also the size of each pick-up pool
    float spawnTime = 2.0f;   // seconds
    float spawnMinRadius = 12.0f;
    float spawnMaxRadius = 40.0f;
    float spawnDestroyRadius = 60.0f;
};

struct MissionRigOptions {
    // The run's data; the rig makes GameData (with the save file) from it when none exists.
    RunData data;
    // The network the ad facade uses; null: the mobile network (made when none exists).
    engine::Ref<IAdNetwork> adNetwork;
    int popupPoolSize = 12;
    // Pick-ups and props.
    ItemSpawnOptions items;
    int propFxPoolSize = 6;
    // The area the city map shows and the layer of its markers.
    ui::MinimapOptions map;
    // Layers the game camera stops drawing beyond a distance (small props far away).
    std::vector<LayerCull> cullDistances;
    // Layers the game camera stays in front of (walls, the ground).
    std::uint32_t cameraObstacles = 0;
};

// Registers the rig's templates ("Popup", "Hero", the pick-ups, the crate and its break effect,
// the ring) once per engine.
void RegisterMissionTemplates();

MissionRig BuildMissionRig(engine::Scene& scene, const MissionRigOptions& options);

}  // namespace vantry::scenes
