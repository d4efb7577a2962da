#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace vantry {

namespace Quillmarsh::Menu::Customization {

// Says in words whether the item a shop shows is the player's, for players who cannot tell the
// buy button's dimmed colour: "✓ Yours" while the buy button is hidden (bought), "Locked: buy it
// to wear it" while it can be bought, "Locked: not enough coins" while it cannot. Follows the
// buy button, whichever shop drives it; written only when the state changes.
class ShopItemState : public engine::Behaviour {
public:
    // Scene data.
    engine::Ref<engine::Button> buyButton;
    engine::Ref<engine::Text> stateText;

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    enum class State { Unknown, Owned, ForSale, TooDear };
    State shown_ = State::Unknown;
};

}  // namespace Quillmarsh::Menu::Customization

}  // namespace vantry
