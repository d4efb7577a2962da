#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/System.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

struct Recorder final : System {
    std::vector<std::string>* log;
    std::string name;
    Recorder(std::vector<std::string>* l, std::string n) : log(l), name(std::move(n)) {}
    void FrameBegin(float) override { log->push_back(name + ".begin"); }
    void AfterUpdate(float) override { log->push_back(name + ".after"); }
};

// Adds another system on its first step, the way a service made on first use does.
struct Spawner final : System {
    std::vector<std::string>* log;
    bool spawned = false;
    explicit Spawner(std::vector<std::string>* l) : log(l) {}
    void FrameBegin(float) override {
        if (spawned) return;
        spawned = true;
        Engine::Current().AddSystem<Recorder>(log, "late");
    }
};

class SystemTest : public vantry::test::EngineTest {};

TEST_F(SystemTest, ASystemAddedDuringAFrameJoinsItWithoutBreakingTheWalk) {
    std::vector<std::string> log;
    GetEngine().AddSystem<Spawner>(&log);
    GetEngine().AddSystem<Recorder>(&log, "early");
    StepFrames(1);
    EXPECT_EQ(log,
              (std::vector<std::string>{"early.begin", "late.begin", "early.after", "late.after"}));
}

}  // namespace
