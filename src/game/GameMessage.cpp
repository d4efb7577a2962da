#include "game/GameMessage.h"

#include "engine/platform/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/GameTimeController.h"

void GameMessage::SetCloseAction(const std::function<void()>& action) {
    for (const engine::Ref<engine::Button>& b : {closeButton, closeButton2}) {
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener(action);
    }
}

void GameMessage::ShowWithPause(const std::string& v, const std::string& shortDescripton) {
    shortDescriptionText->GetSceneObject().SetActive(true);
    SetCloseAction([this] { CloseButtonLogic(); });
    messageText->SetText(engine::Localization::Get(v));
    shortDescriptionText->SetText(
        shortDescripton.empty() ? std::string() : engine::Localization::Get(shortDescripton));
    messageObject->SetActive(true);
    infoChar->SetActive(true);
    timeController->Pause();
}

void GameMessage::ShowSequenceWithPause(const std::vector<std::string>& description,
                                        const std::string& shortDescription, int startWithIndex) {
    messageText->SetText(
        engine::Localization::Get(description.at(static_cast<std::size_t>(startWithIndex))));
    shortDescriptionText->SetText(shortDescription);
    messageObject->SetActive(true);
    infoChar->SetActive(true);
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
    StartRoutine(Closing());
}

engine::Routine GameMessage::Closing() {
    co_await engine::NextFrame{};
    timeController->Resume();
    messageObject->SetActive(false);
    infoChar->SetActive(false);
    if (MessageShown) MessageShown();
}
