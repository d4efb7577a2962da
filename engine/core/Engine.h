#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/System.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"

namespace engine {

class Behaviour;

// The running engine: owns the clocks, scenes, routines, templates, data assets and systems,
// and runs one frame at a time. Exactly one exists at a time; the static facades (Time,
// SceneManager lookups, Destroy) reach it through Current(). Tests make one per test.
//
// One frame, in order: clocks; systems' FrameBegin (input); scene switch; Start for newcomers;
// physics steps (FixedUpdate, step routines, simulation); Update; routines; AfterUpdate
// (tweens); LateUpdate; Render; destroys; FrameEnd.
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool Exists();

    // Runs one frame that took `realDeltaTime` seconds of real time.
    void Step(float realDeltaTime);
    // Sends OnApplicationQuit to every behaviour and raises the quit flag for the main loop.
    void Quit();
    // Sends OnApplicationQuit without ending the run. A web page is never told that it closes:
    // its being hidden may be the last the game hears, so a web build sends this then and goes
    // on should the page come back.
    void SendApplicationQuit();
    bool QuitRequested() const { return quitRequested_; }

    // Systems are made in one place, before the first scene (a program's services), and run
    // in the order added. A second system of a type the engine has is refused
    // (std::logic_error): it would run twice and split the state between the two.
    template <class T, class... Args>
    T& AddSystem(Args&&... args) {
        for (const auto& s : systems_) {
            const System& held = *s;
            if (typeid(held) == typeid(T)) DoubledSystem(typeid(T).name());
        }
        auto system = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *system;
        if (ref.Draws()) draws_ = true;
        systems_.push_back(std::move(system));
        return ref;
    }
    // Puts a new T in the place of the system that is a `Base` (a test's scripted stand-in for
    // an outside service, such as the advertising SDK), keeping its place in the frame order.
    // Between frames only. Throws std::logic_error when the engine has no `Base`.
    template <class Base, class T, class... Args>
    T& ReplaceSystem(Args&&... args) {
        for (auto& s : systems_) {
            if (dynamic_cast<Base*>(s.get())) {
                auto system = std::make_unique<T>(std::forward<Args>(args)...);
                T& ref = *system;
                s = std::move(system);
                draws_ = false;
                for (const auto& held : systems_)
                    draws_ = draws_ || held->Draws();
                return ref;
            }
        }
        throw std::logic_error("ReplaceSystem: the engine has no system to replace");
    }
    // A system that draws was added (System::Draws): false in headless runs.
    bool Draws() const { return draws_; }
    template <class T>
    T* GetSystem() const {
        for (const auto& s : systems_) {
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        }
        return nullptr;
    }

    // The system T, made with the others before the first scene. A missing one is the
    // program's fault, never mended by making one here: std::logic_error naming `what`.
    template <class T>
    T& RequireSystem(std::string_view what) const {
        if (T* t = GetSystem<T>()) return *t;
        MissingSystem(what);
    }
    // Every system, in the order they run each frame.
    const std::vector<std::unique_ptr<System>>& Systems() const { return systems_; }

    SceneManager& Scenes() { return *scenes_; }
    TemplateRegistry& Templates() { return templates_; }
    AssetStore& Assets() { return assets_; }
    RoutineScheduler& Routines() { return routines_; }
    TimeState& GetTimeState() { return time_; }
    bool InFrame() const { return inFrame_; }

private:
    [[noreturn]] static void MissingSystem(std::string_view what);
    [[noreturn]] static void DoubledSystem(std::string_view type);
    friend class Lifecycle;
    friend class BuildScope;
    friend class SceneManager;
    friend class SceneObject;
    friend void DestroyImmediate(Object&);
    friend void Destroy(Object&, float);
    void RunStarts();
    void RunPhase(int phase);
    // By index: a system added from inside another's step must not invalidate the walk; it
    // joins at once.
    template <class Fn>
    void ForEachSystem(Fn&& fn) {
        for (std::size_t i = 0; i < systems_.size(); ++i)
            fn(*systems_[i]);
    }
    void RunDestroys();

    TimeState time_;
    RoutineScheduler routines_;
    TemplateRegistry templates_;
    AssetStore assets_;
    std::unique_ptr<SceneManager> scenes_;
    std::vector<std::unique_ptr<System>> systems_;
    // Behaviours that are live and override a phase (Update, FixedUpdate, LateUpdate); null
    // where one left the list, compacted between frames.
    std::vector<Behaviour*> phaseLists_[3];
    std::vector<Ref<Behaviour>> pendingStart_;
    struct PendingDestroy {
        Ref<Object> object;
        double dueAt;  // game clock
    };
    std::vector<PendingDestroy> destroys_;
    std::vector<Ref<SceneObject>> buildRoots_;
    int buildDepth_ = 0;
    bool inFrame_ = false;
    bool draws_ = false;
    bool quitRequested_ = false;
    bool tearingDown_ = false;
};

// While one lives, new scene objects stay dormant; when the outermost one ends, every object
// made inside wakes (Awake, OnEnable) in creation order. Scene builders and template recipes
// run inside one, so they can set fields before Awake sees them.
class BuildScope {
public:
    BuildScope();
    ~BuildScope();
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;
};

// Destroys `object` at the end of the frame (after `delay` seconds of scaled time, if given).
// A scene object takes its children and components with it. From then on every Ref to it
// reads as null.
void Destroy(Object& object, float delay = 0.0f);
template <class T>
void Destroy(const Ref<T>& object, float delay = 0.0f) {
    if (T* p = object.Get()) Destroy(static_cast<Object&>(*p), delay);
}
// Destroys at once. For tools and tests; game code uses Destroy.
void DestroyImmediate(Object& object);

// Lookups over the active scene and the surviving one.
SceneObject* FindObject(std::string_view name);
SceneObject* FindObjectWithTag(std::string_view tag);
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    return Engine::Current().Scenes().FindObjectOfType<T>(includeInactive);
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    return Engine::Current().Scenes().FindObjectsOfType<T>(includeInactive);
}
// A new empty root object in the target scene.
SceneObject& CreateObject(std::string name);

}  // namespace engine
