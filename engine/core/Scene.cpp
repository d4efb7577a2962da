/*
 * Keeps the root objects of a scene and searches the trees below them. Roots are owned by `roots_`
 * and deeper objects by their parents, so clearing the list frees whole trees. Searches for one
 * object take the roots in list order and stop at the first hit. DetachRoot and AdoptRoot hand a
 * whole tree over without destroying it.
 */
#include "engine/core/Scene.h"

#include <algorithm>

namespace engine {

Scene::Scene(std::string name) : name_(std::move(name)) {}

Scene::~Scene() {
    roots_.clear();
}

SceneObject& Scene::CreateObject(std::string name) {
    auto object = std::unique_ptr<SceneObject>(new SceneObject(*this, std::move(name), nullptr));
    SceneObject& ref = *object;
    roots_.push_back(std::move(object));
    return ref;
}

namespace {
SceneObject* FindIn(SceneObject& o, std::string_view name, bool includeInactive) {
    // Children of an inactive object are inactive too, so the whole branch can be skipped.
    if (!includeInactive && !o.ActiveInHierarchy()) return nullptr;
    // A match that is about to be destroyed is passed over, but its children are still searched.
    if (o.Name() == name && !o.IsDestroyPending()) return &o;
    for (const auto& c : o.Children()) {
        if (SceneObject* hit = FindIn(*c, name, includeInactive)) return hit;
    }
    return nullptr;
}
SceneObject* FindTagIn(SceneObject& o, std::string_view tag) {
    if (!o.ActiveInHierarchy()) return nullptr;
    if (o.Tag() == tag && !o.IsDestroyPending()) return &o;
    for (const auto& c : o.Children()) {
        if (SceneObject* hit = FindTagIn(*c, tag)) return hit;
    }
    return nullptr;
}
}  // namespace

SceneObject* Scene::Find(std::string_view name, bool includeInactive) const {
    for (const auto& r : roots_) {
        if (SceneObject* hit = FindIn(*r, name, includeInactive)) return hit;
    }
    return nullptr;
}

SceneObject* Scene::FindWithTag(std::string_view tag) const {
    for (const auto& r : roots_) {
        if (SceneObject* hit = FindTagIn(*r, tag)) return hit;
    }
    return nullptr;
}

// Appends to `out` without clearing it.
void Scene::FindAllWithTag(std::string_view tag, std::vector<SceneObject*>& out) const {
    ForEachObject([&](SceneObject& o) {
        if (o.ActiveInHierarchy() && o.Tag() == tag && !o.IsDestroyPending()) out.push_back(&o);
    });
}

std::unique_ptr<SceneObject> Scene::DetachRoot(SceneObject& root) {
    auto it =
        std::find_if(roots_.begin(), roots_.end(), [&](const auto& r) { return r.get() == &root; });
    if (it == roots_.end()) return nullptr;
    std::unique_ptr<SceneObject> owned = std::move(*it);
    roots_.erase(it);
    return owned;
}

// The root goes to the end of the list, so searches reach it last. `root` must not be null.
void Scene::AdoptRoot(std::unique_ptr<SceneObject> root) {
    root->parent_ = nullptr;
    root->MoveToScene(*this);
    roots_.push_back(std::move(root));
}

}  // namespace engine
