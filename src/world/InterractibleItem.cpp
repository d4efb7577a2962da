/*
 * Turns the first matching touch after each enabling into one pick-up, marked used before its
 * effect runs and its spawner takes it back.
 */
#include "world/InterractibleItem.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "world/ItemController.h"

namespace vantry {

void InterractibleItem::OnEnable() {
    used = false;
}

void InterractibleItem::OnTriggerEnter(engine::Collider& other) {
    if (other.Tag().find(TAG) == std::string::npos || used) return;
    used = true;
    Interract();
    itemController->ReturnInPull(GetSceneObject());
}

}  // namespace vantry
