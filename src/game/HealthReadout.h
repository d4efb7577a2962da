#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}  // namespace engine

namespace vantry {

class HUDController;

// The hero's life in figures beside the colour of the bar: "7/10" (the life rounded up, never
// below 0, over the maximum), so the bar reads without telling red from green. Follows the hero
// of the display `hud`; written only when a figure changes.
class HealthReadout : public engine::Behaviour {
public:
    // Scene data.
    engine::Ref<HUDController> hud;
    engine::Ref<engine::Text> valueText;

protected:
    void LateUpdate() override;

private:
    int shownLife_ = -1;
    int shownMax_ = -1;
};

}  // namespace vantry
