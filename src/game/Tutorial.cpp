/*
 * Plays the tutorial as one long routine. Each step shows a message and a hint, then checks once a
 * frame for what it waits for: joystick travel, a press, the next-step button or points. The
 * button's listener and the waiting routine share only the flag `clicked`. The last step reports
 * LevelFinished, so the tutorial ends like any won mission.
 */
#include "game/Tutorial.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "game/GameMessage.h"
#include "game/GameState.h"

namespace vantry {

namespace {
constexpr float kPulseScale = 1.1f;
constexpr float kPulseSeconds = 1.0f;
constexpr int kPulseLoops = 5;
constexpr float kStepPause = 1.0f;
constexpr float kButtonStepPause = 0.3f;
}  // namespace

void Tutorial::StartTutorial() {
    StartRoutine(Sequence());
}

void Tutorial::SetActiveAndInactiveElements(int stepNum, bool disableAfterTween) {
    for (const auto& gesture : setActiveGestures) {
        if (gesture) gesture->SetActive(false);
    }
    // Steps count from 1. A step of 0 gives -1, which wraps to a huge index and fails the bounds
    // check, so the old hints go off and no new one appears.
    const auto index = static_cast<std::size_t>(stepNum - 1);
    if (index >= setActiveGestures.size() || !setActiveGestures[index]) return;
    engine::SceneObject& hint = *setActiveGestures[index];
    hint.SetActive(true);
    engine::Transform& t = hint.GetTransform();
    engine::Tween::ScaleX(t, kPulseScale, kPulseSeconds)
        .SetLoops(kPulseLoops)
        .SetEase(engine::Ease::ElasticOut);
    // X and Y run as two equal tweens, so a completion callback on Y alone marks the end of the
    // whole pulse, after five loops of 1 s.
    engine::Tween y = engine::Tween::ScaleY(t, kPulseScale, kPulseSeconds)
                          .SetLoops(kPulseLoops)
                          .SetEase(engine::Ease::ElasticOut);
    if (disableAfterTween) {
        // The callback keeps a reference and tests it, since the hint may be gone by the time the
        // pulse ends.
        engine::Ref<engine::SceneObject> ref = &hint;
        y.OnComplete([ref] {
            if (ref) ref->SetActive(false);
        });
    }
}

float Tutorial::StickTravel() const {
    // Keys and pad sticks move no knob: their push counts as the distance it would have moved,
    // but not while a window is up (the keys then belong to it, not to the walk).
    if (engine::UiSystem::Get().TopModal()) return 0.0f;
    const engine::Vector2 push{engine::Input::GetAxisRaw("Horizontal"),
                               engine::Input::GetAxisRaw("Vertical")};
    // A diagonal push of (1, 1) has length 1.41 and is capped at 1, so it counts no faster than a
    // straight one.
    const float amount = std::min(1.0f, glm::length(push));
    // Unscaled time keeps the result independent of the time scale, so a fast-forward does not
    // shorten the step.
    return amount * kStickTravelPerSecond * engine::Time::UnscaledDeltaTime();
}

engine::Routine Tutorial::WaitForPress(const char* button) {
    // The test comes before the first wait, so a press in the current frame already counts.
    while (!engine::Input::GetButtonDown(button))
        co_await engine::NextFrame{};
}

engine::Routine Tutorial::WaitForNextButton() {
    // Cleared before the button appears, so the click that ended the previous step cannot end this
    // one. The listener added in step 4 must be in place already: it sets the flag and hides the
    // button.
    clicked = false;
    nextStepButton->GetSceneObject().SetActive(true);
    while (!clicked)
        co_await engine::NextFrame{};
}

engine::Routine Tutorial::Sequence() {
    co_await engine::WaitSeconds{kStepPause};

    // 1: move the joystick along a path of 25 units.
    message->ShowWithPause(moveJoystickStr, moveJoystickStrShort);
    SetActiveAndInactiveElements(1, false);
    distanceToCover = kDistanceToCover;
    coveredDistance = 0.0f;
    lastPosition = joystickDragGesture->Position();
    while (coveredDistance < distanceToCover) {
        const engine::Vector3 now = joystickDragGesture->Position();
        // Travel is summed frame by frame, not measured from the start, so 3 units out and 3 back
        // count as 6.
        coveredDistance += engine::Distance(now, lastPosition);
        lastPosition = now;
        coveredDistance += StickTravel();
        co_await engine::NextFrame{};
    }
    co_await engine::WaitSeconds{kStepPause};

    // 2 and 3: attack, then jump, pressed while the step waits.
    message->ShowWithPause(attackStr, attackStrShort);
    SetActiveAndInactiveElements(2, false);
    co_await WaitForPress("Fire1");
    co_await engine::WaitSeconds{kStepPause};

    message->ShowWithPause(jumpStr, jumpStrShort);
    SetActiveAndInactiveElements(3, false);
    co_await WaitForPress("Jump");
    co_await engine::WaitSeconds{kStepPause};

    // 4 to 7: read, then press the next-step button.
    message->ShowWithPause(lifeStr, lifeStrShort);
    SetActiveAndInactiveElements(4, false);
    clicked = false;
    nextStepButton->GetSceneObject().SetActive(true);
    // Clearing first keeps a single listener when the sequence runs again; steps 5 to 7 reuse the
    // one added here.
    nextStepButton->onClick.RemoveAllListeners();
    nextStepButton->onClick.AddListener([this] {
        clicked = true;
        nextStepButton->GetSceneObject().SetActive(false);
    });
    while (!clicked)
        co_await engine::NextFrame{};
    co_await engine::WaitSeconds{kButtonStepPause};

    const std::pair<const std::string*, const std::string*> buttonSteps[] = {
        {&moneyStr, &moneyStrShort}, {&upgradeStr, &upgradeStrShort}, {&mapStr, &mapStrShort}};
    int step = 5;
    for (const auto& [text, shortText] : buttonSteps) {
        message->ShowWithPause(*text, *shortText);
        SetActiveAndInactiveElements(step++, false);
        co_await WaitForNextButton();
        co_await engine::WaitSeconds{kButtonStepPause};
    }

    // 8: gain more than 150 points.
    message->ShowWithPause(scoreStr, scoreStrShort);
    SetActiveAndInactiveElements(8, true);
    // Points are counted from the score at the start of this step, and the test below is strict:
    // gaining exactly kScoreToGain keeps waiting.
    curScore = GameState::instance->Scores();
    while (!(GameState::instance->Scores() > curScore + kScoreToGain)) {
        co_await engine::NextFrame{};
    }
    co_await engine::WaitSeconds{kStepPause};

    GameState::instance->LevelFinished();
}

}  // namespace vantry
