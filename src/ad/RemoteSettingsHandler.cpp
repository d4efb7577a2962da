#include "ad/RemoteSettingsHandler.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace vantry {

void RemoteSettingsHandler::DestroyAll() {
    engine::SceneManager& scenes = engine::Engine::Current().Scenes();
    // An object goes with its active root, so destroying the active roots takes every active
    // object; the list is taken first because destroying may run handlers that make objects.
    std::vector<engine::Ref<engine::SceneObject>> roots;
    for (engine::Scene* scene : {&scenes.ActiveScene(), &scenes.PersistentScene()}) {
        for (const auto& root : scene->Roots()) {
            if (root->ActiveSelf()) roots.emplace_back(root.get());
        }
    }
    for (const auto& root : roots)
        engine::Destroy(root);
}

}  // namespace vantry
