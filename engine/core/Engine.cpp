/*
 * Drives each frame and keeps the one running engine that the free functions reach through
 * Current. Step moves the clocks, then runs starts, fixed steps, updates, routines, late updates
 * and rendering, and destroys what is due near the end. Destroy only queues an object;
 * DestroyImmediate tears it down before its owner lets it go. BuildScope delays the waking of
 * queued roots until the outermost scope closes.
 */
#include "engine/core/Engine.h"

#include <cxxabi.h>

#include <algorithm>
#include <cassert>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {
Engine* g_current = nullptr;

// A step that throws a std::exception is logged and the caller goes on with the next behaviour;
// anything else thrown passes through.
template <class Fn>
void Guarded(const Behaviour& b, const char* step, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Error("{} of a component on '{}' failed: {}", step, b.Name(), e.what());
    }
}
}  // namespace

Engine::Engine() {
    if (g_current) {
        Log::Error("a second engine was created while one runs");
        std::abort();
    }
    // Set before the scene manager is made, so Current already works inside its constructor.
    g_current = this;
    scenes_ = std::make_unique<SceneManager>();
}

Engine::~Engine() {
    tearingDown_ = true;
    // Scenes go first, while g_current and the scheduler still stand, because ~Behaviour uses
    // both.
    scenes_->UnloadAll();
    scenes_.reset();
    systems_.clear();
    assets_.Clear();
    g_current = nullptr;
}

Engine& Engine::Current() {
    assert(g_current && "no engine is running");
    return *g_current;
}

void Engine::MissingSystem(std::string_view what) {
    // Systems are made in one place, in one order; one made here on first use would run at
    // whatever point of the frame its first caller happened to come.
    throw std::logic_error("the engine has no " + std::string(what) +
                           ": the program makes every system before its first scene");
}

void Engine::DoubledSystem(std::string_view type) {
    std::string name(type);
    int status = 0;
    // The demangled text is allocated with malloc, hence the free. If demangling fails, the
    // message keeps the raw type name.
    if (char* readable = abi::__cxa_demangle(name.c_str(), nullptr, nullptr, &status)) {
        if (status == 0) name = readable;
        std::free(readable);
    }
    throw std::logic_error("the engine already has a " + name +
                           ": the program makes each system once, before its first scene");
}

bool Engine::Exists() {
    return g_current != nullptr;
}

void Engine::Step(float realDeltaTime) {
    inFrame_ = true;
    TimeState& t = time_;
    t.frameCount += 1;
    t.unscaledDeltaTime = std::max(0.0f, realDeltaTime);
    // The cap applies before the scale, and to game time alone: realtime takes the full delta. At
    // timeScale 0 the game clock and the fixed steps stand still.
    t.deltaTime = std::min(t.unscaledDeltaTime, Time::kMaximumDeltaTime) * t.timeScale;
    t.gameClock += t.deltaTime;
    t.realtime += t.unscaledDeltaTime;

    ForEachSystem([&](System& s) { s.FrameBegin(t.unscaledDeltaTime); });
    scenes_->AdvanceLoad();
    RunStarts();

    t.fixedAccumulator += t.deltaTime;
    // Whole steps are used up and the rest is carried over: 2.5 steps' worth runs two rounds and
    // leaves half a step for the next frame.
    constexpr double step = Time::kFixedDeltaTime;
    // Guards against float drift leaving a sliver just short of a step.
    while (t.fixedAccumulator >= step - 1e-9) {
        t.fixedAccumulator -= step;
        t.fixedStepCount += 1;
        t.inFixedStep = true;
        ForEachSystem([](System& s) { s.BeforeFixedStep(); });
        RunPhase(1);
        routines_.RunFixedStep();
        ForEachSystem([](System& s) { s.FixedStep(Time::kFixedDeltaTime); });
        ForEachSystem([](System& s) { s.AfterFixedStep(); });
        t.inFixedStep = false;
    }
    // The tolerance above can take a step slightly too early and leave a tiny negative rest.
    if (t.fixedAccumulator < 0) t.fixedAccumulator = 0;

    RunPhase(0);
    routines_.RunFrameStep();
    ForEachSystem([&](System& s) { s.AfterUpdate(t.deltaTime); });
    RunPhase(2);
    ForEachSystem([](System& s) { s.Render(); });
    // Comes after rendering, so an object given to Destroy during Update stays in its scene for
    // this frame's LateUpdate and Render.
    RunDestroys();
    ForEachSystem([](System& s) { s.FrameEnd(); });

    // Closes the gaps left in the phase lists, now that no loop walks them. [A, null, B] becomes
    // [A, B], and B's stored index drops from 2 to 1.
    for (int p = 0; p < 3; ++p) {
        auto& list = phaseLists_[p];
        if (std::find(list.begin(), list.end(), nullptr) == list.end()) continue;
        std::erase(list, nullptr);
        for (std::size_t i = 0; i < list.size(); ++i) {
            list[i]->phaseIndex_[p] = static_cast<std::int32_t>(i);
        }
    }
    inFrame_ = false;
}

void Engine::RunStarts() {
    // Start may enable or create behaviours that must start this frame too.
    for (int round = 0; round < 16 && !pendingStart_.empty(); ++round) {
        std::vector<Ref<Behaviour>> batch;
        // Swapping lets Start queue more behaviours without disturbing this loop; they form the
        // next round. Whatever remains after 16 rounds waits for the next frame.
        batch.swap(pendingStart_);
        for (const Ref<Behaviour>& ref : batch) {
            Behaviour* b = ref.Get();
            if (!b || !b->live_ || b->started_) continue;
            // Set before the call, so a Start that throws is not tried again.
            b->started_ = true;
            Guarded(*b, "Start", [&] { b->Start(); });
        }
    }
}

void Engine::RunPhase(int phase) {
    std::vector<Behaviour*>& list = phaseLists_[phase];
    // Behaviours appended while the phase runs lie beyond this count and wait for its next run.
    const std::size_t count = list.size();
    // Phases 0, 1 and 2 give 1, 2 and 4, matching kUpdateBit, kFixedBit and kLateBit.
    const std::uint8_t bit = static_cast<std::uint8_t>(1 << phase);
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* b = list[i];
        if (!b || !b->started_) continue;
        switch (phase) {
            case 0:
                Guarded(*b, "Update", [&] { b->Update(); });
                break;
            case 1:
                Guarded(*b, "FixedUpdate", [&] { b->FixedUpdate(); });
                break;
            default:
                Guarded(*b, "LateUpdate", [&] { b->LateUpdate(); });
                break;
        }
        // The base class's empty step marks itself: stop calling it.
        if (list[i] == b && (b->phaseUnused_ & bit)) {
            // Nulled, not erased, so the other behaviours' indices hold until Step compacts the
            // list. An override that calls the base step sets the bit too, and is dropped after
            // that call.
            list[i] = nullptr;
            b->phaseIndex_[phase] = -1;
        }
    }
}

void Engine::RunDestroys() {
    // Destroying may destroy more (OnDestroy handlers); run until nothing is due.
    for (int round = 0; round < 16; ++round) {
        std::vector<Ref<Object>> due;
        const double now = time_.gameClock;
        for (auto it = destroys_.begin(); it != destroys_.end();) {
            // Due times are on the game clock, so delayed destroys wait while it stands. Entries
            // whose object is already gone are removed as well.
            if (it->dueAt <= now || !it->object) {
                if (it->object) due.push_back(it->object);
                it = destroys_.erase(it);
            } else {
                ++it;
            }
        }
        if (due.empty()) break;
        for (const Ref<Object>& ref : due) {
            // Looked up again because an earlier destroy in this batch may have taken this object
            // along, as a parent does its children.
            if (Object* o = ref.Get()) DestroyImmediate(*o);
        }
    }
}

void Engine::Quit() {
    quitRequested_ = true;
    SendApplicationQuit();
}

void Engine::SendApplicationQuit() {
    for (const auto& root : scenes_->ActiveScene().Roots())
        Lifecycle::SendQuit(*root);
    for (const auto& root : scenes_->PersistentScene().Roots())
        Lifecycle::SendQuit(*root);
}

BuildScope::BuildScope() {
    ++Engine::Current().buildDepth_;
}

BuildScope::~BuildScope() {
    Engine& engine = Engine::Current();
    // With two nested scopes the inner one brings the depth from 2 to 1 and returns; the outer one
    // reaches 0 and wakes the roots.
    if (--engine.buildDepth_ > 0) return;
    std::vector<Ref<SceneObject>> roots;
    roots.swap(engine.buildRoots_);
    for (const Ref<SceneObject>& r : roots) {
        if (SceneObject* o = r.Get()) Lifecycle::Wake(*o);
    }
}

void Destroy(Object& object, float delay) {
    Engine& engine = Engine::Current();
    if (delay <= 0.0f) {
        if (object.destroyPending_) return;
        // Only an immediate request sets the flag, so it can still overtake a delayed one. The
        // later entry then finds its object gone and is discarded.
        object.destroyPending_ = true;
    }
    engine.destroys_.push_back(
        {Ref<Object>(&object), engine.time_.gameClock + std::max(0.0f, delay)});
}

void DestroyImmediate(Object& object) {
    if (auto* so = dynamic_cast<SceneObject*>(&object)) {
        // Torn down while still attached, so its parent and scene can be reached during the
        // teardown.
        Lifecycle::TearDown(*so);
        std::unique_ptr<SceneObject> owned =
            so->parent_ ? so->parent_->DetachChild(*so) : so->scene_->DetachRoot(*so);
        return;  // `owned` deletes the tree here
    }
    if (auto* c = dynamic_cast<Component*>(&object)) {
        if (dynamic_cast<Transform*>(c)) {
            Log::Warning("the transform of '{}' cannot be destroyed on its own", c->Name());
            return;
        }
        Lifecycle::TearDown(*c);
        // Fetched before the erase, which deletes the component and leaves c dangling.
        SceneObject& owner = c->GetSceneObject();
        std::erase_if(owner.components_, [c](const auto& p) { return p.get() == c; });
        return;
    }
    Log::Warning("'{}' is a data asset and lives for the whole run; not destroyed", object.Name());
}

SceneObject* FindObject(std::string_view name) {
    return Engine::Current().Scenes().Find(name);
}

SceneObject* FindObjectWithTag(std::string_view tag) {
    return Engine::Current().Scenes().FindWithTag(tag);
}

SceneObject& CreateObject(std::string name) {
    return Engine::Current().Scenes().TargetScene().CreateObject(std::move(name));
}

}  // namespace engine
