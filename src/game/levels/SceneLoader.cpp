/*
 * Runs one asynchronous scene load: Load shows the screen and keeps the operation, which the
 * routine polls once a frame.
 */
#include "game/levels/SceneLoader.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Log.h"
#include "engine/ui/Image.h"

namespace vantry {

void SceneLoader::Load(const std::string& sceneName) {
    if (IsLoading()) {
        engine::Log::Info("scene loader: already loading, \"{}\" not loaded", sceneName);
        return;
    }
    loading->SetActive(true);
    asyncLevelLoad = engine::Engine::Current().Scenes().LoadSceneAsync(sceneName);
    StartRoutine(LoadingProcess());
}

engine::Routine SceneLoader::LoadingProcess() {
    while (!asyncLevelLoad->IsDone()) {
        loadingProgress->SetFillAmount(asyncLevelLoad->Progress());
        co_await engine::NextFrame{};
    }
    // After a success the operation stays set, so IsLoading remains true and further Load calls
    // are still refused.
    if (asyncLevelLoad->Failed()) {
        loading->SetActive(false);
        asyncLevelLoad.reset();
    }
}

}  // namespace vantry
