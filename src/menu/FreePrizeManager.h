#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Clock.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace vantry {

// The hourly free prize of the menu: a widget fills up and counts down the rest of the hour;
// when the hour is over its button takes a random number of coins (not saved at once: they
// reach the save file with the next save). The moment of the last prize is kept in the
// settings store under "freePrize", in Clock's text form, so it survives restarts.
//
// No prize taken yet (no key, or a text Clock cannot read, which is logged) counts as "long
// ago": the prize is ready at once. A last prize in the future (the clock was set back) is
// moved to now, and the full hour starts again.
class FreePrizeManager : public engine::Behaviour {
public:
    static constexpr int REWARD_TIME_SECONDS = 3600;
    static constexpr const char* kLastRewardKey = "freePrize";

    // Scene data.
    int minPrize = 20;
    int maxPrize = 60;  // not included
    // Both fill from empty to full during the hour.
    engine::Ref<engine::Image> imageBackground;
    engine::Ref<engine::Image> freePrizeIcon;
    engine::Ref<engine::Text> timeRewardText;       // the rest of the hour, m:ss; empty when ready
    engine::Ref<engine::SceneObject> rewardObject;  // the prize window
    engine::Ref<engine::Button> getRewardButton;    // pressable only when the hour is over
    engine::Ref<engine::Text> prizeText;
    engine::Ref<engine::Button> closePrizeMenuButton;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    // Once a second of game time (it stands while the game is paused), until stopped.
    engine::Routine StartTimer();
    // One pass of the timer: the widget and whether the button can be pressed.
    void RefreshTimer();
    void SetGUI(float part, const std::string& textTime);
    void ShowPrize();

    engine::TimePoint LastReward();
    void SetLastReward(engine::TimePoint moment);

    std::string reportedBadText;  // the unreadable stored text already logged
};

}  // namespace vantry
