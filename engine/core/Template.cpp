/*
 * Turns named recipes into live scene objects. The registry hands out templates by name, and each
 * way of instantiating ends in the overload that takes a parent and optional pose: it makes an
 * empty root, lets the recipe fill it, then names and places it. Looking up by name, or building
 * without a parent, needs a current Engine.
 */
#include "engine/core/Template.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Log.h"

namespace engine {

ObjectTemplate::ObjectTemplate(std::string name, TemplateRecipe recipe)
    : data_(std::make_shared<const Data>(Data{std::move(name), std::move(recipe)})) {}

const std::string& ObjectTemplate::Name() const {
    // Static, so the reference returned for an empty template stays valid after the call.
    static const std::string empty;
    return data_ ? data_->name : empty;
}

void TemplateRegistry::Register(ObjectTemplate objectTemplate) {
    std::string name = objectTemplate.Name();
    // A second registration under a name replaces the first; copies already handed out keep the
    // old recipe.
    templates_[std::move(name)] = std::move(objectTemplate);
}

ObjectTemplate TemplateRegistry::Register(std::string name, TemplateRecipe recipe) {
    ObjectTemplate t(std::move(name), std::move(recipe));
    Register(t);
    return t;
}

ObjectTemplate TemplateRegistry::Find(std::string_view name) const {
    auto it = templates_.find(name);
    return it == templates_.end() ? ObjectTemplate{} : it->second;
}

SceneObject* Instantiate(const ObjectTemplate& objectTemplate, SceneObject* parent,
                         const Vector3* position, const Quaternion* rotation) {
    if (!objectTemplate) return nullptr;
    // Lives until the return, so the recipe's components wake with the final name and pose already
    // set.
    BuildScope scope;
    SceneObject& root =
        parent ? parent->CreateChild(objectTemplate.Name())
               : Engine::Current().Scenes().TargetScene().CreateObject(objectTemplate.Name());
    if (objectTemplate.data_->recipe) {
        // A recipe that throws a std::exception leaves its root in the scene, holding whatever was
        // added before the throw, and the caller still gets it.
        try {
            objectTemplate.data_->recipe(root);
        } catch (const std::exception& e) {
            Log::Error("template '{}' failed to build: {}", objectTemplate.Name(), e.what());
        }
    }
    // Renamed only after the recipe has run: a recipe for "Crate" sees "Crate", the caller gets
    // "Crate(Clone)".
    root.SetName(objectTemplate.Name() + "(Clone)");
    // World space even under a parent, and it overrides a position the recipe gave the root.
    if (position) root.GetTransform().SetPosition(*position);
    if (rotation) root.GetTransform().SetRotation(*rotation);
    return &root;
}

SceneObject* Instantiate(const ObjectTemplate& objectTemplate, const Vector3& position,
                         const Quaternion& rotation) {
    return Instantiate(objectTemplate, nullptr, &position, &rotation);
}

SceneObject* InstantiateByName(std::string_view path) {
    return Instantiate(Engine::Current().Templates().Find(path));
}

SceneObject* InstantiateByName(std::string_view path, const Vector3& position,
                               const Quaternion& rotation) {
    return Instantiate(Engine::Current().Templates().Find(path), nullptr, &position, &rotation);
}

}  // namespace engine
