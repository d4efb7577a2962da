#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
}

namespace vantry {

// A button that offers a rewarded video: pressable only while a video is ready (or in a
// development build), it shows the video when pressed and runs RewardAction when the video was
// watched to the end. Only the button that was pressed pays.
class RewardVideoButton : public engine::Behaviour {
public:
    // What to do when the video was watched; set by the owning screen.
    std::function<void()> RewardAction;

    void SetReward(std::function<void()> action) { RewardAction = std::move(action); }
    bool Activated() const { return activated; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void ShowIncentivized();
    void GiveReward();
    void DisableRewardButtons();

    engine::Ref<engine::Button> button;
    bool activated = false;
    std::vector<engine::Ref<RewardVideoButton>> rewardButtons;
    bool subscribed = false;
};

}  // namespace vantry
