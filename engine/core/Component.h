#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class SceneObject;
class Transform;
class Collider;

// Something attached to a scene object. Components that only hold data derive from this;
// components with behaviour derive from Behaviour.
class Component : public Object {
public:
    SceneObject& GetSceneObject() const { return *owner_; }
    const std::string& Name() const override;
    void SetName(std::string name) override;
    Transform& GetTransform() const;
    const std::string& Tag() const;
    bool CompareTag(std::string_view tag) const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;

    // Engine components (renderers, audio sources, widgets, colliders) say so; the pool enables
    // and disables only the game's own behaviours.
    virtual bool IsBuiltIn() const { return false; }
    // Awake has run (it runs once the object is first active and its build has ended).
    bool IsAwake() const { return awoken_; }

protected:
    Component() = default;

    // On creation, once, when the object is first active in the hierarchy.
    virtual void Awake() {}
    // When destroyed (after OnDisable when it was enabled).
    virtual void OnDestroy() {}

private:
    friend class SceneObject;
    friend class Lifecycle;
    SceneObject* owner_ = nullptr;
    bool awoken_ = false;
    bool destroyed_ = false;
};

// A component with an enabled flag and the per-frame lifecycle. Only the steps a class overrides
// cost anything per frame.
class Behaviour : public Component {
public:
    ~Behaviour() override;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, awake and its object active in the hierarchy.
    bool IsActiveAndEnabled() const;

    // Runs `routine` at once up to its first wait. Returns an empty handle (and logs) when the
    // behaviour is not active and enabled. Routines stop when the behaviour is disabled, its
    // object deactivated, or destroyed.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // Runs the before-first-frame step now, again if it ran already. The object pool asks for
    // this on every hand-out. A behaviour that had not started yet counts as started after it.
    void RunStartAgain();

    bool HasStarted() const { return started_; }

protected:
    Behaviour() = default;

    virtual void OnEnable() {}
    virtual void OnDisable() {}
    // Before the first frame in which the behaviour is active and enabled.
    virtual void Start() {}
    virtual void Update() { phaseUnused_ |= kUpdateBit; }
    virtual void FixedUpdate() { phaseUnused_ |= kFixedBit; }
    virtual void LateUpdate() { phaseUnused_ |= kLateBit; }
    // A trigger contact with `other` began (sent to both sides of the contact).
    virtual void OnTriggerEnter(Collider& other) { (void)other; }
    // The program quits. In a web build: each time the page is hidden
    // (Engine::SendApplicationQuit).
    virtual void OnApplicationQuit() {}

private:
    friend class SceneObject;
    friend class Lifecycle;
    friend class RoutineScheduler;
    friend class Engine;
    static constexpr std::uint8_t kUpdateBit = 1;
    static constexpr std::uint8_t kFixedBit = 2;
    static constexpr std::uint8_t kLateBit = 4;

    bool enabled_ = true;
    bool started_ = false;
    bool live_ = false;  // OnEnable ran and OnDisable has not yet
    // Set by the default phase bodies: the first call tells the engine the class does not
    // override that step, and it stops calling it.
    std::uint8_t phaseUnused_ = 0;
    std::int32_t phaseIndex_[3] = {-1, -1, -1};
    std::int32_t routineCount_ = 0;
};

}  // namespace engine
