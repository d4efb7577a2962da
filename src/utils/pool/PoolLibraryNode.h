#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "utils/pool/PooledGameObject.h"

namespace vantry {

namespace Hollowbell {

// One pool: `Maximum` ready copies of a template, all named `Name`, idle ones inactive under the
// holder object.
class PoolLibraryNode {
public:
    PoolLibraryNode(int maximum, std::string name, engine::ObjectTemplate prefab)
        : m_maximum(maximum), m_name(std::move(name)), m_prefab(std::move(prefab)) {}

    int Maximum() const { return m_maximum; }
    const std::string& Name() const { return m_name; }
    const engine::ObjectTemplate& Prefab() const { return m_prefab; }
    void SetPrefab(engine::ObjectTemplate prefab) { m_prefab = std::move(prefab); }
    const engine::Ref<engine::SceneObject>& HierarchyNode() const { return m_hierarchyNode; }
    void SetHierarchyNode(engine::Ref<engine::SceneObject> node) {
        m_hierarchyNode = std::move(node);
    }
    const std::vector<PooledGameObject>& Instances() const { return m_instances; }

    // Makes the copies (none for a maximum of 0 or less).
    void Initialize();
    // Destroys every copy, idle or handed out.
    void Shutdown();
    // The first idle copy in creation order, activated at the given pose with its game
    // behaviours enabled and their set-up run again; null when every copy is handed out.
    engine::SceneObject* Acquire(const engine::Vector3& position,
                                 const engine::Quaternion& rotation);
    // Takes a copy back; false when `go` is not one of this pool's copies.
    bool Release(engine::SceneObject& go, const engine::Vector3& position,
                 const engine::Quaternion& rotation);

private:
    int m_maximum = 0;
    std::string m_name;
    engine::ObjectTemplate m_prefab;
    engine::Ref<engine::SceneObject> m_hierarchyNode;
    std::vector<PooledGameObject> m_instances;
};

}  // namespace Hollowbell

}  // namespace vantry
