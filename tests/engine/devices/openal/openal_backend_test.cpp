// The OpenAL backend on OpenAL Soft's "No Output" device: real sources that advance in real
// time without a sound card.
#include <cstdlib>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/CreateAudioBackend.h"
#include "engine/audio/OpenALAudioBackend.h"
#include "engine/audio/OpeningAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/devices/DeviceTestSupport.h"
#include "engine/platform/Log.h"

using namespace engine;
using vantry::test::PollUntil;
using vantry::test::Sine;
using vantry::test::SleepSeconds;

namespace {

// Tests that get their backend from the factory call this too and drop the result, so the driver
// is set whichever test runs first.
std::unique_ptr<OpenALAudioBackend> OpenNullDevice(bool mayPauseDevice = true) {
    // Read by OpenAL once, at its first call in the process.
    ::setenv("ALSOFT_DRIVERS", "null", 1);
    return OpenALAudioBackend::Open(mayPauseDevice);
}

class OpenALBackendTest : public testing::Test {
protected:
    OpenALBackendTest() : backend(OpenNullDevice()) {}

    void SetUp() override {
        ASSERT_NE(backend, nullptr) << "the null driver gives a device";
        ASSERT_EQ(backend->DeviceName(), "No Output");
    }

    // Does not check for kNoVoice, so it is only for tests that leave sources free.
    VoiceId Start(const AudioClip& clip, VoiceParams params = {}) {
        const AudioClipId id = backend->LoadClip(clip);
        const VoiceId voice = backend->CreateVoice();
        backend->Play(voice, id, params);
        return voice;
    }
    // Compares with a time read on entry, so a voice that is already past 0 but stands still does
    // not count as advancing.
    bool Advances(VoiceId voice) {
        const double before = backend->PlaybackTime(voice);
        return PollUntil([&] { return backend->PlaybackTime(voice) > before; }, 2.0);
    }

    // Declared before the backend, so it is already capturing while the constructor opens the
    // device and still there while the device closes.
    LogCapture log;
    std::unique_ptr<OpenALAudioBackend> backend;
    // Short enough to run out during a test, while longTone at 10 s is there for tests that need a
    // voice still playing when they look at it.
    AudioClip tone{Sine(0.2f, 440.0f, 0.5f), AudioClip::kDefaultSampleRate};
    AudioClip longTone{Sine(10.0f, 440.0f, 0.5f), AudioClip::kDefaultSampleRate};
};

TEST_F(OpenALBackendTest, AVoicePlaysToItsEndAndThenReadsAsStopped) {
    const VoiceId voice = Start(tone);
    EXPECT_TRUE(backend->IsPlaying(voice));
    EXPECT_TRUE(Advances(voice));
    ASSERT_TRUE(PollUntil([&] { return !backend->IsPlaying(voice); }));
    // An ended voice reads 0, not the 0.2 s it reached. A voice held at its start reads 0 as well,
    // so only IsPlaying tells the two apart.
    EXPECT_EQ(backend->PlaybackTime(voice), 0.0);
    EXPECT_EQ(log.Count(Log::Level::Warning, "OpenAL"), 0);
}

TEST_F(OpenALBackendTest, PitchScalesTheClipTimeOfAVoice) {
    const AudioClipId clip = backend->LoadClip(longTone);
    const float pitches[] = {1.0f, 2.0f, -2.0f};  // -2 plays forwards, at 2
    std::vector<VoiceId> voices;
    for (float pitch : pitches) {
        voices.push_back(backend->CreateVoice());
        backend->Play(voices.back(), clip, VoiceParams{1.0f, pitch});
    }
    auto times = [&] {
        std::vector<double> t;
        for (VoiceId v : voices)
            t.push_back(backend->PlaybackTime(v));
        return t;
    };
    // Measured from a moment when all of them run: they may have started a mixing pass apart.
    ASSERT_TRUE(PollUntil([&] { return times()[0] > 0.0; }));
    const std::vector<double> from = times();
    // When the first voice has gained 0.5 s of clip time, the other two should have gained about
    // 1.0 s each, still far from the end of the 10 s clip.
    ASSERT_TRUE(PollUntil([&] { return times()[0] > from[0] + 0.5; }));
    const std::vector<double> to = times();
    const double normal = to[0] - from[0];
    // Ratios make the length of the wait drop out. The tolerance covers times read one after the
    // other: with 0.5 s on the first voice, a gain between 0.925 s and 1.075 s passes.
    EXPECT_NEAR((to[1] - from[1]) / normal, 2.0, 0.15);
    EXPECT_NEAR((to[2] - from[2]) / normal, 2.0, 0.15);
}

TEST_F(OpenALBackendTest, ALoopingVoiceWrapsAndKeepsPlaying) {
    AudioClip shortLoop{Sine(0.05f, 440.0f, 0.5f), AudioClip::kDefaultSampleRate};
    VoiceParams params;
    params.loop = true;
    const VoiceId voice = Start(shortLoop, params);
    SleepSeconds(0.3);  // several lengths of the clip
    EXPECT_TRUE(backend->IsPlaying(voice));
    // 0.3 s on a 0.05 s clip is about six rounds, so a time that kept adding up instead of
    // wrapping would fail here.
    EXPECT_LT(backend->PlaybackTime(voice), shortLoop.Length());

    params.loop = false;  // let go of the loop: it ends at the next end of the clip
    backend->SetParams(voice, params);
    EXPECT_TRUE(PollUntil([&] { return !backend->IsPlaying(voice); }));
}

TEST_F(OpenALBackendTest, APausedVoiceHoldsItsTimeAndStillCountsAsPlaying) {
    const VoiceId held = Start(longTone);
    // Serves as a clock: once this voice has moved on by 0.05 s, mixing has gone on, so an
    // unchanged time on the other one means that it is held.
    const VoiceId running = Start(longTone);
    ASSERT_TRUE(Advances(held));
    backend->SetPaused(held, true);
    const double heldAt = backend->PlaybackTime(held);
    const double runningAt = backend->PlaybackTime(running);
    ASSERT_TRUE(PollUntil([&] { return backend->PlaybackTime(running) > runningAt + 0.05; }));
    EXPECT_EQ(backend->PlaybackTime(held), heldAt);
    EXPECT_TRUE(backend->IsPlaying(held));

    backend->SetPaused(held, false);
    EXPECT_TRUE(Advances(held));
}

TEST_F(OpenALBackendTest, RunningOutOfSourcesGivesNoVoiceAndAFreedOneIsUsedAgain) {
    std::vector<VoiceId> voices;
    // 4096 only bounds the loop; the number of voices a device gives is not fixed here, and
    // kNoVoice ends the loop.
    for (int i = 0; i < 4096; ++i) {
        const VoiceId v = backend->CreateVoice();
        if (v == kNoVoice) break;
        voices.push_back(v);
    }
    ASSERT_LT(voices.size(), 4096u) << "the device has a limit";
    EXPECT_EQ(backend->CreateVoice(), kNoVoice);
    backend->DestroyVoice(voices.front());
    const VoiceId again = backend->CreateVoice();
    ASSERT_NE(again, kNoVoice);
    // A valid id alone would not show that the freed source works again, so the new voice is made
    // to play.
    backend->Play(again, backend->LoadClip(tone), {});
    EXPECT_TRUE(backend->IsPlaying(again));
}

TEST_F(OpenALBackendTest, UnloadingAClipStopsTheVoicesThatHoldIt) {
    const AudioClipId clip = backend->LoadClip(longTone);
    const VoiceId playing = backend->CreateVoice();
    backend->Play(playing, clip, {});
    AudioClip other{Sine(0.01f, 440.0f, 0.5f), AudioClip::kDefaultSampleRate};
    const VoiceId finished = Start(other);
    ASSERT_TRUE(PollUntil([&] { return !backend->IsPlaying(finished); }));

    // OpenAL refuses to delete a buffer that is attached to a source, even a stopped one, so a
    // clip must be detached from its voices before it goes. The warning count looks for a
    // complaint about that.
    backend->UnloadClip(clip);
    backend->UnloadClip(backend->LoadClip(other));
    EXPECT_FALSE(backend->IsPlaying(playing));
    EXPECT_EQ(log.Count(Log::Level::Warning, "OpenAL"), 0);
}

TEST_F(OpenALBackendTest, AClipWithoutSamplesPlaysSilenceForItsLength) {
    // Has a length but no sample data. The voice must be seen playing before it ends, so a backend
    // that skipped such a clip would fail the first check.
    const AudioClip silent(0.1f);
    const VoiceId voice = Start(silent);
    EXPECT_TRUE(backend->IsPlaying(voice));
    EXPECT_TRUE(PollUntil([&] { return !backend->IsPlaying(voice); }));
}

// Both ways of holding the listener: the device's own pause and pausing every source.
class ListenerPauseTest : public testing::TestWithParam<bool> {};

TEST_P(ListenerPauseTest, HoldsEveryVoiceStartsNewOnesHeldAndResumesThem) {
    auto backend = OpenNullDevice(GetParam());
    ASSERT_NE(backend, nullptr);
    // Without this, a device that fell back to pausing sources would let both parameters test the
    // same path.
    ASSERT_EQ(backend->PausesDevice(), GetParam());
    AudioClip clip{Sine(10.0f, 440.0f, 0.5f), AudioClip::kDefaultSampleRate};
    const AudioClipId id = backend->LoadClip(clip);
    const VoiceId early = backend->CreateVoice();
    const VoiceId heldByItself = backend->CreateVoice();
    backend->Play(early, id, {});
    backend->Play(heldByItself, id, {});
    // This voice is now held for two reasons once the listener pauses too. A resume that simply
    // restarted every paused source would wrongly set it going.
    backend->SetPaused(heldByItself, true);
    // Well past 0, so that a time standing still under the pause cannot come from a voice that had
    // not started.
    ASSERT_TRUE(PollUntil([&] { return backend->PlaybackTime(early) > 0.02; }));

    backend->SetListenerPaused(true);
    // Read after the pause, because the voice could still move between an earlier reading and the
    // pause taking hold.
    const double earlyAt = backend->PlaybackTime(early);
    const VoiceId late = backend->CreateVoice();
    backend->Play(late, id, {});
    // With every voice held there is none to use as a clock, so real time has to pass; a voice
    // that was not held would have moved by then.
    SleepSeconds(0.15);
    EXPECT_EQ(backend->PlaybackTime(early), earlyAt);
    EXPECT_EQ(backend->PlaybackTime(late), 0.0);
    EXPECT_TRUE(backend->IsPlaying(early));
    EXPECT_TRUE(backend->IsPlaying(late));

    backend->SetListenerPaused(false);
    EXPECT_TRUE(PollUntil([&] { return backend->PlaybackTime(early) > earlyAt; }));
    EXPECT_TRUE(PollUntil([&] { return backend->PlaybackTime(late) > 0.0; }));
    // The voice paused on its own stays paused.
    const double heldAt = backend->PlaybackTime(heldByItself);
    SleepSeconds(0.05);
    EXPECT_EQ(backend->PlaybackTime(heldByItself), heldAt);
}

// testing::Bool() gives false and true, and the function turns them into the readable suffixes
// SourcePause and DevicePause.
INSTANTIATE_TEST_SUITE_P(Modes, ListenerPauseTest, testing::Bool(), [](const auto& info) {
    return std::string(info.param ? "DevicePause" : "SourcePause");
});

TEST(OpenALFactory, ChoosesOpenALWhenADeviceOpensAndNamesIt) {
    OpenNullDevice().reset();  // sets the driver
    // Capturing starts after the first device is closed, so the count of 1 below is the factory's
    // own opening.
    LogCapture log;
    std::unique_ptr<AudioBackend> backend = CreateAudioBackend(false);
    EXPECT_NE(dynamic_cast<OpenALAudioBackend*>(backend.get()), nullptr);
    EXPECT_EQ(log.Count(Log::Level::Info, "OpenAL device 'No Output'"), 1);
}

// The game's own start opens the same device on a thread of its own; a sound played through it
// waits for the device and plays on it.
TEST(OpenALFactory, TheDeviceOpenedAheadPlaysWhatTheGameAsks) {
    OpenNullDevice().reset();  // sets the driver
    LogCapture log;
    std::unique_ptr<AudioBackend> backend = CreateAudioBackendAhead(false);
    ASSERT_NE(dynamic_cast<OpeningAudioBackend*>(backend.get()), nullptr);
    const AudioClip clip(Sine(0.5f, 440.0f, 0.5f), AudioClip::kDefaultSampleRate);
    const VoiceId voice = backend->CreateVoice();
    backend->Play(voice, backend->LoadClip(clip), VoiceParams{});
    EXPECT_TRUE(backend->IsPlaying(voice));
    // Counted only now, since the sound has waited for the device. Right after the backend was
    // created, the other thread might not have logged yet.
    EXPECT_EQ(log.Count(Log::Level::Info, "OpenAL device 'No Output'"), 1);
    backend->DestroyVoice(voice);
}

// The audio model over the real device: one-shots each get a voice of their own.
TEST(OpenALThroughTheAudioSystem, OneShotsOverlapOnOneSourceAndStopTogether) {
    auto opened = OpenNullDevice();
    ASSERT_NE(opened, nullptr);
    // Ownership moves into the AudioSystem below; this reference keeps the voice count within
    // reach and is valid only while the engine holds the backend.
    OpenALAudioBackend& backend = *opened;
    Engine engine;
    engine.AddSystem<AudioSystem>(std::move(opened));
    AudioClip& clip = engine.Assets().Create<AudioClip>("tone", Sine(5.0f, 440.0f, 0.5f),
                                                        AudioClip::kDefaultSampleRate);
    AudioSource& source =
        engine.Scenes().ActiveScene().CreateObject("speaker").AddComponent<AudioSource>();
    source.pitch = 1.2f;
    for (int i = 0; i < 3; ++i)
        source.PlayOneShot(clip, 0.8f);
    engine.Step(0.01f);
    EXPECT_EQ(backend.VoiceCount(), 3);
    EXPECT_TRUE(source.IsPlaying());

    source.Stop();
    // No step comes in between: Stop has to give all three voices back at once, not at the next
    // frame.
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(backend.VoiceCount(), 0);
}

}  // namespace
