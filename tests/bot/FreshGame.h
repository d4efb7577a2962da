#pragma once

#include <memory>

#include "bot/AutoplayRun.h"
#include "support/TestFiles.h"

namespace engine {
class Engine;
}
class LevelData;

namespace vantry::test {

// The game as `vantry --headless` starts it: its own engine with the headless services and
// every scene registered, its own empty data folder (a first start, so the consent dialog
// comes up) and the default language. One at a time, like engines.
class FreshGame {
public:
    FreshGame();
    ~FreshGame();
    FreshGame(const FreshGame&) = delete;
    FreshGame& operator=(const FreshGame&) = delete;

    engine::Engine& Engine() { return *engine_; }
    // The shipped mission catalogue.
    LevelData& Missions();
    // The catalogue index of the first mission of `kind` ("LevelKill", ...); -1 when none.
    int FirstOfKind(const std::string& kind);

private:
    TempDir dataDir_;
    std::unique_ptr<engine::Engine> engine_;
};

// A fresh game plays mission `index` with the bot.
bot::MissionResult PlayFresh(int index, const bot::AutoplaySettings& settings = {});

}  // namespace vantry::test
