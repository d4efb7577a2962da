#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace vantry {

class Level;

}  // namespace vantry
namespace engine {
class Transform;
}  // namespace engine

namespace vantry {

// What the mission wants next, picked for the display's pointer (TargetIndicator): the next
// ring of a flight, the nearest car to wreck, pedestrian to knock out or coin to pick up.
// Missions that want no place in particular (scores, the tutorial) have none, nor does a scene
// with no mission. It looks for the nearest a few times a second, not every frame, and lets go
// of a target done with at once; it picks in Update so that whatever draws it in LateUpdate
// sees this frame's choice.
class TargetPointer : public engine::Behaviour {
public:
    enum class TargetKind { None, Ring, Car, Pedestrian, Coin };

    // Scene data.
    engine::Ref<engine::Transform> hero;
    float refreshSeconds = 0.25f;  // real seconds between looks for the nearest target

    // What a mission of `level`'s kind wants found.
    static TargetKind KindFor(const Level& level);

    TargetKind Kind() const { return kind_; }
    // The target wanted now, or null.
    engine::Transform* Target() const { return target_.Get(); }

protected:
    void Update() override;

private:
    void FindTarget();
    bool StillWanted() const;

    TargetKind kind_ = TargetKind::None;
    engine::Ref<engine::Transform> target_;
    float untilRefresh_ = 0.0f;
};

}  // namespace vantry
