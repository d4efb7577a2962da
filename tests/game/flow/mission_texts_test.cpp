// Every text of a mission's display and screens comes from the language tables: built and shown
// in English and in Russian, no text with letters reads the same in both, but for names.
#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/platform/Localization.h"
#include "engine/platform/Log.h"
#include "engine/ui/KeyLabel.h"
#include "engine/ui/Text.h"
#include "game/GameMessage.h"
#include "game/GameOverState.h"
#include "game/GameState.h"
#include "support/MissionFixture.h"

namespace vantry::test {
namespace {

class MissionTextsTest : public MissionTest {
protected:
    // Every text of the scene by its path, with the display, the windows and the screens built
    // and shown in `language`; key labels (names of keys) left out.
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
        std::map<std::string, std::string> byPath = Collect();
        CloseMessage();
        rig.state->TimeIsUp();
        for (auto& [path, text] : Collect())
            byPath[path] = text;
        ClearScene();
        return byPath;
    }
    std::map<std::string, std::string> Collect() {
        std::map<std::string, std::string> byPath;
        std::vector<engine::Text*> all;
        ActiveScene().FindObjectsOfType(all, true);
        for (engine::Text* t : all) {
            if (t->GetComponent<engine::KeyLabel>()) continue;
            std::string path;
            for (const engine::SceneObject* o = &t->GetSceneObject(); o; o = o->Parent())
                path = o->Name() + "/" + path;
            byPath[path] = t->GetText();
        }
        return byPath;
    }
};

TEST_F(MissionTextsTest, EveryMissionTextIsTheLanguages) {
    engine::LogCapture log;
    const std::map<std::string, std::string> en = Texts("en");
    const std::map<std::string, std::string> ru = Texts("ru");
    EXPECT_EQ(log.Count(engine::Log::Level::Warning, "no text for key"), 0);
    // Names and marks that read the same everywhere.
    const std::set<std::string> names = {"OK", "X", "II"};
    int compared = 0;
    for (const auto& [path, text] : en) {
        const bool letters = std::any_of(text.begin(), text.end(),
                                         [](unsigned char c) { return std::isalpha(c) != 0; });
        if (!letters || names.contains(text)) continue;
        ++compared;
        ASSERT_TRUE(ru.contains(path)) << path;
        EXPECT_NE(ru.at(path), text) << path << " is not translated";
    }
    EXPECT_GT(compared, 20);
}

}  // namespace
}  // namespace vantry::test
