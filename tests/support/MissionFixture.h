#pragma once

#include <string>

#include "data/MoneyData.h"
#include "game/levels/LevelCatalogue.h"
#include "scenes/mission/MissionRig.h"
#include "support/EngineFixture.h"
#include "support/FakeAdNetwork.h"

namespace vantry::test {

// A played mission in a headless scene: the game's rig (game state, screens, hero, sound,
// pools) on a flat static ground, with real physics and tweens, a scripted ad network and a
// catalogue from JSON. Call Build() after setting the catalogue and flags, then step frames.
class MissionTest : public EngineTest {
protected:
    MissionTest();

    // A catalogue of one mission of `kind` with the given goal fields, e.g.
    // R"("needKills": 3)".
    static std::string OneMission(const std::string& kind, const std::string& goalFields);

    // Builds the catalogue and the rig; the mission at `levelIndex` is the current one.
    void Build(const std::string& catalogueJson, int levelIndex = 0);
    // Destroys every object of the active scene (the surviving singletons stay), so a test can
    // build a second mission.
    void ClearScene();
    // Clicks a button through the pointer dispatch (down and up at its centre).
    void Click(engine::Button& button);
    // Closes every page of the description window and runs the frame that resumes.
    void CloseMessage(float dt = kFrame);

    LevelData& Catalogue() { return *catalogue_; }
    MoneyData& Money() { return *money_; }
    FakeAdNetwork& Ads() { return *ads_; }

    scenes::MissionRig rig;

private:
    LevelData* catalogue_ = nullptr;
    MoneyData* money_ = nullptr;
    FakeAdNetwork* ads_ = nullptr;
};

}  // namespace vantry::test
