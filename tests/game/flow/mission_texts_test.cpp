// Every text of a mission's display and screens comes from the language tables: built and shown
// in English and in Russian, no text with letters reads the same in both, but for names.
#include <map>
#include <string>

#include "engine/platform/Localization.h"
#include "engine/platform/Log.h"
#include "game/GameMessage.h"
#include "game/GameOverState.h"
#include "game/GameState.h"
#include "support/MissionFixture.h"
#include "support/Translations.h"

namespace vantry::test {
namespace {

class MissionTextsTest : public MissionTest {
protected:
    // Every text of the scene by its path, with the display, the windows and the screens built
    // and shown in `language`.
    std::map<std::string, std::string> Texts(const char* language) {
        engine::Localization::SetLanguage(language);
        Build(R"({"missions": [
            {"kind": "LevelFlyTime", "name": "m0", "sceneName": "t",
             "description": ["missionFlyTime"], "reward": 10, "time": 90},
            {"kind": "LevelKill", "name": "m1", "sceneName": "t",
             "description": ["missionKill"], "reward": 10, "needKills": 3}]})");
        StepFrames(2);
        CloseMessage();
        rig.message->ShowWithPause("tutorialAttack", "tutorialAttackShort");
        std::map<std::string, std::string> byPath = TextsByPath();
        CloseMessage();
        rig.state->TimeIsUp();
        for (auto& [path, text] : TextsByPath())
            byPath[path] = text;
        ClearScene();
        return byPath;
    }
};

TEST_F(MissionTextsTest, EveryMissionTextIsTheLanguages) {
    engine::LogCapture log;
    const std::map<std::string, std::string> en = Texts("en");
    const std::map<std::string, std::string> ru = Texts("ru");
    EXPECT_EQ(log.Count(engine::Log::Level::Warning, "no text for key"), 0);
    // Marks that read the same everywhere.
    EXPECT_GT(ExpectTranslated(en, ru, {"OK", "X", "II"}), 20);
}

}  // namespace
}  // namespace vantry::test
