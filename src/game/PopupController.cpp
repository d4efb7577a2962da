/*
 * Borrows text objects from the pool for Popup to animate, and takes them back. `popups` lists
 * those in use: Show adds an object, and Popup calls Release when its time is over.
 */
#include "game/PopupController.h"

#include <algorithm>

#include "engine/platform/Log.h"
#include "game/Popup.h"
#include "utils/pool/ObjectPoolManager.h"

namespace vantry {

void PopupController::Show(const engine::Vector3& position, const std::string& text,
                           const engine::Color& color, float time, float freezeTime) {
    engine::SceneObject* obj = ObjectPoolManager::Instance()->Acquire(kPoolName);
    // An exhausted pool under enforced pooling hands out nothing: that text is not shown.
    if (!obj) {
        engine::Log::Debug("no floating text free for '{}'", text);
        return;
    }
    obj->GetComponent<Popup>()->Show(*this, position, text, color, time, freezeTime);
    popups.emplace_back(obj);
}

void PopupController::Release(engine::SceneObject& gameobj) {
    // An object missing from the list, for instance after Start cleared it, still goes back to the
    // pool.
    auto it = std::find(popups.begin(), popups.end(), &gameobj);
    if (it != popups.end()) popups.erase(it);
    ObjectPoolManager::Instance()->Release(gameobj);
}

}  // namespace vantry
