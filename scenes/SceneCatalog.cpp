#include "scenes/SceneCatalog.h"

#include "engine/core/Engine.h"
#include "scenes/city/CityMission.h"
#include "scenes/lookaround/LookAroundScene.h"
#include "scenes/menu/MenuScene.h"
#include "scenes/sounds/SoundLibrary.h"

namespace vantry::scenes {

void RegisterAll(engine::Engine& engine) {
    // The sound effects are data assets, made once, for whichever scene's players take them.
    SoundLibrary::CreateAll(engine.Assets());
    // The main menu, where the game opens. It boots the run's data (catalogues and the save
    // file). No advertising network yet: its rewarded-video buttons stay hidden.
    engine.Scenes().Register(kMenuScene, [](engine::Scene& scene) { BuildMenuScene(scene); });
    RegisterCityScene(engine);
    // A walk round a block of city with the hero, no mission: `vantry --scene lookaround`.
    lookaround::RegisterLookAroundScene(engine);
}

std::string StartSceneName() {
    return kMenuScene;
}

}  // namespace vantry::scenes
