#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/ui/PointerEvents.h"

namespace vantry {

// The web build's link button. It takes the press on its object and does nothing with it: in a
// web page only the page itself may open a link, so the phone and desktop builds open nothing.
class WebURLbutton final : public engine::Behaviour, public engine::IPointerDownHandler {
public:
    // Scene data.
    std::string url;

    void OnPointerDown(engine::PointerEventData& eventData) override;
};

}  // namespace vantry
