#pragma once

#include "engine/core/Component.h"

namespace engine {

// Sizes a layout group gives its object when the group controls child sizes, in canvas units.
// A negative value is unset: the object's graphic says (an image its sprite's size), else 0.
class LayoutElement final : public Behaviour {
public:
    bool IsBuiltIn() const override { return true; }

    // Scene data.
    bool ignoreLayout = false;  // the group leaves this object where it is
    float minWidth = -1.0f;
    float minHeight = -1.0f;
    float preferredWidth = -1.0f;
    float preferredHeight = -1.0f;
    float flexibleWidth = -1.0f;  // share of the space left over; 0 when unset
    float flexibleHeight = -1.0f;

protected:
    void Awake() override;
};

}  // namespace engine
