#pragma once

#include <string>

#include "data/MoneyData.h"
#include "game/levels/LevelCatalogue.h"
#include "scenes/mission/MissionRig.h"
#include "support/EngineFixture.h"
#include "support/FakeAdNetwork.h"

namespace vantry::test {

// What MissionTest builds, for fixtures on another base (a real renderer): a flat static ground
// and the game's rig for the mission at `levelIndex` of `catalogueJson`, in the active scene of
// the running engine, with `runData` (its catalogue replaced) and the ad network `ads`.
scenes::MissionRig BuildTestMission(const std::string& catalogueJson, int levelIndex,
                                    scenes::RunData& runData, FakeAdNetwork& ads,
                                    LevelData*& catalogue);

// A played mission in a headless scene: the game's rig (game state, screens, hero, sound,
// pools) on a flat static ground, with real physics and tweens, a scripted ad network, the
// run's data from assets/ and the missions from a JSON catalogue. Build() makes GameData with
// its save file (in the test's own data folder, so a first run: defaults) on the first call;
// set mission flags or money after Build(), before the first frame.
class MissionTest : public EngineTest {
public:
    // A catalogue of one mission of `kind` with the given goal fields, e.g.
    // R"("needKills": 3)".
    static std::string OneMission(const std::string& kind, const std::string& goalFields);

protected:
    MissionTest();

    // Builds the catalogue and the rig; the mission at `levelIndex` is the current one.
    void Build(const std::string& catalogueJson, int levelIndex = 0);
    // Destroys every object of the active scene (the surviving singletons stay), so a test can
    // build a second mission.
    void ClearScene();
    // Clicks a button through the pointer dispatch (down and up at its centre), with the mouse
    // unless `clickPointer` names a finger (a touch).
    void Click(engine::Button& button);
    // Closes every page of the description window and runs the frame that resumes.
    void CloseMessage(float dt = kFrame);

    LevelData& Catalogue() { return *catalogue_; }
    MoneyData& Money() { return *runData_.money; }
    const scenes::RunData& RunData() const { return runData_; }
    FakeAdNetwork& Ads() { return *ads_; }

    scenes::MissionRig rig;
    int clickPointer = 0;

private:
    LevelData* catalogue_ = nullptr;
    scenes::RunData runData_;
    FakeAdNetwork* ads_ = nullptr;
};

}  // namespace vantry::test
