/*
 * Moves components through waking, enabling, disabling and destruction, and delivers quit and
 * trigger messages across an object tree. Waking leads into Enable, which enters a behaviour in
 * the engine's phase lists and start queue; Disable takes it out of the phase lists again, and
 * TearDown disables before it destroys. The flags live_, awoken_ and destroyed_ are set before the
 * matching callback runs, so a callback that re-enters this code sees the new state.
 */
#include "engine/core/Lifecycle.h"

#include <array>
#include <span>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {
// A behaviour's own code failing must not take the frame down with it.
template <class Fn>
void Guarded(const Component& c, const char* step, Fn&& fn) {
    // Stops only exceptions derived from std::exception; anything else thrown goes on to the
    // caller.
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Error("{} of a component on '{}' failed: {}", step, c.Name(), e.what());
    }
}
}  // namespace

void Lifecycle::Wake(SceneObject& o) {
    o.dormant_ = false;
    if (o.activeInHierarchy_) {
        // By index with the size read anew, since an Awake may add components and so move the
        // vector's storage.
        for (std::size_t i = 0; i < o.components_.size(); ++i) {
            // An Awake may deactivate its own object; the components after it then stay unawoken.
            if (!o.activeInHierarchy_ || o.dormant_) break;
            Component& c = *o.components_[i];
            if (!c.awoken_ && !c.destroyed_) WakeComponent(c);
        }
    }
    for (std::size_t i = 0; i < o.children_.size(); ++i)
        Wake(*o.children_[i]);
}

void Lifecycle::WakeComponent(Component& c) {
    c.awoken_ = true;
    Guarded(c, "Awake", [&] { c.Awake(); });
    if (auto* b = dynamic_cast<Behaviour*>(&c)) {
        // Read after Awake, which may have disabled the behaviour, deactivated its owner or
        // destroyed the component; OnEnable is then skipped.
        if (b->enabled_ && b->owner_->activeInHierarchy_ && !c.destroyed_) Enable(*b);
    }
}

void Lifecycle::Enable(Behaviour& b) {
    if (b.live_) return;
    b.live_ = true;
    Engine& engine = Engine::Current();
    for (int p = 0; p < 3; ++p) {
        // A set bit p keeps the behaviour out of list p: with phaseUnused_ at 5 (binary 101) it
        // joins list 1 alone.
        if (b.phaseUnused_ & (1 << p)) continue;
        // Remembered so that Disable can find the entry without a search; -1 means not listed.
        b.phaseIndex_[p] = static_cast<std::int32_t>(engine.phaseLists_[p].size());
        engine.phaseLists_[p].push_back(&b);
    }
    if (!b.started_) engine.pendingStart_.emplace_back(&b);
    // Comes last, so an OnEnable that disables its own behaviour finds the list entries in place
    // to be cleared.
    Guarded(b, "OnEnable", [&] { b.OnEnable(); });
}

void Lifecycle::Disable(Behaviour& b) {
    if (!b.live_) return;
    b.live_ = false;
    Engine& engine = Engine::Current();
    for (int p = 0; p < 3; ++p) {
        if (b.phaseIndex_[p] >= 0) {
            // Nulled, not erased: erasing would shift the later entries and make their stored
            // phaseIndex_ wrong.
            engine.phaseLists_[p][static_cast<std::size_t>(b.phaseIndex_[p])] = nullptr;
            b.phaseIndex_[p] = -1;
        }
    }
    if (b.routineCount_ > 0) engine.Routines().StopAll(b);
    Guarded(b, "OnDisable", [&] { b.OnDisable(); });
}

void Lifecycle::DisableTree(SceneObject& o) {
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
        if (auto* b = dynamic_cast<Behaviour*>(o.components_[i].get())) Disable(*b);
    }
    for (std::size_t i = 0; i < o.children_.size(); ++i)
        DisableTree(*o.children_[i]);
}

void Lifecycle::DestroyTree(SceneObject& o) {
    o.destroyPending_ = true;
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        if (c.destroyed_) continue;
        // Marked even if it never awoke, though only an awoken component hears OnDestroy. Marking
        // first also keeps a nested TearDown of the same component from sending it twice.
        c.destroyed_ = true;
        if (c.awoken_) Guarded(c, "OnDestroy", [&] { c.OnDestroy(); });
    }
    for (std::size_t i = 0; i < o.children_.size(); ++i)
        DestroyTree(*o.children_[i]);
}

void Lifecycle::TearDown(SceneObject& root) {
    // A full pass of its own, so an OnDisable anywhere in the tree runs before this teardown has
    // sent any OnDestroy.
    DisableTree(root);
    DestroyTree(root);
}

void Lifecycle::TearDown(Component& c) {
    if (c.destroyed_) return;
    if (auto* b = dynamic_cast<Behaviour*>(&c)) Disable(*b);
    c.destroyed_ = true;
    if (c.awoken_) Guarded(c, "OnDestroy", [&] { c.OnDestroy(); });
}

void Lifecycle::SendQuit(SceneObject& o) {
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
        if (auto* b = dynamic_cast<Behaviour*>(o.components_[i].get()); b && b->live_) {
            Guarded(*b, "OnApplicationQuit", [&] { b->OnApplicationQuit(); });
        }
    }
    for (std::size_t i = 0; i < o.children_.size(); ++i)
        SendQuit(*o.children_[i]);
}

void Lifecycle::SendTriggerEnter(SceneObject& o, const Ref<Collider>& other) {
    // The receivers as the call begins; on the stack, as contacts come every step.
    constexpr std::size_t kInline = 16;
    // Held as Refs because a handler may destroy a later receiver. With 20 live behaviours, 16 go
    // here and 4 into the vector, which allocates nothing until the array is full.
    std::array<Ref<Behaviour>, kInline> inlineReceivers;
    std::vector<Ref<Behaviour>> moreReceivers;
    std::size_t count = 0;
    for (const auto& c : o.components_) {
        auto* b = dynamic_cast<Behaviour*>(c.get());
        if (!b || !b->live_) continue;
        if (count < kInline) {
            inlineReceivers[count++] = b;
        } else {
            moreReceivers.emplace_back(b);
        }
    }
    const std::span<const Ref<Behaviour>> first(inlineReceivers.data(), count);
    // Array first, then overflow, which keeps component order across the two.
    for (const std::span<const Ref<Behaviour>> part :
         {first, std::span<const Ref<Behaviour>>(moreReceivers)}) {
        if (!DeliverTriggerEnter(part, other)) return;
    }
}

bool Lifecycle::DeliverTriggerEnter(std::span<const Ref<Behaviour>> receivers,
                                    const Ref<Collider>& other) {
    for (const Ref<Behaviour>& ref : receivers) {
        Behaviour* b = ref.Get();
        // Looked up again for each receiver, as the previous handler may have destroyed the other
        // collider.
        Collider* otherCollider = other.Get();
        if (!otherCollider) return false;
        if (!b || !b->live_) continue;
        Guarded(*b, "OnTriggerEnter", [&] { b->OnTriggerEnter(*otherCollider); });
    }
    return true;
}

}  // namespace engine
