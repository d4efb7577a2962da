/*
 * Pins down which systems each kind of run gets and in what order, and that a missing or doubled
 * system is reported, not quietly made. ServicesFor gives the plan for a set of options,
 * AddServices carries it out on an engine, and ServicesOf reads the result back. Faults arrive as
 * std::logic_error, which MessageOf turns into text to search, except in the scene load, which
 * reports through the error log.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "GameWindow.h"
#include "Services.h"
#include "engine/ads/AdSdk.h"
#include "engine/ads/HostPage.h"
#include "engine/core/Engine.h"
#include "engine/platform/Paths.h"
#include "engine/render/RenderSystem.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiSystem.h"
#include "scenes/SceneCatalog.h"
#include "scenes/city/CityMission.h"
#include "support/ErrorLogCheck.h"
#include "support/ScriptedAdSdk.h"
#include "support/TestFiles.h"

namespace {

using vantry::DeviceUse;
using vantry::ServiceOptions;

std::vector<std::string> Names(const std::vector<vantry::Service>& services) {
    std::vector<std::string> names;
    for (const vantry::Service s : services)
        names.emplace_back(vantry::ServiceName(s));
    return names;
}

std::string MessageOf(const std::function<void()>& fn) {
    try {
        // Only logic errors are caught, so any other exception escapes and fails the test. When
        // nothing is thrown, the fallback text contains none of the phrases looked for, so silence
        // fails as well.
        fn();
    } catch (const std::logic_error& e) {
        return e.what();
    }
    return "(nothing reported)";
}

// Each kind of run, the systems it has and the order they run in, as a maintainer reads them.
TEST(ServicesTest, EveryKindOfRunMakesItsSystemsInTheOneWrittenOrder) {
    struct Mode {
        std::string_view name;
        ServiceOptions options;
        std::vector<std::string> systems;
    };
    // In these rows "events" appears when devices are read, whether all of them or input only, and
    // "render" comes last when the run is drawn. An option left out of a row keeps its default.
    const std::vector<Mode> modes = {
        {"played (a window, the browser's page)",
         {.devices = DeviceUse::All, .drawn = true},
         {"events", "input", "physics", "navigation", "audio", "adverts", "ui", "tweens",
          "host page", "render"}},
        {"screenshot",
         {.devices = DeviceUse::None, .drawn = true},
         {"input", "physics", "navigation", "audio", "adverts", "ui", "tweens", "host page",
          "render"}},
        {"headless, the bot, the engine test fixture",
         {.devices = DeviceUse::None},
         {"input", "physics", "navigation", "audio", "adverts", "ui", "tweens", "host page"}},
        {"whole-game tests",
         {.devices = DeviceUse::InputOnly},
         {"events", "input", "physics", "navigation", "audio", "adverts", "ui", "tweens",
          "host page"}},
    };
    vantry::test::TempDir data;
    // The override is shared by everything in the process, so it is cleared at the end, or later
    // tests would still use this folder. The checks in the loop are EXPECTs, which let a failing
    // mode still reach that line.
    engine::Paths::SetDataDirOverride(data.Path());
    for (const Mode& mode : modes) {
        EXPECT_EQ(Names(vantry::ServicesFor(mode.options)), mode.systems) << mode.name;
        // What a real engine then holds, in the order its frame calls them.
        engine::Engine engine;
        vantry::AddServices(engine, mode.options);
        EXPECT_EQ(Names(vantry::ServicesOf(engine)), mode.systems) << mode.name;
        // The plain count would expose a system that ServicesOf leaves out of its list.
        EXPECT_EQ(engine.Systems().size(), mode.systems.size()) << mode.name;
    }
    engine::Paths::SetDataDirOverride({});
}

TEST(ServicesTest, AScriptedAdvertisingSdkTakesTheOnScreenOnesPlace) {
    engine::Engine engine;
    vantry::AddServices(engine, {});
    const std::vector<vantry::Service> before = vantry::ServicesOf(engine);
    auto& scripted = engine.ReplaceSystem<engine::AdSdk, vantry::test::ScriptedAdSdk>();
    EXPECT_EQ(&engine::AdSdk::Current(), &scripted);
    // An unchanged list means that the replacement took over the old one's place in the order and
    // still counts as the same service.
    EXPECT_EQ(vantry::ServicesOf(engine), before);
}

// What used to make its system on first use now reports the program's fault.
TEST(ServicesTest, ASystemMissingWhenAskedForIsReportedNotMadeOnTheSpot) {
    struct Ask {
        std::string_view what;
        std::function<void()> ask;
    };
    const std::vector<Ask> asks = {
        {"no user-interface system", [] { engine::UiSystem::Get(); }},
        {"no tween system", [] { engine::TweenSystem::Get(); }},
        {"no advertising SDK", [] { engine::AdSdk::Current(); }},
        {"no host page mailbox", [] { engine::HostPage::Send("Manager", "Ping"); }},
    };
    // Left without services, so each accessor below has an engine but not the system it asks for.
    engine::Engine engine;
    for (const Ask& a : asks) {
        const std::string message = MessageOf(a.ask);
        EXPECT_NE(message.find(a.what), std::string::npos) << message;
    }
    EXPECT_TRUE(engine.Systems().empty());
    // The city scene needs the world's systems; its build reports the first one missing.
    vantry::scenes::RegisterAll(engine);
    {
        // The failed build is expected in the error log and must not throw out of the load. The
        // inner block limits the expectation to this one load.
        vantry::test::ExpectErrorLog reported("the engine has no physics system");
        engine.Scenes().LoadSceneNow(vantry::scenes::kCitySceneName);
    }
    EXPECT_TRUE(engine.Systems().empty());
}

TEST(ServicesTest, AMissingOrDoubledSystemIsReportedNotMadeOnTheSpot) {
    engine::Engine engine;
    // A window needs the renderer the services make for a drawn run.
    vantry::AddServices(engine, {.devices = DeviceUse::None, .drawn = false});
    const std::string noRenderer =
        MessageOf([&] { vantry::OpenGameWindow(engine, vantry::LaunchOptions{}, nullptr); });
    EXPECT_NE(noRenderer.find("no renderer"), std::string::npos) << noRenderer;
    // The refused window must not have added the renderer it lacked.
    EXPECT_EQ(engine.GetSystem<engine::RenderSystem>(), nullptr);

    // The engine was filled above, so a second call is refused; adding twice would double its
    // systems.
    const std::string twice = MessageOf([&] { vantry::AddServices(engine, {}); });
    EXPECT_NE(twice.find("already has systems"), std::string::npos) << twice;
    // This engine was set up undrawn and so has no renderer to replace. The extra parentheses keep
    // the macro from splitting the call at the comma between the template arguments.
    EXPECT_THROW((engine.ReplaceSystem<engine::RenderSystem, engine::RenderSystem>()),
                 std::logic_error);
}

}  // namespace
