#pragma once

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

namespace vantry {

namespace Hollowbell {

// One copy held by a pool, and whether it is handed out.
class PooledGameObject {
public:
    explicit PooledGameObject(engine::Ref<engine::SceneObject> obj)
        : m_gameObject(std::move(obj)) {}

    bool Acquired() const { return m_acquired; }
    void SetAcquired(bool acquired) { m_acquired = acquired; }
    const engine::Ref<engine::SceneObject>& GameObject() const { return m_gameObject; }
    void SetGameObject(engine::Ref<engine::SceneObject> obj) { m_gameObject = std::move(obj); }

private:
    bool m_acquired = false;
    engine::Ref<engine::SceneObject> m_gameObject;
};

}  // namespace Hollowbell

}  // namespace vantry
