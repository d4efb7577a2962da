/*
 * Offers a rewarded video and pays through the network's event, which all enabled buttons
 * subscribe to. The activated flag tells them apart: a press clears it on the collected buttons,
 * sets it on the pressed one and asks AdController for the video, and GiveReward then pays only
 * where it is set.
 */
#include "ad/RewardVideoButton.h"

#include "ad/AdController.h"
#include "engine/core/Engine.h"
#include "engine/platform/BuildInfo.h"
#include "engine/ui/Button.h"

namespace vantry {

void RewardVideoButton::OnEnable() {
    button = GetComponent<engine::Button>();
    // Without this, each re-enabling would add one more click handler.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([this] { ShowIncentivized(); });
    AdController::Instance()->ad->UserWatchedRewardedVideo().Subscribe(
        this, &RewardVideoButton::GiveReward);
    subscribed = true;
    rewardButtons.clear();
    for (RewardVideoButton* b : engine::FindObjectsOfType<RewardVideoButton>()) {
        if (b->IsActiveAndEnabled()) rewardButtons.emplace_back(b);
    }
    DisableRewardButtons();
}

void RewardVideoButton::OnDisable() {
    if (!subscribed) return;
    subscribed = false;
    // The controller or its network may already be gone when the button is disabled.
    if (auto controller = AdController::Instance(); controller && controller->ad) {
        controller->ad->UserWatchedRewardedVideo().Unsubscribe(this,
                                                               &RewardVideoButton::GiveReward);
    }
}

void RewardVideoButton::Update() {
    button->SetInteractable(engine::BuildInfo::IsDevelopmentBuild() ||
                            AdController::Instance()->ad->IncentivizedLoaded());
}

void RewardVideoButton::ShowIncentivized() {
    DisableRewardButtons();
    // Set before the call, because a development build may raise the reward event at once, inside
    // it.
    activated = true;
    AdController::Instance()->ShowIncentivized();
}

void RewardVideoButton::GiveReward() {
    if (activated && RewardAction) RewardAction();
    activated = false;
}

void RewardVideoButton::DisableRewardButtons() {
    for (const engine::Ref<RewardVideoButton>& b : rewardButtons) {
        if (b) b->activated = false;
    }
}

}  // namespace vantry
