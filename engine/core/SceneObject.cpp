/*
 * Implements a node of the scene tree, which owns its children and components and keeps their
 * activity in step with the tree. `activeInHierarchy_` caches whether the object and its ancestors
 * are all active; SetActive and SetParent refresh it through UpdateActiveInHierarchy, which wakes,
 * enables or disables components on the way down. Objects made during a build or under a dormant
 * parent are dormant, and their components are not woken here.
 */
#include "engine/core/SceneObject.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"

namespace engine {

SceneObject::SceneObject(Scene& scene, std::string name, SceneObject* parent)
    : scene_(&scene), parent_(parent) {
    SetName(std::move(name));
    // The transform does not go through Attach, so its owner and awake flag are set by hand.
    transform_.owner_ = this;
    transform_.awoken_ = true;
    Engine& engine = Engine::Current();
    dormant_ = engine.buildDepth_ > 0 || (parent && parent->dormant_);
    if (parent) {
        activeInHierarchy_ = parent->activeInHierarchy_;
        layer_ = parent->layer_;
    }
    // Only the top of a dormant tree is listed; its dormant descendants are not added again.
    if (dormant_ && !(parent && parent->dormant_)) engine.buildRoots_.emplace_back(this);
}

SceneObject::~SceneObject() {
    // Refs read null from here on, also while the children and components go.
    Slot()->object = nullptr;
    components_.clear();
    children_.clear();
}

void SceneObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Warning("layer {} of '{}' is outside 0..31; kept {}", layer, Name(), layer_);
        return;
    }
    layer_ = layer;
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    UpdateActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

void SceneObject::UpdateActiveInHierarchy(bool parentActive) {
    const bool now = parentActive && activeSelf_;
    // No change here means none below, as children depend only on this value and their own flag.
    // Switching off a child of an inactive parent therefore ends here.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    if (!now) {
        for (std::size_t i = 0; i < components_.size(); ++i) {
            if (auto* b = dynamic_cast<Behaviour*>(components_[i].get())) Lifecycle::Disable(*b);
        }
    } else if (!dormant_) {
        for (std::size_t i = 0; i < components_.size(); ++i) {
            // Waking a component may deactivate this object again; the nested call has then
            // disabled its behaviours, and the remaining components must stay asleep.
            if (!activeInHierarchy_) break;
            Component& c = *components_[i];
            if (c.destroyed_) continue;
            if (!c.awoken_) {
                Lifecycle::WakeComponent(c);
            } else if (auto* b = dynamic_cast<Behaviour*>(&c); b && b->enabled_) {
                Lifecycle::Enable(*b);
            }
        }
    }
    for (std::size_t i = 0; i < children_.size(); ++i) {
        // Passes the member, not `now`, since a component's code may have changed it meanwhile.
        children_[i]->UpdateActiveInHierarchy(activeInHierarchy_);
    }
}

SceneObject& SceneObject::CreateChild(std::string name) {
    auto child = std::unique_ptr<SceneObject>(new SceneObject(*scene_, std::move(name), this));
    SceneObject& ref = *child;
    children_.push_back(std::move(child));
    ref.transform_.MarkDirty();
    return ref;
}

SceneObject* SceneObject::FindChild(std::string_view name) const {
    for (const auto& c : children_) {
        if (c->Name() == name) return c.get();
    }
    return nullptr;
}

SceneObject& SceneObject::Root() {
    SceneObject* o = this;
    while (o->parent_)
        o = o->parent_;
    return *o;
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.owner_ = this;
    components_.push_back(std::move(component));
    // Comes last, so the component has its owner and its place in the list before it wakes. On a
    // dormant or inactive object waking is put off.
    if (!dormant_ && activeInHierarchy_) Lifecycle::WakeComponent(c);
}

std::unique_ptr<SceneObject> SceneObject::DetachChild(SceneObject& child) {
    auto it = std::find_if(children_.begin(), children_.end(),
                           [&](const auto& c) { return c.get() == &child; });
    if (it == children_.end()) return nullptr;
    std::unique_ptr<SceneObject> owned = std::move(*it);
    children_.erase(it);
    owned->parent_ = nullptr;
    return owned;
}

void SceneObject::MoveToScene(Scene& scene) {
    scene_ = &scene;
    for (auto& c : children_)
        c->MoveToScene(scene);
}

void SceneObject::SetParent(SceneObject* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // Walking up from the new parent meets `this` if the move would close a cycle, also when
    // `parent` is the object itself.
    for (SceneObject* p = parent; p; p = p->parent_) {
        if (p == this) {
            Log::Error("cannot parent '{}' under its own descendant '{}'", Name(), parent->Name());
            return;
        }
    }
    // Read before detaching, since these values depend on the old parent.
    const Vector3 worldPos = transform_.Position();
    const Quaternion worldRot = transform_.Rotation();
    const Vector3 worldScale = transform_.LossyScale();

    std::unique_ptr<SceneObject> self =
        parent_ ? parent_->DetachChild(*this) : scene_->DetachRoot(*this);
    if (!self) return;
    if (parent) {
        self->parent_ = parent;
        if (parent->scene_ != scene_) MoveToScene(*parent->scene_);
        parent->children_.push_back(std::move(self));
    } else {
        scene_->AdoptRoot(std::move(self));
    }
    transform_.MarkDirty();
    if (worldPositionStays) {
        transform_.SetPosition(worldPos);
        transform_.SetRotation(worldRot);
        // A world scale of 2 under a parent scale of 4 becomes a local 0.5. A parent scale near
        // zero is not divided by; the world value is then used as it is.
        Vector3 parentScale = parent ? parent->transform_.LossyScale() : Vec3::One;
        auto safeDiv = [](float a, float b) { return std::abs(b) > 1e-6f ? a / b : a; };
        transform_.SetLocalScale({safeDiv(worldScale.x, parentScale.x),
                                  safeDiv(worldScale.y, parentScale.y),
                                  safeDiv(worldScale.z, parentScale.z)});
    }
    // Comes last, so components woken or disabled by it see the new parent and transform.
    UpdateActiveInHierarchy(parent ? parent->activeInHierarchy_ : true);
}

}  // namespace engine
