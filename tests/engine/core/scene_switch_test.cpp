#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Moves its object to the surviving scene when it wakes, as the game's singletons do.
class SurvivesLoads : public Behaviour {
protected:
    void Awake() override { DontDestroyOnLoad(GetSceneObject()); }
};

class Awakened : public Behaviour {
public:
    bool awake = false;

protected:
    void Awake() override { awake = true; }
};

using SceneSwitchTest = vantry::test::EngineTest;

TEST_F(SceneSwitchTest, RootsThatMoveToTheSurvivingSceneWhileWakingSkipNoOtherRoot) {
    std::vector<Awakened*> others;
    GetEngine().Scenes().Register("level", [&](Scene& s) {
        for (int i = 0; i < 3; ++i) {
            s.CreateObject("Singleton" + std::to_string(i)).AddComponent<SurvivesLoads>();
            others.push_back(&s.CreateObject("Plain" + std::to_string(i)).AddComponent<Awakened>());
        }
    });
    ASSERT_TRUE(GetEngine().Scenes().LoadSceneNow("level"));
    for (Awakened* o : others)
        EXPECT_TRUE(o->awake) << o->GetSceneObject().Name();
    EXPECT_NE(FindObject("Singleton2"), nullptr);
}

}  // namespace
