#pragma once

#include "engine/core/Component.h"

namespace engine {

// A component that places its object's children. The layout pass calls SetLayout on active and
// enabled groups, parents before children; a group never changes its own rect.
class LayoutGroup : public Behaviour {
public:
    bool IsBuiltIn() const override { return true; }
    virtual void SetLayout() = 0;

protected:
    LayoutGroup() = default;
    void Awake() override;
};

}  // namespace engine
