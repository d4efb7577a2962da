/*
 * Checks what happens when a system is added in the middle of a frame, when a second one of the
 * same type is added, and when a missing one is asked for. The systems append their name and phase
 * to a vector owned by the test, so one comparison covers the whole order of calls.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/System.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

struct Recorder : System {
    // Not owned: it points at a local of the test, so no frame may be stepped once that is gone.
    std::vector<std::string>* log;
    std::string name;
    Recorder(std::vector<std::string>* l, std::string n) : log(l), name(std::move(n)) {}
    void FrameBegin(float) override { log->push_back(name + ".begin"); }
    void AfterUpdate(float) override { log->push_back(name + ".after"); }
};

struct LateRecorder final : Recorder {
    using Recorder::Recorder;
};

// Adds another system on its first step.
struct Spawner final : System {
    std::vector<std::string>* log;
    bool spawned = false;
    explicit Spawner(std::vector<std::string>* l) : log(l) {}
    void FrameBegin(float) override {
        // A second frame would otherwise add LateRecorder again, which AddSystem refuses by
        // throwing.
        if (spawned) return;
        spawned = true;
        Engine::Current().AddSystem<LateRecorder>(log, "late");
    }
};

class SystemTest : public vantry::test::EngineTest {};

TEST_F(SystemTest, ASystemAddedDuringAFrameJoinsItWithoutBreakingTheWalk) {
    std::vector<std::string> log;
    GetEngine().AddSystem<Spawner>(&log);
    GetEngine().AddSystem<Recorder>(&log, "early");
    StepFrames(1);
    // The spawner runs first and logs nothing itself; "late" joins behind "early", and the same
    // walk still reaches it.
    EXPECT_EQ(log,
              (std::vector<std::string>{"early.begin", "late.begin", "early.after", "late.after"}));
}

TEST_F(SystemTest, ASecondSystemOfAKindIsRefusedAndAMissingOneReported) {
    std::vector<std::string> log;
    GetEngine().AddSystem<Recorder>(&log, "first");
    // Taken after the first Recorder went in, so the + 1 below is LateRecorder alone.
    const std::size_t count = GetEngine().Systems().size();
    try {
        GetEngine().AddSystem<Recorder>(&log, "second");
        ADD_FAILURE() << "a second Recorder was added";
    } catch (const std::logic_error& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("already has a "), std::string::npos) << message;
        EXPECT_NE(message.find("Recorder"), std::string::npos) << message;
    }
    // A kind derived from one the engine has is a kind of its own.
    GetEngine().AddSystem<LateRecorder>(&log, "late");
    EXPECT_EQ(GetEngine().Systems().size(), count + 1);

    try {
        GetEngine().RequireSystem<Spawner>("spawner");
        ADD_FAILURE() << "a missing system was found";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("no spawner"), std::string::npos) << e.what();
    }
    EXPECT_EQ(GetEngine().GetSystem<Spawner>(), nullptr);
}

}  // namespace
