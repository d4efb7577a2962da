#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Template.h"
#include "utils/pool/DelayedReleaseObject.h"
#include "utils/pool/ObjectPoolPreset.h"
#include "utils/pool/PoolLibrary.h"

namespace vantry {

// Named pools of ready, deactivated copies of object templates, handed out and taken back by
// name. Every copy is made at start, so play never instantiates or destroys pooled objects.
// Reached through Instance(), which finds the scene object named kObjectName. Failures are
// logged as errors and raised as Hollowbell::HollowbellPoolException.
class ObjectPoolManager : public engine::Behaviour {
public:
    static constexpr const char* kObjectName = "(Hollowbell)ObjectPoolManager";

    // The cached manager; looked up by scene-object name when the cache is empty or destroyed.
    static engine::Ref<ObjectPoolManager> Instance();

    bool Persistent() const { return m_persistent; }
    void SetPersistent(bool v) { m_persistent = v; }
    bool UseDebug() const { return m_debug; }
    void SetUseDebug(bool v) { m_debug = v; }
    bool UsePreset() const { return m_usePreset; }
    void SetUsePreset(bool v) { m_usePreset = v; }
    bool EnforcePooling() const { return m_enforcePooling; }
    void SetEnforcePooling(bool v) { m_enforcePooling = v; }
    bool AllowInstantiation() const { return m_allowInstantiation; }
    void SetAllowInstantiation(bool v) { m_allowInstantiation = v; }
    bool Detatch() const { return m_detach; }
    void SetDetatch(bool v) { m_detach = v; }
    std::vector<engine::Ref<ObjectPoolPreset>>& Presets() { return m_presets; }
    void SetPresets(std::vector<engine::Ref<ObjectPoolPreset>> presets) {
        m_presets = std::move(presets);
    }
    const std::shared_ptr<Hollowbell::PoolLibrary>& PoolLibrary() const { return m_poolLibrary; }
    // Scene data sets the library once, before start.
    void SetPoolLibrary(std::shared_ptr<Hollowbell::PoolLibrary> library) {
        m_poolLibrary = std::move(library);
    }

    // A copy from pool `name` at the manager's own pose; null when the pool is exhausted and
    // pooling is enforced.
    engine::SceneObject* Acquire(std::string_view name);
    engine::SceneObject* Acquire(std::string_view name, const engine::Vector3& position,
                                 const engine::Quaternion& rotation);
    void Release(engine::SceneObject& obj);
    // Releases after `time` seconds of scaled game time (stands while the game is paused).
    void Release(engine::SceneObject& obj, float time);

    void Add(const engine::ObjectTemplate& prefab, std::string name, int amount);
    void Remove(std::string_view name);

    engine::SceneObject* Instantiate(const engine::ObjectTemplate& obj);
    engine::SceneObject* Instantiate(const engine::ObjectTemplate& obj,
                                     const engine::Vector3& position,
                                     const engine::Quaternion& rotation);
    engine::SceneObject* Instantiate(std::string_view path);
    engine::SceneObject* Instantiate(std::string_view path, const engine::Vector3& position,
                                     const engine::Quaternion& rotation);
    void Destroy(engine::SceneObject& obj);
    void Destroy(engine::SceneObject& obj, float time);

    std::size_t PendingTimedReleases() const { return m_timedReleaseObjects.size(); }

protected:
    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    engine::SceneObject* AcquireAt(std::string_view name, const engine::Vector3& position,
                                   const engine::Quaternion& rotation, bool nameOverdraw);
    [[noreturn]] static void Fail(const std::string& message);

    bool m_persistent = false;
    bool m_debug = false;
    bool m_usePreset = false;
    bool m_enforcePooling = false;
    bool m_allowInstantiation = false;
    bool m_detach = false;
    std::vector<engine::Ref<ObjectPoolPreset>> m_presets;
    std::shared_ptr<Hollowbell::PoolLibrary> m_poolLibrary;
    std::vector<DelayedReleaseObject> m_timedReleaseObjects;
    bool started_ = false;

    inline static engine::Ref<ObjectPoolManager> m_singleton;
};

}  // namespace vantry
