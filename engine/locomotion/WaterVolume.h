#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Collider;

// A box of water centred on its object, `size` wide, high and deep (world units). Give the
// object a trigger BoxCollider of the same size: a locomotion controller whose body touches it
// swims while its feet are below the surface (the top of the box).
class WaterVolume : public Behaviour {
public:
    Vector3 size{10.0f, 2.0f, 10.0f};

    float SurfaceHeight() const;
    bool Contains(const Vector3& point) const;

protected:
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace engine
