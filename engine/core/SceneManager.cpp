/*
 * Switches between scenes made by registered builder functions. LoadSceneAsync only records a
 * pending operation; AdvanceLoad then builds the scene in one call and switches to it in the next,
 * while LoadSceneNow does both at once. Objects made during a build stay dormant, and Switch wakes
 * them after the old scene has been torn down. The persistent scene takes no part in a switch,
 * which is how its objects survive.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Log.h"

namespace engine {

SceneManager::SceneManager()
    : active_(std::make_unique<Scene>("")),
      persistent_(std::make_unique<Scene>("DontDestroyOnLoad")) {}

SceneManager::~SceneManager() {
    UnloadAll();
}

void SceneManager::Register(std::string name, SceneBuilder builder) {
    builders_[std::move(name)] = std::move(builder);
}

bool SceneManager::IsRegistered(std::string_view name) const {
    return builders_.find(name) != builders_.end();
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    auto op = std::make_shared<SceneLoadOperation>();
    op->sceneName_ = std::string(name);
    if (!IsRegistered(name)) {
        Log::Error("scene '{}' is not part of the build; load ignored", name);
        op->failed_ = true;
        op->done_ = true;
        return op;
    }
    // One load can be pending at a time. The replaced operation ends as done and failed, so code
    // polling IsDone does not wait forever, and a scene already built for it is dropped without
    // waking.
    if (pending_) {
        Log::Info("scene load '{}' replaces pending load '{}'", name, pending_->sceneName_);
        pending_->failed_ = true;
        pending_->done_ = true;
        prepared_.reset();
    }
    pending_ = op;
    return op;
}

bool SceneManager::LoadSceneNow(std::string_view name) {
    if (!IsRegistered(name)) {
        Log::Error("scene '{}' is not part of the build; load ignored", name);
        return false;
    }
    bool failed = false;
    Switch(Build(std::string(name), &failed));
    return !failed;
}

std::unique_ptr<Scene> SceneManager::Build(const std::string& name, bool* failed) {
    auto scene = std::make_unique<Scene>(name);
    Engine& engine = Engine::Current();
    // `building_` makes TargetScene return this scene, and the raised build depth makes new
    // SceneObjects dormant.
    building_ = scene.get();
    ++engine.buildDepth_;
    try {
        builders_.at(name)(*scene);
    } catch (const std::exception& e) {
        Log::Error("building scene '{}' failed: {}", name, e.what());
        if (failed) *failed = true;
    }
    --engine.buildDepth_;
    // The scene's objects wake when it becomes active, not when the build ends.
    engine.buildRoots_.clear();
    building_ = nullptr;
    return scene;
}

void SceneManager::Switch(std::unique_ptr<Scene> next) {
    // The old scene goes first, so its components let go before the new ones wake.
    for (const auto& root : active_->roots_)
        Lifecycle::TearDown(*root);
    active_ = std::move(next);
    // Set before the wake loop, so components that wake below already see the new scene's start
    // time.
    Engine::Current().GetTimeState().sceneLoadedAt = Engine::Current().GetTimeState().gameClock;
    Log::Info("scene '{}' loaded", active_->Name());
    // Over a snapshot: a root whose Awake moves it to the surviving scene leaves the list, and
    // walking the live list by index would then skip the root after it.
    std::vector<Ref<SceneObject>> roots;
    roots.reserve(active_->roots_.size());
    for (const auto& root : active_->roots_)
        roots.emplace_back(root.get());
    for (const Ref<SceneObject>& root : roots) {
        if (root) Lifecycle::Wake(*root);
    }
}

void SceneManager::AdvanceLoad() {
    if (!pending_) return;
    if (!prepared_) {
        prepared_ = Build(pending_->sceneName_);
        pending_->progress_ = 0.9f;
        return;
    }
    // Taken out of `pending_` before the switch, so a load requested while the new scene wakes
    // starts afresh instead of marking this one failed.
    auto op = std::move(pending_);
    Switch(std::move(prepared_));
    op->progress_ = 1.0f;
    op->done_ = true;
}

void SceneManager::UnloadAll() {
    // With no engine left the teardown is skipped, and the scenes are simply freed with the
    // manager's members.
    if (!Engine::Exists()) return;
    for (const auto& root : active_->roots_)
        Lifecycle::TearDown(*root);
    for (const auto& root : persistent_->roots_)
        Lifecycle::TearDown(*root);
    // A prepared scene was never woken, so it is dropped without TearDown.
    if (prepared_) prepared_.reset();
    active_->roots_.clear();
    persistent_->roots_.clear();
}

SceneObject* SceneManager::Find(std::string_view name, bool includeInactive) const {
    if (SceneObject* o = active_->Find(name, includeInactive)) return o;
    return persistent_->Find(name, includeInactive);
}

SceneObject* SceneManager::FindWithTag(std::string_view tag) const {
    if (SceneObject* o = active_->FindWithTag(tag)) return o;
    return persistent_->FindWithTag(tag);
}

void DontDestroyOnLoad(SceneObject& object) {
    // A scene holds only roots directly, so the whole tree moves, not just `object`.
    SceneObject& root = object.Root();
    Scene& persistent = Engine::Current().Scenes().PersistentScene();
    if (root.GetScene() == &persistent) return;
    std::unique_ptr<SceneObject> owned = root.GetScene()->DetachRoot(root);
    if (owned) persistent.AdoptRoot(std::move(owned));
}

}  // namespace engine
