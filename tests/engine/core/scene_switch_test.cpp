#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "support/EngineFixture.h"
#include "support/ErrorLogCheck.h"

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

// The program's start exits with status 1 on a false here, so a scene that cannot be built must
// not be reported as loaded; what its builder made before it threw is still switched to.
TEST_F(SceneSwitchTest, LoadingNowReportsAnUnknownSceneAndABuildThatThrew) {
    GetEngine().Scenes().Register("broken", [](Scene& s) {
        s.CreateObject("MadeBeforeTheFault");
        throw std::runtime_error("no road map");
    });
    {
        vantry::test::ExpectErrorLog threw("building scene 'broken' failed: no road map");
        EXPECT_FALSE(GetEngine().Scenes().LoadSceneNow("broken"));
    }
    EXPECT_EQ(GetEngine().Scenes().ActiveScene().Name(), "broken");
    EXPECT_NE(FindObject("MadeBeforeTheFault"), nullptr);
    {
        vantry::test::ExpectErrorLog unknown("scene 'nowhere' is not part of the build");
        EXPECT_FALSE(GetEngine().Scenes().LoadSceneNow("nowhere"));
    }
    EXPECT_EQ(GetEngine().Scenes().ActiveScene().Name(), "broken");
}

}  // namespace
