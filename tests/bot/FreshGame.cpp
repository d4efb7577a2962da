/*
 * Builds an engine on an empty temporary data folder, adds services that use no device, registers
 * the scenes and hands it to the bot for one mission. The data folder override and the
 * localization state are process-wide, so they are set before the engine exists.
 */
#include "FreshGame.h"

#include "Services.h"
#include "bot/MissionResult.h"
#include "engine/core/Engine.h"
#include "engine/platform/Localization.h"
#include "engine/platform/Paths.h"
#include "game/levels/LevelData.h"
#include "scenes/SceneCatalog.h"
#include "scenes/boot/GameBoot.h"

namespace vantry::test {

FreshGame::FreshGame() {
    engine::Paths::SetDataDirOverride(dataDir_.Path());
    engine::Localization::ResetForTests();
    engine_ = std::make_unique<engine::Engine>();
    AddServices(*engine_, DeviceUse::None);
    scenes::RegisterAll(*engine_);
}

FreshGame::~FreshGame() {
    // The engine goes first, so anything it still writes while shutting down lands in the
    // temporary folder.
    engine_.reset();
    engine::Paths::SetDataDirOverride({});
}

LevelData& FreshGame::Missions() {
    return *scenes::LoadRunData().levels;
}

int FreshGame::FirstOfKind(const std::string& kind) {
    LevelData& levels = Missions();
    for (int i = 0; i < levels.Count(); ++i) {
        if (bot::MissionKindName(*levels[i]) == kind) return i;
    }
    return -1;
}

bot::MissionResult PlayFresh(int index, const bot::AutoplaySettings& settings) {
    FreshGame game;
    return bot::PlayMission(game.Engine(), index, settings);
}

}  // namespace vantry::test
