/*
 * Fills the message window, pauses the game and gives both close buttons the action for the
 * current page, which either shows the next page or starts Closing. The shown keys are kept so
 * that ShowTexts can write them again after a device change. The `closing` handle marks a close in
 * progress: it blocks further clicks, and showing a new message cancels it.
 */
#include "game/GameMessage.h"

#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/DeviceText.h"
#include "engine/ui/Text.h"
#include "game/GameTimeController.h"

namespace vantry {

void GameMessage::SetCloseAction(const std::function<void()>& action) {
    for (const engine::Ref<engine::Button>& b : {closeButton, closeButton2}) {
        // Without this, the action of an earlier page or message would run along with the new one.
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener(action);
    }
}

void GameMessage::ShowWithPause(const std::string& v, const std::string& shortDescripton) {
    // A close still waiting for its frame would resume the game and hide this new message.
    CancelClosing();
    shortDescriptionText->GetSceneObject().SetActive(true);
    SetCloseAction([this] { CloseButtonLogic(); });
    shownKey = v;
    shownShortKey = shortDescripton;
    shortIsKey = true;
    ShowTexts();
    messageObject->SetActive(true);
    infoChar->SetActive(true);
    timeController->Pause();
}

void GameMessage::ShowSequenceWithPause(const std::vector<std::string>& description,
                                        const std::string& shortDescription, int startWithIndex) {
    CancelClosing();
    // at() throws for an empty list or an index out of range, before any text is replaced.
    shownKey = description.at(static_cast<std::size_t>(startWithIndex));
    shownShortKey = shortDescription;
    shortIsKey = false;
    ShowTexts();
    messageObject->SetActive(true);
    infoChar->SetActive(true);
    // With three pages from index 0, pages 0 and 1 lead on to the next, and page 2 gets the
    // closing action.
    if (startWithIndex < static_cast<int>(description.size()) - 1) {
        SetCloseAction([this, description, shortDescription, startWithIndex] {
            ShowSequenceWithPause(description, shortDescription, startWithIndex + 1);
        });
    } else {
        SetCloseAction([this] { CloseButtonLogic(); });
    }
    timeController->Pause();
}

void GameMessage::CloseButtonLogic() {
    // A second click in the frame before the window goes would resume and report twice.
    if (closing) return;
    closing = StartRoutine(Closing());
}

void GameMessage::CancelClosing() {
    if (!closing) return;
    StopRoutine(closing);
    closing = {};
}

void GameMessage::ShowTexts() {
    // The texts name the keys of the device in use (DeviceText), so they are written again when
    // the player picks up another device.
    messageText->SetText(engine::DeviceText(shownKey));
    if (shownShortKey.empty()) {
        shortDescriptionText->SetText(std::string());
    } else {
        shortDescriptionText->SetText(shortIsKey ? engine::DeviceText(shownShortKey)
                                                 : shownShortKey);
    }
}

void GameMessage::OnEnable() {
    if (auto* input = engine::InputSystem::Find()) {
        input->DeviceInUseChanged.Subscribe(this, &GameMessage::OnDeviceChanged);
        subscribedToDevices = true;
    }
}

void GameMessage::OnDisable() {
    // A handle left set would make CloseButtonLogic ignore clicks once the component is enabled
    // again.
    closing = {};  // its routine stops with the component
    if (!subscribedToDevices) return;
    if (auto* input = engine::InputSystem::Find())
        input->DeviceInUseChanged.Unsubscribe(this, &GameMessage::OnDeviceChanged);
    subscribedToDevices = false;
}

void GameMessage::OnDeviceChanged(engine::InputDevice) {
    // A hidden window needs no rewrite, because showing a message writes its texts anyway.
    if (messageObject && messageObject->ActiveSelf() && !shownKey.empty()) ShowTexts();
}

engine::Routine GameMessage::Closing() {
    co_await engine::NextFrame{};
    // Cleared before MessageShown runs, so a callback that shows another message does not stop
    // this very routine. The callback comes last for a like reason: the resume and hiding would
    // otherwise undo the new message.
    closing = {};
    timeController->Resume();
    messageObject->SetActive(false);
    infoChar->SetActive(false);
    if (MessageShown) MessageShown();
}

}  // namespace vantry
