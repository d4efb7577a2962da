#pragma once

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

namespace vantry {

// A release scheduled `Delay` seconds of scaled game time after it was asked for.
class DelayedReleaseObject {
public:
    DelayedReleaseObject(engine::Ref<engine::SceneObject> obj, float time)
        : m_delay(time), m_gameObject(std::move(obj)) {}

    float Delay() const { return m_delay; }
    void SetDelay(float delay) { m_delay = delay; }
    float CurrentTime() const { return m_currentTime; }
    void SetCurrentTime(float t) { m_currentTime = t; }
    const engine::Ref<engine::SceneObject>& GameObject() const { return m_gameObject; }
    void SetGameObject(engine::Ref<engine::SceneObject> obj) { m_gameObject = std::move(obj); }

private:
    float m_delay = 0.0f;
    float m_currentTime = 0.0f;
    engine::Ref<engine::SceneObject> m_gameObject;
};

}  // namespace vantry
