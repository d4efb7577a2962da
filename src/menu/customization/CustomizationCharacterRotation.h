#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class Transform;
}

namespace vantry {

class EventTriggerCallbacks;

namespace Quillmarsh::Menu::Customization {

// The turntable of the menu's model: while one of its two buttons is held the model turns about
// its own up axis, by rotationSpeed × the physics step length each physics step (so it stands
// while the game is paused). Pressing the other button switches the direction; releasing either
// stops the turn.
class CustomizationCharacterRotation : public engine::Behaviour {
public:
    enum class Rotate { Clockwise = 0, Conterclockwise = 1 };

    // Scene data.
    engine::Ref<engine::Transform> rotationObj;
    float rotationSpeed = 90.0f;                     // degrees per second
    engine::Ref<EventTriggerCallbacks> rightButton;  // Conterclockwise: positive angles
    engine::Ref<EventTriggerCallbacks> leftButton;   // Clockwise: negative angles

    // The turn in progress, if any.
    engine::RoutineHandle StartRotationCr;

    // The handler of both buttons' Pressed event.
    void RotateButtonStateChanged(EventTriggerCallbacks* button, bool pressed);
    // Turns at once and then after every physics step until stopped; positive angles for
    // Conterclockwise.
    engine::Routine StartRotation(Rotate direction);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void StopTurn();

    bool subscribed = false;
};

}  // namespace Quillmarsh::Menu::Customization

}  // namespace vantry
