/*
 * Fills one pool with inactive copies and switches them between idle and handed out. Acquire and
 * Release undo each other's changes to active state, behaviours, and the acquired flag that marks
 * a slot as taken. Copies are recognised by identity, not by name.
 */
#include "utils/pool/PoolLibraryNode.h"

#include "engine/core/Engine.h"

namespace vantry {

namespace Hollowbell {
namespace {

// The game's own behaviours below `root`, inactive ones included; engine components stay as
// they are.
std::vector<engine::Behaviour*> ScriptedBehaviours(engine::SceneObject& root) {
    // Inactive ones must be included, because Release calls this after it has deactivated the
    // copy.
    std::vector<engine::Behaviour*> all = root.GetComponentsInChildren<engine::Behaviour>(true);
    std::erase_if(all, [](engine::Behaviour* b) { return b->IsBuiltIn(); });
    return all;
}

}  // namespace

void PoolLibraryNode::Initialize() {
    m_instances.clear();
    for (int i = 0; i < m_maximum; ++i) {
        engine::SceneObject* copy = engine::Instantiate(m_prefab);
        // A copy that can't be made is skipped, leaving the pool smaller than its maximum.
        if (!copy) continue;
        // The manager's Release finds the pool by this name.
        copy->SetName(m_name);
        copy->SetActive(false);
        copy->SetParent(m_hierarchyNode.Get());
        m_instances.emplace_back(copy);
    }
}

void PoolLibraryNode::Shutdown() {
    for (const PooledGameObject& p : m_instances) {
        if (p.GameObject()) engine::Destroy(p.GameObject());
    }
    m_instances.clear();
}

engine::SceneObject* PoolLibraryNode::Acquire(const engine::Vector3& position,
                                              const engine::Quaternion& rotation) {
    for (PooledGameObject& p : m_instances) {
        // Slots whose object was destroyed elsewhere are passed over and not refilled.
        if (p.Acquired() || !p.GameObject()) continue;
        engine::SceneObject& go = *p.GameObject();
        go.SetActive(true);
        go.GetTransform().SetPosition(position);
        go.GetTransform().SetRotation(rotation);
        for (engine::Behaviour* b : ScriptedBehaviours(go))
            b->SetEnabled(true);
        // Only behaviours on the copy's root are started again, while the enabling above reaches
        // its children too.
        for (engine::Behaviour* b : go.GetComponents<engine::Behaviour>()) {
            if (!b->IsBuiltIn()) b->RunStartAgain();
        }
        p.SetAcquired(true);
        return &go;
    }
    return nullptr;
}

bool PoolLibraryNode::Release(engine::SceneObject& go, const engine::Vector3& position,
                              const engine::Quaternion& rotation) {
    for (PooledGameObject& p : m_instances) {
        // An extra copy with the same name fails this test, so the caller has to deal with it.
        if (p.GameObject().Get() != &go) continue;
        go.SetActive(false);
        go.GetTransform().SetPosition(position);
        go.GetTransform().SetRotation(rotation);
        // Brings the copy back under the holder, even if it was detached when handed out.
        go.SetParent(m_hierarchyNode.Get());
        for (engine::Behaviour* b : ScriptedBehaviours(go))
            b->SetEnabled(false);
        p.SetAcquired(false);
        return true;
    }
    return false;
}

}  // namespace Hollowbell

}  // namespace vantry
