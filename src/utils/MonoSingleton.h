#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "utils/TypeName.h"

namespace vantry {

// A find-or-create singleton: the first read finds an active T in the loaded scenes or makes a
// scene object named after T that survives loads. Once destroyed it stays gone for the run.
template <class T>
class MonoSingleton : public engine::Behaviour {
public:
    static engine::Ref<T> Instance() {
        if (s_IsDestroyed) return nullptr;
        if (!s_Instance) s_Instance = engine::FindObjectOfType<T>();
        if (!s_Instance) {
            engine::SceneObject& o = engine::CreateObject(PlainTypeName<T>());
            engine::DontDestroyOnLoad(o);
            s_Instance = &o.AddComponent<T>();
        }
        return s_Instance;
    }

    // True once the singleton has been destroyed.
    static bool IsLive() { return s_IsDestroyed; }

protected:
    void OnDestroy() override {
        if (s_Instance) engine::Destroy(s_Instance->GetSceneObject());
        s_Instance = nullptr;
        s_IsDestroyed = true;
    }

private:
    inline static engine::Ref<T> s_Instance;
    inline static bool s_IsDestroyed = false;
};

}  // namespace vantry
