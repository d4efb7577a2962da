#pragma once

#include <span>

#include "engine/core/Object.h"

namespace engine {

class SceneObject;
class Component;
class Behaviour;
class Collider;

// The engine's side of the component lifecycle: who gets Awake, OnEnable, OnDisable and
// OnDestroy, and when. Internal to the engine core.
class Lifecycle {
public:
    // Clears the dormant flag of `root`'s tree and wakes every component of its active parts.
    static void Wake(SceneObject& root);
    // Awake (and OnEnable when it is enabled) of one component whose object is active.
    static void WakeComponent(Component& component);
    static void Enable(Behaviour& behaviour);
    static void Disable(Behaviour& behaviour);
    // Before a scene object's tree is deleted: OnDisable of every live behaviour, then OnDestroy
    // of every awake component.
    static void TearDown(SceneObject& root);
    static void TearDown(Component& component);
    static void SendQuit(SceneObject& root);
    // OnTriggerEnter(other) to every behaviour of `o` that is live when the call begins. A
    // handler may disable, deactivate or destroy anything: each later receiver is skipped once
    // it is no longer live, and the rest once `other` is destroyed.
    static void SendTriggerEnter(SceneObject& o, const Ref<Collider>& other);

private:
    // False when `other` died on the way (the rest hear nothing).
    static bool DeliverTriggerEnter(std::span<const Ref<Behaviour>> receivers,
                                    const Ref<Collider>& other);
    static void DisableTree(SceneObject& o);
    static void DestroyTree(SceneObject& o);
};

}  // namespace engine
