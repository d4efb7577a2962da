/*
 * Drives the real window loop on an engine built as for a played run, with the look-around scene
 * loaded. The tests queue SDL events before calling Run, so the loop finds them in its first
 * frame, and then check the exit code, the frame count or the files left behind. Each test has its
 * own data folder, set before the engine is made.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "GameWindow.h"
#include "Runs.h"
#include "ScreenshotFiles.h"
#include "Services.h"
#include "engine/core/Engine.h"
#include "engine/platform/BuildInfo.h"
#include "engine/platform/Paths.h"
#include "engine/platform/SdlEventPump.h"
#include "engine/platform/Window.h"
#include "scenes/SceneCatalog.h"
#include "scenes/lookaround/LookAroundScene.h"
#include "support/TestFiles.h"

namespace {

bool IsPng(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    char magic[8] = {};
    in.read(magic, 8);
    // A file shorter than eight bytes leaves the stream failed and is refused. The length is given
    // because the array has no closing zero, and binary mode keeps the line-end bytes of the
    // signature as they are.
    return in && std::string(magic, 8) == "\x89PNG\r\n\x1a\n";
}

void PushKey(SDL_Scancode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.scancode = key;
    // SDL copies the event into its queue, so the local may go out of scope. Only the scancode is
    // filled in; the key symbol stays zero.
    SDL_PushEvent(&e);
}

// A played run as `vantry -w` makes it, in a small window (offscreen under CTest), with every
// device read through SDL's events.
class WindowedRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Paths::SetDataDirOverride(data_.Path());
        engine_ = std::make_unique<engine::Engine>();
        // Must come before the window, which needs both the renderer made here and the returned
        // pump.
        pump_ = vantry::AddServices(*engine_, {.devices = vantry::DeviceUse::All, .drawn = true});
        vantry::LaunchOptions options;
        options.width = 320;
        options.height = 180;
        window_ = vantry::OpenGameWindow(*engine_, options, pump_);
        ASSERT_NE(window_, nullptr);
        vantry::scenes::RegisterAll(*engine_);
        ASSERT_TRUE(engine_->Scenes().LoadSceneNow(vantry::scenes::lookaround::kSceneName));
    }
    void TearDown() override {
        // Taken down in the reverse order of SetUp, so the engine still exists while the fixture
        // lets go of the window.
        window_.reset();
        engine_.reset();
        engine::Paths::SetDataDirOverride({});
    }
    int Run(std::optional<int> frames) {
        return vantry::RunWindowed(*engine_, *window_, *pump_, frames,
                                   vantry::StartTime::clock::now());
    }

    // Being declared first, the folder is destroyed last, after the members that use it.
    vantry::test::TempDir data_;
    std::unique_ptr<engine::Engine> engine_;
    engine::SdlEventPump* pump_ = nullptr;
    std::shared_ptr<engine::Window> window_;
};

TEST_F(WindowedRunTest, F12SavesATimestampedScreenshotIntoTheDataFolder) {
    PushKey(SDL_SCANCODE_F12);
    EXPECT_EQ(Run(3), 0);
    EXPECT_EQ(engine::Time::FrameCount(), 3u);
    const std::filesystem::path folder = data_.Path() + "/screenshots";
    ASSERT_EQ(vantry::ScreenshotFolder(), folder.string());
    std::vector<std::filesystem::path> shots;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        shots.push_back(entry.path());
    // The key goes down and is never released, yet three frames give one picture: holding it must
    // not save again on each frame.
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_TRUE(IsPng(shots[0]));
    EXPECT_EQ(shots[0].filename().string().rfind("vantry-", 0), 0u) << shots[0];
}

TEST_F(WindowedRunTest, TheTitleNamesTheGameAndItsVersion) {
    const std::string version(engine::BuildInfo::Version());
    ASSERT_FALSE(version.empty());
    EXPECT_TRUE(version[0] >= '0' && version[0] <= '9') << version;
    EXPECT_EQ(std::string(SDL_GetWindowTitle(window_->Handle())), "Vantry " + version);
}

TEST_F(WindowedRunTest, ClosingTheWindowEndsTheRun) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    // The 600 is only a ceiling. If the event were missed, the run would still end, and the count
    // below would be 600 instead of 1.
    EXPECT_EQ(Run(600), 0);
    EXPECT_EQ(engine::Time::FrameCount(), 1u);
}

TEST_F(WindowedRunTest, EscInTheLookAroundEndsTheRun) {
    PushKey(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(Run(600), 0);
    EXPECT_EQ(engine::Time::FrameCount(), 1u);
    // Shows that the run ended through the engine's own quit request and not by reaching its frame
    // limit.
    EXPECT_TRUE(engine_->QuitRequested());
}

}  // namespace
