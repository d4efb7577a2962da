#pragma once

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace vantry {

// A self-registering scene singleton: the first instance created registers itself and survives
// scene loads; every later copy removes its own scene object at creation. `T` is the derived
// component class itself (class GameData : public Singleton<GameData>). A copy never runs: its
// object is deactivated at once (the removal itself waits for the end of the frame), so neither
// it nor anything else on that object or below it is enabled or started.
template <class T>
class Singleton : public engine::Behaviour {
public:
    // The registered instance, or null: before any has been created, or after it was destroyed.
    // Never creates one.
    static engine::Ref<T> Instance() { return instance_; }

protected:
    Singleton() = default;

    void Awake() override {
        if (instance_) {
            // Before OnEnable: a second ad facade would open a second consent dialog.
            GetSceneObject().SetActive(false);
            engine::Destroy(GetSceneObject());
            return;
        }
        instance_ = static_cast<T*>(this);
        engine::DontDestroyOnLoad(GetSceneObject());
    }

private:
    inline static engine::Ref<T> instance_;
};

}  // namespace vantry
