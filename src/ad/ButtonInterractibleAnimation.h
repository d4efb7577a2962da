#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
}

namespace vantry {

// Gives a button a short scale pulse (to 1.2 and back in 0.6 s) each time it becomes pressable.
class ButtonInterractibleAnimation : public engine::Behaviour {
protected:
    void Start() override;
    void OnEnable() override;
    void Update() override;

private:
    void StartAnimation();

    engine::Ref<engine::Button> button;
    bool lastFrameInterractible = false;
};

}  // namespace vantry
