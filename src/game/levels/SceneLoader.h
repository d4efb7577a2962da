#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

namespace engine {
class Image;
class SceneLoadOperation;
}  // namespace engine

// Every scene change of the game: shows the loading screen and fills its bar frame by frame
// (so it runs while paused) until the engine has switched scenes.
class SceneLoader : public engine::Behaviour {
public:
    // Scene data.
    engine::Ref<engine::SceneObject> loading;
    engine::Ref<engine::Image> loadingProgress;

    std::shared_ptr<engine::SceneLoadOperation> asyncLevelLoad;

    void Load(const std::string& sceneName);

private:
    engine::Routine LoadingProcess();
};
