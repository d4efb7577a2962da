/*
 * Tests points against an axis-aligned box around the object's position, and hands the volume to
 * the locomotion controller found at or above a collider that enters the trigger.
 */
#include "engine/locomotion/WaterVolume.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/locomotion/LocomotionController.h"
#include "engine/physics/Collider.h"

namespace engine {

float WaterVolume::SurfaceHeight() const {
    return GetTransform().Position().y + size.y * 0.5f;
}

bool WaterVolume::Contains(const Vector3& point, float margin) const {
    // Subtracting the centre lets one half-size comparison cover both sides; points exactly on a
    // face count as inside.
    const Vector3 local = point - GetTransform().Position();
    return std::abs(local.x) <= size.x * 0.5f + margin &&
           std::abs(local.y) <= size.y * 0.5f + margin &&
           std::abs(local.z) <= size.z * 0.5f + margin;
}

void WaterVolume::OnTriggerEnter(Collider& other) {
    if (auto* creature = other.GetComponentInParent<LocomotionController>()) {
        creature->EnterWater(*this);
    }
}

}  // namespace engine
