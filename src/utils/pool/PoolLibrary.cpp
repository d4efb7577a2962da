/*
 * Keeps the list of pools and builds, sorts, searches and tears them down. Each pool gets a holder
 * object before it is filled, because the node parents its copies to that holder. The order of the
 * list matters when names repeat, since Find stops at the first match.
 */
#include "utils/pool/PoolLibrary.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Engine.h"

namespace vantry {

namespace Hollowbell {

// Compares folded letters, then length, then case: "Car" precedes "cart" by length, and "car"
// precedes "Car" because its first differing letter is lower case.
bool CultureLess(std::string_view a, std::string_view b) {
    auto fold = [](unsigned char c) { return std::tolower(c); };
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        int fa = fold(static_cast<unsigned char>(a[i]));
        int fb = fold(static_cast<unsigned char>(b[i]));
        if (fa != fb) return fa < fb;
    }
    if (a.size() != b.size()) return a.size() < b.size();
    // Same letters: the lower-case spelling comes first.
    for (std::size_t i = 0; i < n; ++i) {
        bool la = std::islower(static_cast<unsigned char>(a[i])) != 0;
        bool lb = std::islower(static_cast<unsigned char>(b[i])) != 0;
        if (la != lb) return la;
    }
    return false;
}

void PoolLibrary::InitializeNode(PoolLibraryNode& node) {
    engine::SceneObject& holder =
        m_pool ? m_pool->CreateChild(node.Name()) : engine::CreateObject(node.Name());
    node.SetHierarchyNode(&holder);
    node.Initialize();
}

void PoolLibrary::Initialize() {
    for (const auto& node : m_nodes) {
        if (node) InitializeNode(*node);
    }
}

void PoolLibrary::Shutdown() {
    for (const auto& node : m_nodes) {
        if (!node) continue;
        // Copies are destroyed one by one first, since those handed out may no longer be under the
        // holder.
        node->Shutdown();
        if (node->HierarchyNode()) engine::Destroy(node->HierarchyNode());
    }
}

std::shared_ptr<PoolLibraryNode> PoolLibrary::Add(const engine::ObjectTemplate& prefab,
                                                  std::string name, int amount) {
    auto node = std::make_shared<PoolLibraryNode>(amount, std::move(name), prefab);
    m_nodes.push_back(node);
    // Filled here because Initialize would build every other pool again.
    InitializeNode(*node);
    return node;
}

void PoolLibrary::Remove(const std::shared_ptr<PoolLibraryNode>& node) {
    if (!node) return;
    node->Shutdown();
    std::erase(m_nodes, node);
}

void PoolLibrary::Sort() {
    std::stable_sort(m_nodes.begin(), m_nodes.end(), [](const auto& a, const auto& b) {
        return CultureLess(a->Name(), b->Name());
    });
}

std::shared_ptr<PoolLibraryNode> PoolLibrary::Find(std::string_view name) const {
    for (const auto& node : m_nodes) {
        // Exact match, unlike the case folding in Sort: "Car" and "car" are two pools.
        if (node && node->Name() == name) return node;
    }
    return nullptr;
}

}  // namespace Hollowbell

}  // namespace vantry
