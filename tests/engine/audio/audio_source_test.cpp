/*
 * Plays clips through scene audio sources on a backend that records plays and voices, and measures
 * in small frames how long each source keeps playing. Sources, the listener and their settings are
 * changed between steps, and the backend is then asked what reached it. The plain tests at the end
 * need no engine: they check how clips get their samples and length, and how a backend behaves
 * while its device is still being opened.
 */
#include <chrono>
#include <cmath>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/OpeningAudioBackend.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Log.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Durations are measured in whole frames of this length, so the expected times below are multiples
// of 0.01 s.
constexpr float kDt = 0.01f;

class AudioTest : public vantry::test::EngineTest {
protected:
    AudioClip& Clip(std::string name, float length) {
        return GetEngine().Assets().Create<AudioClip>(std::move(name), length);
    }
    AudioSource& Source(std::string name = "speaker") {
        return ActiveScene().CreateObject(std::move(name)).AddComponent<AudioSource>();
    }
    // Frames of kDt until `source` stops playing, as seconds.
    float SecondsUntilSilent(const AudioSource& source, int maxFrames = 2000) {
        // A source that is already silent gives 0. The frame limit ends the wait for one that
        // never stops, after 20 s by default.
        int frames = 0;
        while (source.IsPlaying() && frames < maxFrames) {
            StepFrames(1, kDt);
            ++frames;
        }
        return frames * kDt;
    }
};

TEST_F(AudioTest, ClipStopsWhenItWouldEndAtItsPitch) {
    struct Case {
        float length;
        float pitch;
        float stopsAfter;  // real seconds
    };
    // A clip lasts its length divided by the size of its pitch: 0.5 / 1.25 = 0.4 s and 1.0 / 0.8 =
    // 1.25 s. The sign does not count, so a pitch of -1.25 also gives 0.4 s.
    const Case cases[] = {
        {0.5f, 1.0f, 0.5f},  {0.5f, 1.25f, 0.4f},  {1.0f, 0.8f, 1.25f},
        {0.3f, 2.0f, 0.15f}, {0.5f, -1.25f, 0.4f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "length " << c.length << " pitch " << c.pitch);
        AudioSource& source = Source();
        source.clip = Clip("clip", c.length);
        source.pitch = c.pitch;
        source.Play();
        ASSERT_TRUE(source.IsPlaying());

        // Half the time need not be a whole number of frames: 0.15 s is 15 frames, and half of
        // that is 7.5. The check on Time() therefore allows one frame of clip time, which is 0.02
        // s at pitch 2.
        const int half = static_cast<int>(std::lround(c.stopsAfter / 2 / kDt));
        StepFrames(half, kDt);
        EXPECT_NEAR(source.Time(), c.length / 2, kDt * std::abs(c.pitch));
        EXPECT_NEAR(half * kDt + SecondsUntilSilent(source), c.stopsAfter, 1e-4);
        // The position goes back to the start once the clip has ended.
        EXPECT_EQ(source.Time(), 0.0f);
    }
    EXPECT_EQ(NullAudio().VoiceCount(), 0);  // finished voices are freed
}

TEST_F(AudioTest, OneShotCountsAsPlayingAndLeavesTheClipAlone) {
    AudioSource& source = Source();
    source.pitch = 1.1f;
    source.volume = 0.5f;
    source.PlayOneShot(Clip("coin", 0.22f), 1.2f);

    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(source.clip, nullptr);
    ASSERT_EQ(NullAudio().Plays().size(), 1u);
    const auto& play = NullAudio().Plays()[0];
    EXPECT_EQ(play.clip, "coin");
    // The source's volume times the scale given to the one-shot: 0.5 * 1.2 = 0.6.
    EXPECT_FLOAT_EQ(play.gain, 0.6f);
    EXPECT_FLOAT_EQ(play.pitch, 1.1f);
    EXPECT_FALSE(play.loop);
    // 0.22 s at pitch 1.1 lasts 0.2 s.
    EXPECT_NEAR(SecondsUntilSilent(source), 0.2f, 1e-4);
}

TEST_F(AudioTest, OneShotsOverlapEachOtherAndTheMainClip) {
    AudioSource& source = Source();
    source.clip = Clip("engine", 0.1f);
    source.loop = true;
    AudioClip& hit = Clip("hit", 0.3f);

    source.Play();
    source.PlayOneShot(hit);
    StepFrames(10, kDt);  // 0.1 s
    source.PlayOneShot(hit);
    StepFrames(5, kDt);  // 0.15 s
    // The looping clip and both hits, the first of which is 0.15 s into its 0.3 s. Going round the
    // loop is not a new play, so "engine" is still counted once.
    EXPECT_EQ(NullAudio().PlayingVoiceCount(), 3);
    EXPECT_EQ(NullAudio().PlayCount("hit"), 2);
    EXPECT_EQ(NullAudio().PlayCount("engine"), 1);
    EXPECT_EQ(source.clip->Name(), "engine");

    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    // Stop ends the one-shots as well as the main clip.
    EXPECT_EQ(NullAudio().VoiceCount(), 0);

    // Without the looping clip the source plays exactly as long as its last one-shot.
    source.PlayOneShot(hit);
    StepFrames(10, kDt);
    source.PlayOneShot(hit);
    // The second hit starts at 0.1 s and lasts 0.3 s, so the source is silent at 0.4 s.
    EXPECT_NEAR(0.1f + SecondsUntilSilent(source), 0.4f, 1e-4);
}

TEST_F(AudioTest, ListenerPauseStandsEverySourceAndSourcePauseStandsOne) {
    AudioSource& music = Source("music");
    AudioSource& effect = Source("effect");
    music.clip = Clip("music", 0.5f);
    music.Play();
    effect.PlayOneShot(Clip("beep", 0.5f));
    StepFrames(20, kDt);

    AudioListener::SetPause(true);
    EXPECT_TRUE(AudioListener::IsPaused());
    EXPECT_TRUE(NullAudio().ListenerPaused());
    // Five seconds, ten times the length of either clip. Under a listener pause the sources still
    // count as playing and their position stays at 0.2 s.
    StepFrames(500, kDt);
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_TRUE(effect.IsPlaying());
    EXPECT_NEAR(music.Time(), 0.2f, 1e-4);
    AudioListener::SetPause(false);
    EXPECT_NEAR(0.2f + SecondsUntilSilent(effect), 0.5f, 1e-4);
    EXPECT_FALSE(music.IsPlaying());

    music.Play();
    StepFrames(10, kDt);
    music.Pause();
    EXPECT_FALSE(music.IsPlaying());  // a paused source is free
    StepFrames(100, kDt);
    music.UnPause();
    // The second spent paused is not counted: the clip goes on from 0.1 s and has 0.4 s left.
    EXPECT_NEAR(music.Time(), 0.1f, 1e-4);
    EXPECT_NEAR(0.1f + SecondsUntilSilent(music), 0.5f, 1e-4);
}

TEST_F(AudioTest, MutedSoundsStillRunTheirTime) {
    AudioListener::SetVolume(0.0f);
    EXPECT_EQ(AudioListener::Volume(), 0.0f);
    EXPECT_EQ(NullAudio().ListenerGain(), 0.0f);
    AudioSource& source = Source();
    source.mute = true;
    source.PlayOneShot(Clip("quiet", 0.3f), 1.0f);
    // Silence is a gain of zero on a voice that still runs, so the sound takes its full 0.3 s.
    EXPECT_EQ(NullAudio().Plays().back().gain, 0.0f);
    EXPECT_NEAR(SecondsUntilSilent(source), 0.3f, 1e-4);

    // A volume above 1 is cut to 1.
    AudioListener::SetVolume(3.0f);
    EXPECT_EQ(AudioListener::Volume(), 1.0f);
}

TEST_F(AudioTest, TimeScaleZeroDoesNotStandAudio) {
    // Audio runs on real time, so a sound started while the game is stopped still ends after its
    // 0.5 s.
    Time::SetTimeScale(0.0f);
    AudioSource& source = Source();
    source.PlayOneShot(Clip("win", 0.5f));
    EXPECT_NEAR(SecondsUntilSilent(source), 0.5f, 1e-4);
}

TEST_F(AudioTest, SettingsReachASoundThatIsAlreadyPlaying) {
    AudioSource& source = Source();
    source.clip = Clip("long", 1.0f);
    source.Play();
    StepFrames(50, kDt);  // half way
    // The remaining 0.5 s of the clip takes 0.25 s at double pitch, so it ends at 0.75 s rather
    // than 1 s.
    source.pitch = 2.0f;
    EXPECT_NEAR(0.5f + SecondsUntilSilent(source), 0.75f, 1e-4);

    source.pitch = 1.0f;
    source.Play();
    StepFrames(30, kDt);
    // Had the second Play let the clip run on, the position would be 0.31 s after the next frame
    // instead of 0.01 s.
    source.Play();  // restarts from the beginning
    StepFrames(1, kDt);
    EXPECT_NEAR(source.Time(), 0.01f, 1e-4);
}

TEST_F(AudioTest, DeactivatingOrDestroyingASourceStopsIt) {
    AudioSource& source = Source();
    source.clip = Clip("jet", 1.0f);
    source.loop = true;
    source.Play();
    source.PlayOneShot(Clip("bang", 1.0f));
    StepFrames(5, kDt);

    // Frees both voices, the looping clip and the one-shot. Waking the object again does not
    // resume them.
    source.GetSceneObject().SetActive(false);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(NullAudio().VoiceCount(), 0);
    source.GetSceneObject().SetActive(true);
    EXPECT_FALSE(source.IsPlaying());

    // With this set, waking the object starts the clip from the source itself, which makes the
    // second play of "jet".
    source.playOnAwake = true;
    source.GetSceneObject().SetActive(false);
    source.GetSceneObject().SetActive(true);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(NullAudio().PlayCount("jet"), 2);

    Destroy(source.GetSceneObject());
    StepFrames(1, kDt);
    EXPECT_EQ(NullAudio().VoiceCount(), 0);
}

TEST_F(AudioTest, PlayingWithoutAClipOrWhileDisabledWarnsAndStaysSilent) {
    LogCapture log;
    AudioSource& source = Source();
    source.Play();
    EXPECT_EQ(log.Count(Log::Level::Warning, "has no clip"), 1);

    source.clip = Clip("x", 1.0f);
    source.SetEnabled(false);
    source.Play();
    source.PlayOneShot(*source.clip);
    // Play and PlayOneShot each warn, and neither reaches the backend.
    EXPECT_EQ(log.Count(Log::Level::Warning, "disabled audio source"), 2);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(NullAudio().Plays().empty());
}

// Where the last live voice was sent to play, and how.
const VoiceParams& LastVoice(const NullAudioBackend& audio) {
    // Static because a reference to it is returned, so it has to outlive the call. It stands for
    // the default settings when there is no voice.
    static const VoiceParams none;
    const std::vector<VoiceId> voices = audio.Voices();
    return voices.empty() ? none : *audio.ParamsOf(voices.back());
}

TEST_F(AudioTest, APlacedSoundGoesWithItsSourceAndAFlatOneStaysOnTheListener) {
    AudioSource& placed = Source("car");
    placed.spatialBlend = 1.0f;
    placed.minDistance = 8.0f;
    placed.maxDistance = 80.0f;
    placed.GetTransform().SetPosition({10.0f, 0.0f, 20.0f});
    placed.PlayOneShot(Clip("carHit", 1.0f));
    ASSERT_EQ(NullAudio().Plays().size(), 1u);
    EXPECT_TRUE(NullAudio().Plays()[0].spatial);
    EXPECT_EQ(NullAudio().Plays()[0].position, Vector3(10.0f, 0.0f, 20.0f));
    EXPECT_EQ(LastVoice(NullAudio()).minDistance, 8.0f);
    EXPECT_EQ(LastVoice(NullAudio()).maxDistance, 80.0f);

    // A source that moves takes its sound along by the next frame.
    placed.GetTransform().SetPosition({-5.0f, 2.0f, 0.0f});
    // The sound was started before the move, so the new position can only reach its voice through
    // an update.
    StepFrames(1, kDt);
    EXPECT_EQ(LastVoice(NullAudio()).position, Vector3(-5.0f, 2.0f, 0.0f));

    AudioSource& flat = Source("button");
    flat.GetTransform().SetPosition({30.0f, 0.0f, 0.0f});
    flat.PlayOneShot(Clip("click", 1.0f));
    // The second entry in the record of plays; the car's sound is the first.
    EXPECT_FALSE(NullAudio().Plays()[1].spatial);
    StepFrames(1, kDt);
    EXPECT_FALSE(LastVoice(NullAudio()).spatial);
    // The source stands at x = 30, but a flat sound keeps to the origin even after a frame has
    // updated it.
    EXPECT_EQ(LastVoice(NullAudio()).position, Vector3(0.0f));
}

TEST_F(AudioTest, TheListenerStandsWhereTheEnabledAudioListenerIsAndTurnsWithIt) {
    EXPECT_EQ(NullAudio().Listener(), ListenerPose{}) << "none yet: at the origin facing +Z";

    SceneObject& camera = ActiveScene().CreateObject("Camera");
    camera.GetTransform().SetPositionAndRotation({1.0f, 5.0f, -6.0f},
                                                 QuatAngleAxis(90.0f, Vec3::Up));
    camera.AddComponent<AudioListener>();
    StepFrames(1, kDt);
    const ListenerPose& pose = NullAudio().Listener();
    EXPECT_EQ(pose.position, Vector3(1.0f, 5.0f, -6.0f));
    // Compared by distance, since the rotated axes carry small rounding errors.
    EXPECT_NEAR(Distance(pose.forward, Vec3::Right), 0.0f, 1e-5f) << "turned to face +X";
    EXPECT_NEAR(Distance(pose.up, Vec3::Up), 0.0f, 1e-5f);

    // It follows every frame.
    camera.GetTransform().SetPositionAndRotation({0.0f, 3.0f, 4.0f},
                                                 QuatAngleAxis(-30.0f, Vec3::Right));
    StepFrames(1, kDt);
    EXPECT_EQ(NullAudio().Listener().position, Vector3(0.0f, 3.0f, 4.0f));
    EXPECT_NEAR(Distance(NullAudio().Listener().forward, camera.GetTransform().Forward()), 0.0f,
                1e-5f);
    EXPECT_NEAR(Distance(NullAudio().Listener().up, camera.GetTransform().Up()), 0.0f, 1e-5f);

    // The one enabled last hears; when it goes, the one before hears again; with none, the
    // origin.
    SceneObject& other = ActiveScene().CreateObject("Cutscene camera");
    other.GetTransform().SetPosition({50.0f, 0.0f, 0.0f});
    other.AddComponent<AudioListener>();
    StepFrames(1, kDt);
    EXPECT_EQ(NullAudio().Listener().position, Vector3(50.0f, 0.0f, 0.0f));
    // The camera's listener was enabled all along, so hearing goes back to it without anything
    // being done to the camera.
    other.SetActive(false);
    StepFrames(1, kDt);
    EXPECT_EQ(NullAudio().Listener().position, Vector3(0.0f, 3.0f, 4.0f));
    Destroy(camera);
    StepFrames(2, kDt);
    EXPECT_EQ(NullAudio().Listener(), ListenerPose{});
}

TEST(AudioClipTest, SynthesisedClipTakesItsLengthFromItsSamples) {
    const auto samples =
        AudioClip::Synthesise(0.25f, 8000, [](double t) { return t < 0.1 ? 2.0f : -0.5f; });
    // 0.25 s at 8000 samples a second makes 2000 samples.
    ASSERT_EQ(samples.size(), 2000u);
    EXPECT_EQ(samples.front(), 1.0f);  // clamped
    EXPECT_EQ(samples.back(), -0.5f);
    // One sample is left off, so 1999 samples in two channels make 999 whole frames and one over.
    // That leaves 1998 samples and a length of 999 / 8000 s.
    const AudioClip stereo(std::vector<float>(samples.begin(), samples.end() - 1), 8000, 2);
    EXPECT_EQ(stereo.Samples().size(), 1998u);  // the partial frame is dropped
    EXPECT_FLOAT_EQ(stereo.Length(), 999.0f / 8000.0f);
}

// A clip whose samples come later (made on a thread, or when first asked for) reads exactly
// as one made from them at once: its length waits for them.
TEST(AudioClipTest, AClipMadeLaterReadsAsOneMadeAtOnce) {
    const std::vector<float> samples = {0.1f, -0.2f, 0.3f, -0.4f, 0.5f};  // a partial frame
    // Five samples in two channels are two whole frames, or 0.2 s at 10 frames a second; the fifth
    // sample is dropped.
    const AudioClip now(samples, 10, 2);
    std::promise<std::vector<float>> promise;
    // The promise has no value yet, so making the clip must not wait for its samples.
    const AudioClip threaded(promise.get_future().share(), 10, 2);
    std::thread maker([&] { promise.set_value(samples); });
    // A deferred task runs on the thread that first asks for its result, so these samples are made
    // inside the first call that needs them.
    const AudioClip deferred(std::async(std::launch::deferred, [&] { return samples; }).share(), 10,
                             2);
    for (const AudioClip* clip : {&threaded, &deferred}) {
        // Asked for first, before anything else could have waited for the samples.
        EXPECT_EQ(clip->Length(), now.Length());
        EXPECT_EQ(clip->Channels(), 2);
        ASSERT_EQ(clip->Samples().size(), 4u);
        EXPECT_TRUE(
            std::equal(clip->Samples().begin(), clip->Samples().end(), now.Samples().begin()));
        EXPECT_TRUE(clip->HasSamples());
    }
    maker.join();
}

// A device opened on a thread of its own: the listener's settings wait for it, sounds wait for
// it, and once there it hears exactly what the game asked for.
TEST(OpeningAudioBackendTest, TheListenerIsKeptUntilTheDeviceOpensAndSoundsWaitForIt) {
    std::promise<std::unique_ptr<AudioBackend>> opened;
    OpeningAudioBackend backend(opened.get_future());
    backend.SetListenerGain(0.25f);
    backend.SetListenerPaused(true);
    ListenerPose pose;
    pose.position = {1.0f, 2.0f, 3.0f};
    backend.SetListenerPose(pose);
    // The thread that opens the device has not been started yet, so this call and the settings
    // above must return without waiting; a wait here would never end.
    backend.Update(0.5);  // nothing to update yet: no voice can exist

    auto device = std::make_unique<NullAudioBackend>();
    // Taken before the device is moved away. Moving a unique_ptr leaves the object where it is, so
    // the reference holds for as long as the backend keeps the device.
    NullAudioBackend& null = *device;
    std::thread opener([&] {
        // The delay gives LoadClip time to ask for the device before it is there.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        opened.set_value(std::move(device));
    });
    const AudioClip clip(1.0f);
    const AudioClipId id = backend.LoadClip(clip);  // waits for the device
    opener.join();
    EXPECT_EQ(null.LoadedClipCount(), 1);
    // These were set before there was a device, so they must have been kept and passed on when it
    // opened.
    EXPECT_EQ(null.ListenerGain(), 0.25f);
    EXPECT_TRUE(null.ListenerPaused());
    EXPECT_EQ(null.Listener(), pose);

    const VoiceId voice = backend.CreateVoice();
    backend.SetListenerPaused(false);
    backend.Play(voice, id, VoiceParams{});
    EXPECT_FALSE(null.ListenerPaused());
    EXPECT_TRUE(backend.IsPlaying(voice));
    backend.Update(0.4);
    // Only the 0.4 s since Play count; the 0.5 s update made before the device opened adds
    // nothing.
    EXPECT_NEAR(backend.PlaybackTime(voice), 0.4, 1e-6);
}

// A device that could not be opened at all stands as a silent one.
TEST(OpeningAudioBackendTest, NoDeviceAtAllRunsSilent) {
    std::promise<std::unique_ptr<AudioBackend>> opened;
    // The promise is kept, but with no device in it: opening has finished and failed, so nothing
    // waits, and clips still load and run their time.
    opened.set_value(nullptr);
    OpeningAudioBackend backend(opened.get_future());
    const AudioClip clip(0.5f);
    const VoiceId voice = backend.CreateVoice();
    backend.Play(voice, backend.LoadClip(clip), VoiceParams{});
    backend.Update(1.0);
    EXPECT_FALSE(backend.IsPlaying(voice)) << "a half-second clip is over after a second";
}

}  // namespace
