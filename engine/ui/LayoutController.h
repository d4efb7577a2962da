#pragma once

namespace engine {

// A component that places its object's children (a layout group). The layout pass calls it on
// active and enabled behaviours, parents before children.
class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayout() = 0;
};

}  // namespace engine
