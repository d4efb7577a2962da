/*
 * Update compares the button's pressable state with that of the frame before and starts a two-part
 * scale tween on a change from false to true.
 */
#include "ad/ButtonInterractibleAnimation.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"

namespace vantry {

namespace {
constexpr float kPulseScale = 1.2f;
constexpr float kPulseSeconds = 0.3f;
}  // namespace

void ButtonInterractibleAnimation::Start() {
    button = GetComponent<engine::Button>();
}

void ButtonInterractibleAnimation::OnEnable() {
    // Forgetting the last state makes a button that is already pressable pulse again when it is
    // re-enabled.
    if (button && button->IsInteractable()) lastFrameInterractible = false;
}

void ButtonInterractibleAnimation::Update() {
    const bool pressable = button && button->IsInteractable();
    if (!lastFrameInterractible && pressable) StartAnimation();
    lastFrameInterractible = pressable;
}

void ButtonInterractibleAnimation::StartAnimation() {
    // The tween can outlive the object, so the callback checks this reference before scaling back.
    engine::Ref<engine::Transform> t = &GetTransform();
    engine::Tween::Scale(GetTransform(), kPulseScale, kPulseSeconds).OnComplete([t] {
        if (t) engine::Tween::Scale(*t, 1.0f, kPulseSeconds);
    });
}

}  // namespace vantry
