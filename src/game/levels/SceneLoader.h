#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"

namespace engine {
class Image;
}  // namespace engine

namespace vantry {

// Every scene change of the game: shows the loading screen and fills its bar frame by frame
// (so it runs while paused) until the engine has switched scenes. One load at a time: a second
// Load while one is under way (a second tap on Next) is ignored, so a way out is taken once.
class SceneLoader : public engine::Behaviour {
public:
    // Scene data.
    engine::Ref<engine::SceneObject> loading;
    engine::Ref<engine::Image> loadingProgress;

    std::shared_ptr<engine::SceneLoadOperation> asyncLevelLoad;

    void Load(const std::string& sceneName);
    // A load was asked for and the scene has not switched yet. A load that failed (a scene not
    // in the build, logged) is over: the loading screen goes and the screen's buttons work again.
    bool IsLoading() const { return asyncLevelLoad && !asyncLevelLoad->Failed(); }

private:
    engine::Routine LoadingProcess();
};

}  // namespace vantry
