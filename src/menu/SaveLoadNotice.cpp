#include "menu/SaveLoadNotice.h"

#include <string>

#include "data/GameData.h"
#include "data/SaveData.h"
#include "engine/ui/UiSystem.h"
#include "game/GameMessage.h"

namespace vantry {

void SaveLoadNotice::Start() {
    StartRoutine(Tell());
}

engine::Routine SaveLoadNotice::Tell() {
    // A frame for the other starts of the menu (the consent question opens in one), then the
    // notice waits its turn behind whatever window is up.
    co_await engine::NextFrame{};
    while (engine::UiSystem::Get().TopModal())
        co_await engine::NextFrame{};
    const engine::Ref<GameData> data = GameData::Instance();
    if (!data || !data->saveData || !message) co_return;
    const std::string notice = data->saveData->TakeLoadNotice();
    if (!notice.empty()) message->ShowWithPause(notice, "");
}

}  // namespace vantry
