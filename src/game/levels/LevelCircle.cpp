/*
 * Moves the flight along the chain of rings, filtering colliders by a substring of their tag, so
 * "PlayerBody" passes too.
 */
#include "game/levels/LevelCircle.h"

#include <string>

#include "engine/physics/Collider.h"
#include "game/GameState.h"

namespace vantry {

void LevelCircle::OnTriggerEnter(engine::Collider& other) {
    if (other.Tag().find(TAG) == std::string::npos) return;
    if (lastCircle) GameState::instance->LevelFinished();
    if (nextCircle) nextCircle->SetActive(true);
    GetSceneObject().SetActive(false);
}

}  // namespace vantry
