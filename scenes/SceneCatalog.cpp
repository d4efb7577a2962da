#include "scenes/SceneCatalog.h"

#include "engine/core/Engine.h"
#include "scenes/city/CityMission.h"
#include "scenes/lookaround/LookAroundScene.h"
#include "scenes/sounds/SoundLibrary.h"

namespace vantry::scenes {

void RegisterAll(engine::Engine& engine) {
    // The sound effects are data assets, made once, for whichever scene's players take them.
    SoundLibrary::CreateAll(engine.Assets());
    lookaround::RegisterLookAroundScene(engine);
    RegisterCityScene(engine);
}

std::string StartSceneName() {
    // Until the menu exists, the game opens on the look-around.
    return lookaround::kSceneName;
}

}  // namespace vantry::scenes
