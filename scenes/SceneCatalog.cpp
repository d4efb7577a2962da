#include "scenes/SceneCatalog.h"

#include "engine/core/Engine.h"
#include "scenes/ad/AdRig.h"
#include "scenes/ad/AdTestScene.h"
#include "scenes/ad/ConsentTemplates.h"
#include "scenes/city/CityMission.h"
#include "scenes/lookaround/LookAroundScene.h"
#include "scenes/menu/MenuScene.h"
#include "scenes/sounds/SoundLibrary.h"

namespace vantry::scenes {

void RegisterAll(engine::Engine& engine) {
    // The sound effects are data assets, made once, for whichever scene's players take them.
    SoundLibrary::CreateAll(engine.Assets());
    // The main menu, where the game opens. It boots the run's data (catalogues and the save
    // file) and the ad facade with the mobile network.
    engine.Scenes().Register(kMenuScene, [](engine::Scene& scene) {
        // A web portal's page sends its options as soon as the game is up: the pacing must be
        // there from the menu on, not only in missions.
        EnsureWebAdPacing(scene);
        BuildMenuScene(scene);
    });
    RegisterCityScene(engine);
    // Adverts: the consent dialogs and the scene to try the advertising network by hand.
    RegisterConsentTemplates(engine.Templates());
    engine.Scenes().Register(kAdTestScene, BuildAdTestScene);
    // A walk round a block of city with the hero, no mission: `vantry --scene lookaround`.
    lookaround::RegisterLookAroundScene(engine);
}

std::string StartSceneName() {
    return kMenuScene;
}

}  // namespace vantry::scenes
