#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace vantry {

// The panel of the advertising test scene: try the mobile network by hand. The show buttons
// ask the SDK whatever the loaded flags say, and print the flag first.
class AdNetworkTest final : public engine::Behaviour {
public:
    // Scene data.
    engine::Ref<engine::Button> showTestScreenButton;
    engine::Ref<engine::Button> interstitialButton;
    engine::Ref<engine::Button> incentivizedButton;
    engine::Ref<engine::Text> interstitialText;
    engine::Ref<engine::Text> incentivizedText;

protected:
    void Start() override;
};

}  // namespace vantry
