/*
 * Turns a model while a button is held, using one routine that loops until it is stopped. Both
 * buttons report to RotateButtonStateChanged, which starts or stops that routine through the
 * handle in StartRotationCr.
 */
#include "menu/customization/CustomizationCharacterRotation.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "utils/EventTriggerCallbacks.h"

namespace vantry {

namespace Quillmarsh::Menu::Customization {

void CustomizationCharacterRotation::Start() {
    rightButton->Pressed.Subscribe(this, &CustomizationCharacterRotation::RotateButtonStateChanged);
    leftButton->Pressed.Subscribe(this, &CustomizationCharacterRotation::RotateButtonStateChanged);
    subscribed = true;
}

void CustomizationCharacterRotation::OnDestroy() {
    if (!subscribed) return;
    for (const engine::Ref<EventTriggerCallbacks>& button : {rightButton, leftButton}) {
        if (button) {
            button->Pressed.Unsubscribe(this,
                                        &CustomizationCharacterRotation::RotateButtonStateChanged);
        }
    }
}

void CustomizationCharacterRotation::RotateButtonStateChanged(EventTriggerCallbacks* button,
                                                              bool pressed) {
    // The release is handled before looking at which button it was, so letting go of one also
    // stops a turn begun with the other.
    if (!pressed) {
        StopTurn();
        return;
    }
    if (rightButton == button) {
        // The old routine has to end first, or two loops would turn the model at once and opposite
        // directions would cancel out.
        StopTurn();
        StartRotationCr = StartRoutine(StartRotation(Rotate::Conterclockwise));
    } else if (leftButton == button) {
        StopTurn();
        StartRotationCr = StartRoutine(StartRotation(Rotate::Clockwise));
    }
}

void CustomizationCharacterRotation::StopTurn() {
    if (StartRotationCr) StopRoutine(StartRotationCr);
    StartRotationCr = {};
}

engine::Routine CustomizationCharacterRotation::StartRotation(Rotate direction) {
    const float sign = direction == Rotate::Conterclockwise ? 1.0f : -1.0f;
    while (true) {
        // At 90 degrees per second, a step of 0.02 s would add 1.8 degrees.
        rotationObj->Rotate({0.0f, sign * engine::Time::kFixedDeltaTime * rotationSpeed, 0.0f},
                            engine::Space::Self);
        co_await engine::NextFixedStep{};
    }
}

}  // namespace Quillmarsh::Menu::Customization

}  // namespace vantry
