#pragma once

#include <string>

#include "bot/AutoplayRun.h"
#include "support/WholeGame.h"

namespace vantry {

class LevelData;

}  // namespace vantry

namespace vantry::test {

// The shipped mission catalogue of the running game.
LevelData& Missions();
// The catalogue index of the first mission of `kind` ("LevelKill", ...); -1 when none.
int FirstOfKind(const std::string& kind);

// A first launch of the whole game (WholeGame) in a development build, where every mission is
// opened, plays mission `index` with the bot.
bot::MissionResult PlayFresh(int index, const bot::AutoplaySettings& settings = {});

}  // namespace vantry::test
