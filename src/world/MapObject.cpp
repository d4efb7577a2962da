#include "world/MapObject.h"

#include "engine/core/Math.h"

namespace vantry {

void MapObject::Start() {
    StartRoutine(FollowCr());
}

engine::Routine MapObject::FollowCr() {
    const engine::WaitRealSeconds wait{1.0f};
    while (true) {
        // A target that is gone leaves the marker where it was last seen.
        if (const engine::Transform* t = target.Get()) {
            const float yaw = t->EulerAngles().y;
            GetTransform().SetPositionAndRotation(t->Position() + kHeight * engine::Vec3::Up,
                                                  engine::QuatAngleAxis(yaw, engine::Vec3::Up));
        }
        co_await wait;
    }
}

}  // namespace vantry
