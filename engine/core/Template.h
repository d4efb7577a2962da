#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

class SceneObject;

// Fills a freshly made root object (named after the template) with components and children.
using TemplateRecipe = std::function<void(SceneObject& root)>;

// A named recipe for a scene object: the engine's prefab. A value type; copies share the recipe.
// An empty template instantiates nothing.
class ObjectTemplate {
public:
    ObjectTemplate() = default;
    ObjectTemplate(std::string name, TemplateRecipe recipe);

    const std::string& Name() const;
    explicit operator bool() const { return static_cast<bool>(data_); }
    friend bool operator==(const ObjectTemplate& a, const ObjectTemplate& b) {
        return a.data_ == b.data_;
    }

private:
    friend SceneObject* Instantiate(const ObjectTemplate&, SceneObject*, const Vector3*,
                                    const Quaternion*);
    struct Data {
        std::string name;
        TemplateRecipe recipe;
    };
    std::shared_ptr<const Data> data_;
};

// The templates of the build, by name: "loading a resource by path" looks here.
class TemplateRegistry {
public:
    void Register(ObjectTemplate objectTemplate);
    // Registers and returns the template.
    ObjectTemplate Register(std::string name, TemplateRecipe recipe);
    // An empty template when nothing has that name.
    ObjectTemplate Find(std::string_view name) const;

private:
    std::map<std::string, ObjectTemplate, std::less<>> templates_;
};

// Builds a copy of `objectTemplate` in the target scene (or under `parent`), placed at
// `position` / `rotation` when given, and wakes it. The copy is named "<template>(Clone)".
// Returns nullptr for an empty template.
SceneObject* Instantiate(const ObjectTemplate& objectTemplate, SceneObject* parent = nullptr,
                         const Vector3* position = nullptr, const Quaternion* rotation = nullptr);
SceneObject* Instantiate(const ObjectTemplate& objectTemplate, const Vector3& position,
                         const Quaternion& rotation);
// Looks the template up by name ("loads the resource at `path`"); nullptr when there is none.
SceneObject* InstantiateByName(std::string_view path);
SceneObject* InstantiateByName(std::string_view path, const Vector3& position,
                               const Quaternion& rotation);

}  // namespace engine
