#include "menu/SaveLoadNotice.h"

#include <string>

#include "data/GameData.h"
#include "data/SaveData.h"
#include "game/GameMessage.h"

namespace vantry {

void SaveLoadNotice::Start() {
    const engine::Ref<GameData> data = GameData::Instance();
    if (!data || !data->saveData || !message) return;
    const std::string notice = data->saveData->TakeLoadNotice();
    if (!notice.empty()) message->ShowWithPause(notice, "");
}

}  // namespace vantry
