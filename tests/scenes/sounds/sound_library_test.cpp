#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/core/Asset.h"
#include "scenes/sounds/SoundLibrary.h"

using namespace engine;
namespace SoundLibrary = vantry::scenes::SoundLibrary;

namespace {

constexpr int kRate = AudioClip::kDefaultSampleRate;

std::vector<float> Window(const std::vector<float>& s, double from, double to) {
    const auto a = std::min(s.size(), static_cast<std::size_t>(from * kRate));
    const auto b = std::min(s.size(), static_cast<std::size_t>(to * kRate));
    return {s.begin() + static_cast<std::ptrdiff_t>(a), s.begin() + static_cast<std::ptrdiff_t>(b)};
}

double Rms(const std::vector<float>& s) {
    double sum = 0.0;
    for (float x : s)
        sum += double(x) * x;
    return s.empty() ? 0.0 : std::sqrt(sum / double(s.size()));
}

// The pitch heard from `from` to `to` seconds, in Hz, by autocorrelation between 50 and 2000 Hz.
// The shortest period that correlates nearly as well as the best one wins, so a tone is not
// taken for its own lower octave.
double Pitch(const std::vector<float>& s, double from, double to) {
    const std::vector<float> w = Window(s, from, to);
    const int minLag = kRate / 2000, maxLag = kRate / 50;
    std::vector<double> score(maxLag + 1, 0.0);
    double best = 0.0;
    for (int lag = minLag; lag <= maxLag; ++lag) {
        double sum = 0.0, energy = 0.0;
        for (std::size_t i = 0; i + static_cast<std::size_t>(lag) < w.size(); ++i) {
            sum += double(w[i]) * w[i + lag];
            energy += double(w[i]) * w[i] + double(w[i + lag]) * w[i + lag];
        }
        score[lag] = energy > 0.0 ? 2.0 * sum / energy : 0.0;
        best = std::max(best, score[lag]);
    }
    for (int lag = minLag + 1; lag < maxLag; ++lag) {
        const bool peak = score[lag] >= score[lag - 1] && score[lag] >= score[lag + 1];
        if (peak && score[lag] >= 0.9 * best) return double(kRate) / lag;
    }
    return 0.0;
}

// Share of the sound's energy in the first `fraction` of its length.
double EnergyShareAtStart(const std::vector<float>& s, double fraction) {
    double head = 0.0, all = 0.0;
    const auto cut = static_cast<std::size_t>(fraction * double(s.size()));
    for (std::size_t i = 0; i < s.size(); ++i) {
        all += double(s[i]) * s[i];
        if (i < cut) head += double(s[i]) * s[i];
    }
    return all > 0.0 ? head / all : 0.0;
}

class SoundLibraryTest : public testing::Test {
protected:
    SoundLibraryTest() : clips(SoundLibrary::CreateAll(assets)) {}

    const AudioClip& Clip(std::string_view name) {
        const AudioClip* clip = assets.Find<AudioClip>(name);
        if (!clip) throw std::runtime_error("no clip " + std::string(name));
        return *clip;
    }
    std::vector<float> Samples(std::string_view name) {
        const auto s = Clip(name).Samples();
        return {s.begin(), s.end()};
    }

    AssetStore assets;
    std::vector<Ref<AudioClip>> clips;
};

TEST_F(SoundLibraryTest, EveryNameTheGamePlaysIsThere) {
    std::vector<std::string_view> expected = {"carHit", "coin", "pigGetHit", "pigJump", "pigAttack",
                                              "hit1",   "hit2", "hit3",      "hit4"};
    for (auto n : SoundLibrary::HumanGetHit)
        expected.push_back(n);
    for (auto n : SoundLibrary::HumanDie)
        expected.push_back(n);
    expected.push_back(SoundLibrary::Jetpack);
    expected.push_back(SoundLibrary::Win);
    ASSERT_EQ(clips.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(std::string(expected[i]));
        ASSERT_TRUE(clips[i]);
        EXPECT_EQ(clips[i]->Name(), expected[i]);
        EXPECT_EQ(assets.Find<AudioClip>(expected[i]), clips[i].Get());
    }
    EXPECT_EQ(SoundLibrary::Names(), expected);
}

TEST_F(SoundLibraryTest, EveryClipIsShortNormalisedAndEndsCleanly) {
    for (std::string_view name : SoundLibrary::Names()) {
        SCOPED_TRACE(std::string(name));
        const AudioClip& clip = Clip(name);
        EXPECT_EQ(clip.SampleRate(), kRate);
        EXPECT_EQ(clip.Channels(), 1);
        EXPECT_GE(clip.Length(), 0.1f);
        EXPECT_LE(clip.Length(), 1.5f);
        const std::vector<float> s = Samples(name);
        ASSERT_TRUE(std::all_of(s.begin(), s.end(), [](float x) { return std::isfinite(x); }));
        float peak = 0.0f;
        for (float x : s)
            peak = std::max(peak, std::abs(x));
        EXPECT_NEAR(peak, SoundLibrary::kPeak, 1e-3);
        EXPECT_GT(Rms(s), 0.04);  // heard, not a lone click
        if (!SoundLibrary::Loops(name)) {
            // The last 2 ms are near silence, or the sound would end in a click.
            const std::vector<float> tail = Window(s, clip.Length() - 0.002, clip.Length());
            for (float x : tail)
                EXPECT_LT(std::abs(x), 0.02f);
            EXPECT_LT(std::abs(s.front()), 0.05f);
        }
    }
}

TEST_F(SoundLibraryTest, TheJetLoopsWithoutASeamAndStaysSteady) {
    const std::vector<float> s = Samples(SoundLibrary::Jetpack);
    ASSERT_TRUE(SoundLibrary::Loops(SoundLibrary::Jetpack));
    // The roar is smooth (low-passed), so a seam shows as a kink: a second difference across
    // the wrap larger than any inside the clip.
    const std::size_t n = s.size();
    auto kink = [&](std::size_t i) {
        return std::abs(s[(i + 1) % n] - 2.0f * s[i % n] + s[(i + n - 1) % n]);
    };
    float largestInside = 0.0f;
    for (std::size_t i = 1; i + 1 < n; ++i)
        largestInside = std::max(largestInside, kink(i));
    EXPECT_LT(std::max(kink(n - 1), kink(0)), largestInside);
    const double overall = Rms(s);
    const double length = double(s.size()) / kRate;
    for (int tenth = 0; tenth < 10; ++tenth) {
        SCOPED_TRACE(tenth);
        EXPECT_NEAR(Rms(Window(s, length * tenth / 10, length * (tenth + 1) / 10)), overall,
                    overall * 0.3);
    }
}

TEST_F(SoundLibraryTest, CallingAgainAddsNothingAndEveryRunSoundsTheSame) {
    const std::vector<Ref<AudioClip>> again = SoundLibrary::CreateAll(assets);
    ASSERT_EQ(again.size(), clips.size());
    for (std::size_t i = 0; i < clips.size(); ++i)
        EXPECT_EQ(again[i].Get(), clips[i].Get());
    for (std::string_view name : SoundLibrary::Names()) {
        SCOPED_TRACE(std::string(name));
        EXPECT_EQ(SoundLibrary::Synthesise(name), Samples(name));
    }
    EXPECT_TRUE(SoundLibrary::Synthesise("noSuchSound").empty());
}

// What a listener would say about each sound: which way its pitch goes, whether it strikes.
// Pitch windows are 30 ms: short enough that a glide hardly moves inside one.
TEST_F(SoundLibraryTest, SoundsMoveTheWayTheirNamesSay) {
    const struct {
        const char* name;
        double earlyFrom, earlyTo, lateFrom, lateTo;  // seconds
        double minRatio, maxRatio;                    // late pitch / early pitch
    } glides[] = {
        {"pigJump", 0.02, 0.05, 0.18, 0.21, 1.5, 2.5},    // springs upwards
        {"coin", 0.01, 0.04, 0.1, 0.13, 1.3, 1.37},       // B5 then E6: a fourth up
        {"win", 0.01, 0.04, 0.5, 0.53, 1.9, 2.1},         // C5 up to C6
        {"humanDie1", 0.1, 0.13, 0.7, 0.73, 0.6, 0.8},    // sinks
        {"humanDie2", 0.1, 0.13, 0.8, 0.83, 0.55, 0.8},   // sinks
        {"pigGetHit", 0.11, 0.14, 0.28, 0.31, 0.7, 0.9},  // a squeal sliding down
    };
    for (const auto& g : glides) {
        SCOPED_TRACE(g.name);
        const std::vector<float> s = Samples(g.name);
        const double early = Pitch(s, g.earlyFrom, g.earlyTo);
        const double late = Pitch(s, g.lateFrom, g.lateTo);
        ASSERT_GT(early, 0.0);
        EXPECT_GE(late / early, g.minRatio) << early << " Hz then " << late << " Hz";
        EXPECT_LE(late / early, g.maxRatio) << early << " Hz then " << late << " Hz";
    }

    EXPECT_GT(Pitch(Samples("pigGetHit"), 0.11, 0.14), 1000.0);  // a squeal is shrill

    // Three different people say "oof": each voice higher than the one before.
    double previous = 0.0;
    for (std::string_view name : SoundLibrary::HumanGetHit) {
        SCOPED_TRACE(std::string(name));
        const double pitch = Pitch(Samples(name), 0.11, 0.14);  // after the blow's thump
        EXPECT_GT(pitch, previous * 1.15);
        previous = pitch;
    }

    // Impacts strike at once and die away.
    for (const char* name : {"carHit", "hit1", "hit2", "hit3", "hit4"}) {
        SCOPED_TRACE(name);
        EXPECT_GT(EnergyShareAtStart(Samples(name), 0.3), 0.7);
    }
}

}  // namespace
