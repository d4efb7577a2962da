// A machine without any usable sound device: the game goes on silent and says so once.
#include <cstdlib>
#include <memory>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/CreateAudioBackend.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Log.h"

using namespace engine;

namespace {

class NoDeviceTest : public testing::Test {
protected:
    // OpenAL reads the driver list once, at its first call in the process: no driver by that
    // name exists, so alcOpenDevice finds nothing, as on a machine without a sound card.
    NoDeviceTest() { ::setenv("ALSOFT_DRIVERS", "no-such-driver", 1); }
};

TEST_F(NoDeviceTest, TheGameRunsSilentOnTheNullBackendWithOneLogLine) {
    LogCapture log;
    std::unique_ptr<AudioBackend> backend = CreateAudioBackend(false);
    ASSERT_NE(dynamic_cast<NullAudioBackend*>(backend.get()), nullptr);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, Log::Level::Warning);
    EXPECT_TRUE(log.Contains("no audio device"));

    // Sounds keep their time on the null backend, and nothing more is said about the device.
    Engine engine;
    engine.AddSystem<AudioSystem>(std::move(backend));
    AudioClip& clip = engine.Assets().Create<AudioClip>("coin", 0.1f);
    AudioSource& source =
        engine.Scenes().ActiveScene().CreateObject("speaker").AddComponent<AudioSource>();
    source.PlayOneShot(clip, 1.0f);
    EXPECT_TRUE(source.IsPlaying());
    for (int i = 0; i < 30; ++i)
        engine.Step(0.01f);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(NoDeviceTest, HeadlessRunsAreSilentWithoutLookingForADevice) {
    LogCapture log;
    std::unique_ptr<AudioBackend> backend = CreateAudioBackend(true);
    EXPECT_NE(dynamic_cast<NullAudioBackend*>(backend.get()), nullptr);
    EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
