#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

namespace engine {
class Button;
class Transform;
}  // namespace engine

namespace vantry {

class GameMessage;

// The tutorial mission's content: eight steps (move, attack, jump, life, money, upgrades, map,
// score), each an instruction in the pausing message window, a pulsing hint graphic and a wait
// for the player to do it. Wins the mission at the end. Step 1 counts the on-screen knob's path
// and the push of the keys or a stick alike, so every device can pass it.
class Tutorial : public engine::Behaviour {
public:
    // Scene data: the window, the localization keys of every step (main text, short line),
    // one hint graphic per step, the on-screen element step 1 measures, the next-step button.
    engine::Ref<GameMessage> message;
    std::string moveJoystickStr, moveJoystickStrShort;
    std::string attackStr, attackStrShort;
    std::string jumpStr, jumpStrShort;
    std::string lifeStr, lifeStrShort;
    std::string moneyStr, moneyStrShort;
    std::string upgradeStr, upgradeStrShort;
    std::string mapStr, mapStrShort;
    std::string scoreStr, scoreStrShort;
    std::vector<engine::Ref<engine::SceneObject>> setActiveGestures;  // step n uses entry n - 1
    engine::Ref<engine::Transform> joystickDragGesture;
    engine::Ref<engine::Button> nextStepButton;

    static constexpr float kDistanceToCover = 25.0f;
    // What a full push of the keys or a stick counts for in step 1, per second of real time: a
    // second of walking, as a short drag of the knob would.
    static constexpr float kStickTravelPerSecond = 25.0f;
    static constexpr int kScoreToGain = 150;

    // Starts the sequence; once per tutorial mission.
    void StartTutorial();
    // Shows only the hint of step `stepNum` (1-based), pulsing; hides it after the pulse when
    // `disableAfterTween`.
    void SetActiveAndInactiveElements(int stepNum, bool disableAfterTween);

private:
    float StickTravel() const;
    engine::Routine Sequence();
    engine::Routine WaitForPress(const char* button);
    engine::Routine WaitForNextButton();

    bool clicked = false;
    int curScore = 0;
    float coveredDistance = 0.0f;
    float distanceToCover = 0.0f;
    engine::Vector3 lastPosition{0.0f};
};

}  // namespace vantry
