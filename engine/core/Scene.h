#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/SceneObject.h"

namespace engine {

// A set of root scene objects. The active scene and the scene of objects that survive loads
// are both Scenes; the SceneManager owns them.
class Scene {
public:
    explicit Scene(std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name_; }

    // A new empty root object. Inside a build it stays dormant until the build ends.
    SceneObject& CreateObject(std::string name);
    const std::vector<std::unique_ptr<SceneObject>>& Roots() const { return roots_; }

    // Depth first over roots in creation order; inactive objects only with `includeInactive`.
    SceneObject* Find(std::string_view name, bool includeInactive = false) const;
    SceneObject* FindWithTag(std::string_view tag) const;
    void FindAllWithTag(std::string_view tag, std::vector<SceneObject*>& out) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (const auto& root : roots_) {
            if (T* t = root->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const {
        for (const auto& root : roots_)
            root->GetComponentsInChildren(out, includeInactive);
    }

    // Calls `fn` for every object, depth first, inactive ones included.
    template <class Fn>
    void ForEachObject(Fn&& fn) const {
        for (const auto& root : roots_)
            VisitTree(*root, fn);
    }

private:
    friend class SceneObject;
    friend class SceneManager;
    friend void DontDestroyOnLoad(SceneObject&);
    friend void DestroyImmediate(Object&);
    template <class Fn>
    static void VisitTree(SceneObject& o, Fn& fn) {
        fn(o);
        for (std::size_t i = 0; i < o.Children().size(); ++i)
            VisitTree(*o.Children()[i], fn);
    }
    std::unique_ptr<SceneObject> DetachRoot(SceneObject& root);
    void AdoptRoot(std::unique_ptr<SceneObject> root);

    std::string name_;
    std::vector<std::unique_ptr<SceneObject>> roots_;
};

}  // namespace engine
