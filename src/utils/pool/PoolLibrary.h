#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/SceneObject.h"
#include "utils/pool/PoolLibraryNode.h"

namespace vantry {

namespace Hollowbell {

// The pools of a manager (or of a preset). Node records are shared: a preset's nodes are the
// same records as the ones merged into the manager's library.
class PoolLibrary {
public:
    const engine::Ref<engine::SceneObject>& Pool() const { return m_pool; }
    void SetPool(engine::Ref<engine::SceneObject> pool) { m_pool = std::move(pool); }
    std::vector<std::shared_ptr<PoolLibraryNode>>& Nodes() { return m_nodes; }
    const std::vector<std::shared_ptr<PoolLibraryNode>>& Nodes() const { return m_nodes; }

    // Creates each node's holder object under Pool() and fills it.
    void Initialize();
    // Tears every node down and destroys its holder.
    void Shutdown();
    // A new pool appended and filled at once.
    std::shared_ptr<PoolLibraryNode> Add(const engine::ObjectTemplate& prefab, std::string name,
                                         int amount);
    // Tears the node down and drops it; its holder object stays, empty.
    void Remove(const std::shared_ptr<PoolLibraryNode>& node);
    // By name, ascending, in the culture-aware order (case folded first, lower case first on
    // ties); equal names keep their order.
    void Sort();
    // The first node in list order with exactly this name, or null.
    std::shared_ptr<PoolLibraryNode> Find(std::string_view name) const;
    std::shared_ptr<PoolLibraryNode> operator[](std::string_view name) const { return Find(name); }

private:
    void InitializeNode(PoolLibraryNode& node);
    engine::Ref<engine::SceneObject> m_pool;
    std::vector<std::shared_ptr<PoolLibraryNode>> m_nodes;
};

// The comparison Sort uses; exposed for tests.
bool CultureLess(std::string_view a, std::string_view b);

}  // namespace Hollowbell

}  // namespace vantry
