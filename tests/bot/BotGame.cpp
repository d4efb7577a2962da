/*
 * Looks up missions by kind in the catalogue held by the loaded run data, and lets the bot play
 * one in a whole game that lives only for that call.
 */
#include "BotGame.h"

#include "bot/MissionResult.h"
#include "game/levels/LevelData.h"
#include "scenes/boot/GameBoot.h"

namespace vantry::test {

LevelData& Missions() {
    return *scenes::LoadRunData().levels;
}

int FirstOfKind(const std::string& kind) {
    LevelData& levels = Missions();
    for (int i = 0; i < levels.Count(); ++i) {
        if (bot::MissionKindName(*levels[i]) == kind) return i;
    }
    return -1;
}

bot::MissionResult PlayFresh(int index, const bot::AutoplaySettings& settings) {
    WholeGame game({"--dev"});
    return bot::PlayMission(game.Engine(), index, settings);
}

}  // namespace vantry::test
