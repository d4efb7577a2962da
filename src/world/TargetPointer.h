#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class Level;
namespace engine {
class TextMesh;
class Transform;
}  // namespace engine

// An arrow over the hero's head that points at what the mission wants next: the next ring of a
// flight, the nearest car to wreck, pedestrian to knock out or coin to pick up, with the
// distance in metres under it. Up and down too: a ring high above makes it point up. Missions
// that want no place in particular (scores, the tutorial) show no arrow, nor does a scene with
// no mission; it hides when the target is close. It looks for targets a few times a second, not
// every frame.
class TargetPointer : public engine::Behaviour {
public:
    enum class TargetKind { None, Ring, Car, Pedestrian, Coin };

    // Scene data.
    engine::Ref<engine::Transform> hero;
    engine::Ref<engine::Transform> arrow;  // a child whose forward is the arrow's point
    engine::Ref<engine::TextMesh> distanceText;
    float height = 2.3f;           // the arrow over the hero's feet, metres
    float hideWithin = 3.5f;       // metres: nearer targets need no arrow
    float refreshSeconds = 0.25f;  // real seconds between looks for the nearest target
    float maxPitch = 70.0f;        // degrees it may point up or down

    // What a mission of `level`'s kind wants found.
    static TargetKind KindFor(const Level& level);

    TargetKind Kind() const { return kind_; }
    // The target pointed at now; null when the arrow is hidden for want of one.
    engine::Transform* Target() const { return target_.Get(); }
    bool Showing() const;

protected:
    void Start() override;
    void LateUpdate() override;

private:
    void FindTarget();
    bool StillWanted() const;
    void Show(bool show);

    TargetKind kind_ = TargetKind::None;
    engine::Ref<engine::Transform> target_;
    float untilRefresh_ = 0.0f;
    int shownMetres_ = -1;
};
