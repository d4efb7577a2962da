#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Collider;

// A box of water centred on its object, `size` wide, high and deep (world units, axis-aligned:
// the object's rotation is not used). Give the object a trigger BoxCollider of the same size: a
// locomotion controller whose body touches it swims while its feet are well below the surface
// (the top of the box) and the bottom is deeper than its swimming depth.
class WaterVolume : public Behaviour {
public:
    Vector3 size{10.0f, 2.0f, 10.0f};

    // World y of the water's surface.
    float SurfaceHeight() const;
    // `point` lies inside the box grown by `margin` metres on every side.
    bool Contains(const Vector3& point, float margin = 0.0f) const;

protected:
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace engine
