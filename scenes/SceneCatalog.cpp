#include "scenes/SceneCatalog.h"

#include "engine/core/Engine.h"
#include "scenes/ad/AdTestScene.h"
#include "scenes/ad/ConsentTemplates.h"
#include "scenes/boot/GameBoot.h"
#include "scenes/city/CityMission.h"
#include "scenes/sounds/SoundLibrary.h"

namespace vantry::scenes {

namespace {
constexpr const char* kPlaceholderScene = "placeholder";
}

void RegisterAll(engine::Engine& engine) {
    // The sound effects are data assets, made once, for whichever scene's players take them.
    SoundLibrary::CreateAll(engine.Assets());
    // Until the menu and the city exist, the game opens an empty scene with a camera rig and
    // the run's data (catalogues and the save file).
    engine.Scenes().Register(kPlaceholderScene, [](engine::Scene& scene) {
        BootGame(scene);
        scene.CreateObject("Main Camera").GetTransform().SetPosition({0.0f, 2.0f, -10.0f});
    });
    RegisterCityScene(engine);
    // Adverts: the consent dialogs and the scene to try the advertising network by hand.
    RegisterConsentTemplates(engine.Templates());
    engine.Scenes().Register(kAdTestScene, BuildAdTestScene);
}

std::string StartSceneName() {
    return kPlaceholderScene;
}

}  // namespace vantry::scenes
