#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Scene.h"

namespace engine {

// A scene load in progress. `Progress` goes 0 → 0.9 when the new scene is built (still asleep,
// the old one still running) → 1 when it has replaced the old scene at the start of a frame.
class SceneLoadOperation {
public:
    float Progress() const { return progress_; }
    bool IsDone() const { return done_; }
    bool Failed() const { return failed_; }
    const std::string& SceneName() const { return sceneName_; }

private:
    friend class SceneManager;
    std::string sceneName_;
    float progress_ = 0.0f;
    bool done_ = false;
    bool failed_ = false;
};

using SceneBuilder = std::function<void(Scene&)>;

// Scenes by name. Loading replaces the active scene; objects marked with DontDestroyOnLoad live
// in a scene of their own and survive.
class SceneManager {
public:
    SceneManager();
    ~SceneManager();

    void Register(std::string name, SceneBuilder builder);
    bool IsRegistered(std::string_view name) const;

    // Starts a load; the switch happens at the start of a later frame (see SceneLoadOperation).
    // An unknown name logs an error and returns a failed operation.
    std::shared_ptr<SceneLoadOperation> LoadSceneAsync(std::string_view name);
    // Like LoadSceneAsync, for callers that do not watch the progress.
    void LoadScene(std::string_view name) { LoadSceneAsync(name); }
    // Builds and switches now. Only outside a frame (program start, test set-up). False for an
    // unknown name and for a build that threw (the scene is then as far as its build got).
    bool LoadSceneNow(std::string_view name);

    Scene& ActiveScene() { return *active_; }
    Scene& PersistentScene() { return *persistent_; }
    // The scene new objects go into: the one being built, else the active one.
    Scene& TargetScene() { return building_ ? *building_ : *active_; }

    // Looks in the active scene, then in the persistent one.
    SceneObject* Find(std::string_view name, bool includeInactive = false) const;
    SceneObject* FindWithTag(std::string_view tag) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        if (T* t = active_->FindObjectOfType<T>(includeInactive)) return t;
        return persistent_->FindObjectOfType<T>(includeInactive);
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        active_->FindObjectsOfType(out, includeInactive);
        persistent_->FindObjectsOfType(out, includeInactive);
        return out;
    }

    // Called by the engine at the start of a frame: advances a pending load.
    void AdvanceLoad();
    // Called by the engine at shut-down: destroys every scene object.
    void UnloadAll();

private:
    // `failed` (when given) tells whether the builder threw.
    std::unique_ptr<Scene> Build(const std::string& name, bool* failed = nullptr);
    void Switch(std::unique_ptr<Scene> next);

    std::map<std::string, SceneBuilder, std::less<>> builders_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    Scene* building_ = nullptr;
    std::shared_ptr<SceneLoadOperation> pending_;
    std::unique_ptr<Scene> prepared_;
};

// Moves the root of `object`'s hierarchy into the scene that survives loads.
void DontDestroyOnLoad(SceneObject& object);

}  // namespace engine
