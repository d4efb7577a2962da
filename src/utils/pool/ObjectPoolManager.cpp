/*
 * Serves scene objects out of named pools and takes them back, with optional fallbacks that create
 * or destroy objects when a pool can't help. Start merges the preset pools into the library, sorts
 * it and fills it; after that, Acquire and Release find a pool by name and leave the copy's state
 * to its node. Delayed releases wait in a list that LateUpdate ages and then passes through the
 * ordinary Release.
 */
#include "utils/pool/ObjectPoolManager.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"
#include "utils/pool/HollowbellPoolException.h"

namespace vantry {

namespace {
constexpr const char* kNoLibrary = "Pool Library is null, something failed to initialize!";
constexpr const char* kCannotAcquire = "Object could not be acquired or instantiated!";
constexpr const char* kOverdraw =
    "Failed to release object. Object not destroyed as pooling is enforced. A pool overdraw has "
    "occured. Ensure that no new objects were instantiated by the pool if \"Enforce Pooling\" was "
    "at one point disabled during runtime.";
constexpr const char* kNoManager =
    "No Object Pool object found in scene, but another behaviour still attempted to access it!";
}  // namespace

// Does not return, which is why AcquireAt can end on a call to it without a return value.
void ObjectPoolManager::Fail(const std::string& message) {
    engine::Log::Error("{}", message);
    throw Hollowbell::HollowbellPoolException(message);
}

engine::Ref<ObjectPoolManager> ObjectPoolManager::Instance() {
    if (m_singleton) return m_singleton;
    engine::SceneObject* o = engine::FindObject(kObjectName);
    ObjectPoolManager* manager = o ? o->GetComponent<ObjectPoolManager>() : nullptr;
    // A missing object and an object without this component fail alike, so the cache is only
    // filled with a manager that was found.
    if (!manager) Fail(kNoManager);
    m_singleton = manager;
    return m_singleton;
}

void ObjectPoolManager::Start() {
    if (started_) return;  // the pools are built once, even if start is asked for again
    if (m_persistent) engine::DontDestroyOnLoad(GetSceneObject());
    if (!m_poolLibrary) Fail(kNoLibrary);
    // Set only after the library check, so OnDisable never shuts down a library that was not
    // started.
    started_ = true;
    m_timedReleaseObjects.clear();
    if (m_usePreset) {
        for (const engine::Ref<ObjectPoolPreset>& preset : m_presets) {
            if (!preset || !preset->Library()) continue;
            for (const auto& node : preset->Library()->Nodes()) {
                // Preset pools go behind the manager's own. As Sort is stable, the manager's pool
                // stays ahead of a preset pool with the same name and is the one Find returns.
                m_poolLibrary->Nodes().push_back(node);
            }
        }
    }
    // Must come before Initialize, which creates the holders under this object, or as
    // free-standing objects when no pool object is set.
    m_poolLibrary->SetPool(&GetSceneObject());
    m_poolLibrary->Sort();
    m_poolLibrary->Initialize();
}

void ObjectPoolManager::OnDisable() {
    if (m_poolLibrary && started_) m_poolLibrary->Shutdown();
}

engine::SceneObject* ObjectPoolManager::Acquire(std::string_view name) {
    const engine::Transform& t = GetTransform();
    return AcquireAt(name, t.Position(), t.Rotation(), false);
}

engine::SceneObject* ObjectPoolManager::Acquire(std::string_view name,
                                                const engine::Vector3& position,
                                                const engine::Quaternion& rotation) {
    return AcquireAt(name, position, rotation, true);
}

// Tries three sources in turn: an idle copy, an extra copy of the pool's template unless pooling
// is enforced, then creation by name if allowed. With a pool of 2 and both copies out, a third
// call gets an extra copy when pooling is not enforced; when it is enforced and instantiation is
// off, it gets null.
engine::SceneObject* ObjectPoolManager::AcquireAt(std::string_view name,
                                                  const engine::Vector3& position,
                                                  const engine::Quaternion& rotation,
                                                  bool nameOverdraw) {
    engine::SceneObject* obj = nullptr;
    std::shared_ptr<Hollowbell::PoolLibraryNode> node =
        m_poolLibrary ? m_poolLibrary->Find(name) : nullptr;
    if (node) obj = node->Acquire(position, rotation);
    if (!obj && !m_enforcePooling && node) {
        obj = engine::Instantiate(node->Prefab(), position, rotation);
        // Under the pool's name the extra copy leads Release back to this node, which doesn't know
        // it, so it is destroyed there instead of kept.
        if (obj && nameOverdraw) obj->SetName(std::string(name));
    }
    // Also covers names that have no pool, and applies even while pooling is enforced.
    if (!obj && m_allowInstantiation) obj = engine::InstantiateByName(name, position, rotation);
    // Idle copies sit under their pool's holder; the node puts them back there on release.
    if (obj && m_detach) obj->SetParent(nullptr);
    if (obj) return obj;
    if (m_enforcePooling) return nullptr;
    Fail(kCannotAcquire);
}

// The pool is found by the object's current name, so a copy must keep that name while it is out.
void ObjectPoolManager::Release(engine::SceneObject& obj) {
    std::shared_ptr<Hollowbell::PoolLibraryNode> node =
        m_poolLibrary ? m_poolLibrary->Find(obj.Name()) : nullptr;
    if (node) {
        const engine::Transform& t = GetTransform();
        if (node->Release(obj, t.Position(), t.Rotation())) return;
        if (m_enforcePooling) Fail(kOverdraw);
        engine::Destroy(obj);
        return;
    }
    // Without a pool of that name, and with instantiation off, the object is left as it is.
    if (m_allowInstantiation) engine::Destroy(obj);
}

void ObjectPoolManager::Release(engine::SceneObject& obj, float time) {
    m_timedReleaseObjects.emplace_back(&obj, time);
}

void ObjectPoolManager::LateUpdate() {
    const float dt = engine::Time::DeltaTime();
    // Runs from the back, so an erase shifts only entries already handled, and an entry queued by
    // a Release below waits for the next frame.
    for (std::size_t i = m_timedReleaseObjects.size(); i-- > 0;) {
        DelayedReleaseObject& entry = m_timedReleaseObjects[i];
        // An object destroyed while it waited has nothing left to release.
        if (!entry.GameObject()) {
            m_timedReleaseObjects.erase(m_timedReleaseObjects.begin() +
                                        static_cast<std::ptrdiff_t>(i));
            continue;
        }
        entry.SetCurrentTime(entry.CurrentTime() + dt);
        // With a delay of 0.05 and frames of 0.02 the sums are 0.02, 0.04 and 0.06, so the third
        // pass releases. A delay of 0 ends at the next pass.
        if (entry.CurrentTime() >= entry.Delay()) {
            // Taken out of the list before Release, because disabling an object can queue another
            // timed release (Car does so) and move the list's storage under `entry`.
            engine::Ref<engine::SceneObject> obj = entry.GameObject();
            m_timedReleaseObjects.erase(m_timedReleaseObjects.begin() +
                                        static_cast<std::ptrdiff_t>(i));
            Release(*obj);
        }
    }
}

void ObjectPoolManager::Add(const engine::ObjectTemplate& prefab, std::string name, int amount) {
    if (!m_poolLibrary) Fail(kNoLibrary);
    m_poolLibrary->Add(prefab, std::move(name), amount);
    m_poolLibrary->Sort();
}

void ObjectPoolManager::Remove(std::string_view name) {
    if (!m_poolLibrary) return;
    if (auto node = m_poolLibrary->Find(name)) m_poolLibrary->Remove(node);
}

// This and the overloads below go straight to the engine; the pools and the pooling settings play
// no part.
engine::SceneObject* ObjectPoolManager::Instantiate(const engine::ObjectTemplate& obj) {
    return engine::Instantiate(obj);
}

engine::SceneObject* ObjectPoolManager::Instantiate(const engine::ObjectTemplate& obj,
                                                    const engine::Vector3& position,
                                                    const engine::Quaternion& rotation) {
    return engine::Instantiate(obj, position, rotation);
}

engine::SceneObject* ObjectPoolManager::Instantiate(std::string_view path) {
    return engine::InstantiateByName(path);
}

engine::SceneObject* ObjectPoolManager::Instantiate(std::string_view path,
                                                    const engine::Vector3& position,
                                                    const engine::Quaternion& rotation) {
    return engine::InstantiateByName(path, position, rotation);
}

// Bypasses the pools: a pooled copy destroyed this way leaves an empty slot that its node skips.
void ObjectPoolManager::Destroy(engine::SceneObject& obj) {
    engine::Destroy(obj);
}

void ObjectPoolManager::Destroy(engine::SceneObject& obj, float time) {
    engine::Destroy(obj, time);
}

}  // namespace vantry
