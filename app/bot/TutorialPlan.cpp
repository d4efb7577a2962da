#include "bot/TutorialPlan.h"

#include <cmath>

#include "bot/BotPointer.h"
#include "bot/CityView.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/Tutorial.h"

namespace vantry::bot {
namespace {
// Radians a frame round the joystick circle (a frame, not game time: the step measures the
// knob's movement whether the game runs or not).
constexpr float kDragStepRadians = 0.1f;
constexpr int kScoreStep = 8;
}  // namespace

int TutorialPlan::ShowingStep(const BotSenses& senses) {
    const Tutorial* tutorial = senses.city.GetTutorial();
    if (!tutorial) return 0;
    for (std::size_t i = 0; i < tutorial->setActiveGestures.size(); ++i) {
        const auto& hint = tutorial->setActiveGestures[i];
        if (hint && hint->ActiveInHierarchy()) return static_cast<int>(i) + 1;
    }
    return 0;
}

void TutorialPlan::DragJoystick(BotSenses& senses) {
    const Tutorial* tutorial = senses.city.GetTutorial();
    if (!tutorial || !tutorial->joystickDragGesture) return;
    BotPointer& pointer = senses.pointer;
    if (!pointer.StickHeld()) {
        pointer.StickDown(BotPointer::CentreOf(tutorial->joystickDragGesture->GetSceneObject()));
        dragAngle_ = 0.0f;
        return;
    }
    dragAngle_ += kDragStepRadians;
    const engine::Vector2 centre = pointer.StickPressedAt();
    pointer.StickMove(centre +
                      kDragRadius * engine::Vector2{std::cos(dragAngle_), std::sin(dragAngle_)});
}

void TutorialPlan::Think(BotSenses& senses, BotIntent& intent) {
    const int step = ShowingStep(senses);
    if (step > latestStep_) latestStep_ = step;
    if (step != 1) senses.pointer.StickUp();
    switch (step) {
        case 1:
            DragJoystick(senses);
            return;
        case 2:
            intent.attack = true;
            return;
        case 3:
            intent.jump = true;
            return;
        default:
            break;
    }
    // Steps 4 to 7 wait for the next-step button (the screen taps it); the score step pulses
    // its hint for a while and then hides it.
    if (step == kScoreStep || (step == 0 && latestStep_ >= kScoreStep - 1)) {
        scoring_.Think(senses, intent);
    }
}

}  // namespace vantry::bot
