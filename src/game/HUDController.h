#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
class Image;
}  // namespace engine

namespace vantry {

class Player;
class Level;

// The in-mission display: the mission line, the count-down of timed missions, the money and the
// hero's health bar. It is where the two losses are detected: a life at or below 0 on any
// health change reports CharDied, and a count-down reaching 0 reports TimeIsUp.
class HUDController : public engine::Behaviour {
public:
    // Scene data.
    engine::Ref<engine::Text> levelStateText;
    engine::Ref<engine::Text> levelTimerText;
    engine::Ref<engine::Text> coinsText;
    engine::Ref<engine::Image> healthImage;
    engine::Ref<Player> player;

    engine::Ref<Level> level;  // the current mission, taken before the first frame

    // Starts the count-down of `time` seconds (scaled time: a pause freezes it).
    void StartTimer(float time);

    void ChangeCoinsText();
    void ChangeHealthBar();
    void ChangeLevelTextState();
    void Instance_LevelScoresChanged(int scores);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine CountDown(float time);
    engine::Routine RefreshOnNextFrame();
    bool subscribedToGame = false;
};

}  // namespace vantry
