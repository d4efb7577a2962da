#include "scenes/sounds/SoundLibrary.h"

#include <cmath>
#include <functional>
#include <future>
#include <numbers>
#include <string>

#include "scenes/sounds/Synth.h"

namespace vantry::scenes::SoundLibrary {
namespace {

using namespace synth;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

static_assert(synth::kRate == engine::AudioClip::kDefaultSampleRate);

// A thump: a sine falling in pitch, gone within a tenth of a second or so.
Samples Thump(float seconds, double from, double to, float decay) {
    Samples s = Tone(
        seconds, [=](double t) { return Glide(from, to, t / seconds); }, Wave::Sine);
    Envelope(s, 0.001f, decay);
    return s;
}

// A burst of noise through a low-pass, for the crack or rattle of an impact.
Samples Crack(float seconds, double cutoff, float decay, std::uint32_t seed) {
    Samples s = Noise(seconds, seed);
    LowPass(s, cutoff);
    Envelope(s, 0.0005f, decay);
    return s;
}

// A struck body ringing at `frequency`: noise through a narrow band-pass.
Samples Ring(float seconds, double frequency, double q, float decay, std::uint32_t seed) {
    Samples s = Noise(seconds, seed);
    BandPass(s, frequency, q);
    BandPass(s, frequency, q);
    Envelope(s, 0.001f, decay);
    return s;
}

// A voice: a buzz at the pitch `pitchAt(t)` shaped by the three formants of a vowel.
struct Vowel {
    double f1, f2, f3;
};
Samples Voice(float seconds, const std::function<double(double)>& pitchAt, Vowel v,
              double formantScale) {
    const Samples buzz = Tone(seconds, pitchAt, Wave::Saw);
    Samples out(buzz.size(), 0.0f);
    const double formants[] = {v.f1, v.f2, v.f3};
    const float gains[] = {1.0f, 0.6f, 0.3f};
    for (int i = 0; i < 3; ++i) {
        Samples band = buzz;
        BandPass(band, formants[i] * formantScale, 6.0);
        Mix(out, band, gains[i]);
    }
    return out;
}

Samples Finish(Samples s) {
    Normalise(s, kPeak);
    return s;
}

Samples MakeCarHit() {
    Samples s = Thump(0.4f, 120, 40, 0.09f);
    Samples crash = Noise(0.8f, 11);
    HighPass(crash, 180);
    LowPass(crash, 3800);
    Envelope(crash, 0.001f, 0.13f);
    Mix(s, crash, 0.9f);
    // Bent sheet metal: a few inharmonic partials that ring on after the crash.
    const double partials[] = {430, 1170, 1810, 2630};
    const float decays[] = {0.28f, 0.2f, 0.14f, 0.1f};
    for (int i = 0; i < 4; ++i)
        Mix(s, Ring(0.8f, partials[i], 30, decays[i], 20u + static_cast<std::uint32_t>(i)), 0.5f);
    Drive(s, 2.5f);
    return Finish(std::move(s));
}

Samples MakeCoin() {
    // The classic pick-up: a short B5, then a ringing E6.
    Samples first = Tone(0.08f, 987.8, Wave::Square);
    Envelope(first, 0.002f, 0.2f);
    Samples second = Tone(0.37f, 1318.5, Wave::Square);
    Envelope(second, 0.002f, 0.12f);
    Samples s;
    Mix(s, first);
    Mix(s, second, 1.0f, 0.08f);
    LowPass(s, 6000);
    return Finish(std::move(s));
}

Samples MakePigGetHit() {
    // A squeal: up sharply, then sliding down, with a nervous vibrato.
    constexpr float kLength = 0.4f;
    Samples s = Tone(
        kLength,
        [](double t) {
            const double x = t / kLength;
            const double f =
                x < 0.3 ? Glide(700, 1250, x / 0.3) : Glide(1250, 800, (x - 0.3) / 0.7);
            return f * (1.0 + 0.04 * std::sin(kTwoPi * 18.0 * t));
        },
        Wave::Saw);
    BandPass(s, 1500, 0.8);
    LowPass(s, 4500);
    Envelope(s, 0.01f, 0.16f);
    Mix(s, Thump(0.1f, 160, 60, 0.03f), 0.8f);
    return Finish(std::move(s));
}

Samples MakePigJump() {
    // A springy rise with a little grunt of effort under it.
    constexpr float kLength = 0.28f;
    Samples s = Tone(
        kLength, [](double t) { return Glide(220, 680, t / kLength); }, Wave::Triangle);
    Envelope(s, 0.005f, 0.1f);
    Samples grunt = Tone(0.08f, 140, Wave::Saw);
    LowPass(grunt, 900);
    Envelope(grunt, 0.004f, 0.03f);
    Mix(s, grunt, 0.4f);
    return Finish(std::move(s));
}

Samples MakePigAttack() {
    // A swipe through the air and a short, low oink.
    constexpr float kLength = 0.3f;
    Samples whoosh = Noise(kLength, 31);
    BandPassGlide(whoosh, 500, 2600, 1.5);
    Shape(whoosh, [](double x) { return std::pow(std::sin(std::numbers::pi * x), 2.0); });
    Samples oink = Tone(
        0.14f, [](double t) { return Glide(115, 90, t / 0.14); }, Wave::Saw);
    BandPass(oink, 600, 2.0);
    LowPass(oink, 1200);
    Envelope(oink, 0.005f, 0.05f);
    Samples s;
    Mix(s, whoosh);
    Mix(s, oink, 0.8f);
    return Finish(std::move(s));
}

struct PropHit {
    float length;
    double knock;  // Hz at the start of the thump
    double crack;  // low-pass of the crack
    double ring;   // Hz the body rings at
    float ringDecay;
};
constexpr PropHit kPropHits[] = {
    {0.25f, 180, 2000, 520, 0.06f},  // a wooden crate
    {0.2f, 240, 4000, 900, 0.05f},   // a plastic bin
    {0.35f, 110, 1200, 300, 0.08f},  // something heavy
    {0.3f, 300, 6000, 1800, 0.12f},  // a tin can
};

Samples MakePropHit(int variant) {
    const PropHit& p = kPropHits[variant];
    const auto seed = static_cast<std::uint32_t>(40 + variant);
    Samples s = Thump(p.length, p.knock, p.knock * 0.45, 0.05f);
    Mix(s, Crack(p.length, p.crack, 0.025f, seed), 0.6f);
    Mix(s, Ring(p.length, p.ring, 12, p.ringDecay, seed + 10), 0.8f);
    return Finish(std::move(s));
}

// Three speakers: a low, a middle and a high voice.
struct Speaker {
    double pitch;
    double formantScale;
};
constexpr Speaker kSpeakers[] = {{120, 1.0}, {165, 1.08}, {215, 1.17}};

Samples MakeHumanGetHit(int variant) {
    // "Oof": a short, falling "uh" knocked out by the blow.
    constexpr float kLength = 0.3f;
    const Speaker& who = kSpeakers[variant];
    Samples s = Voice(
        kLength, [&](double t) { return Glide(who.pitch * 1.1, who.pitch * 0.8, t / kLength); },
        Vowel{640, 1190, 2390}, who.formantScale);
    Envelope(s, 0.015f, 0.09f);
    Samples breath = Noise(kLength, 60u + static_cast<std::uint32_t>(variant));
    BandPass(breath, 1500, 1.0);
    Envelope(breath, 0.005f, 0.06f);
    Mix(s, breath, 0.15f);
    Mix(s, Thump(0.1f, 140, 60, 0.04f), 0.5f);
    return Finish(std::move(s));
}

Samples MakeHumanDie(int variant) {
    // A long groan sinking to nothing; the first ends with the body hitting the ground.
    const float length = variant == 0 ? 1.0f : 1.2f;
    const double from = variant == 0 ? 170 : 230;
    Samples s = Voice(
        length,
        [=](double t) {
            return Glide(from, from * 0.5, t / length) * (1.0 + 0.03 * std::sin(kTwoPi * 6.0 * t));
        },
        Vowel{730, 1090, 2440}, variant == 0 ? 1.0 : 1.12);
    Shape(s, [](double x) { return std::min(1.0, x / 0.03) * std::pow(1.0 - x, 1.5); });
    if (variant == 0) Mix(s, Thump(0.15f, 90, 40, 0.05f), 0.9f, 0.85f);
    return Finish(std::move(s));
}

Samples MakeJetpack() {
    // A steady roar over a rumble, fluttering twelve times a second. The flutter fits the loop
    // exactly (12 cycles in 1 s), so the seam does not beat.
    constexpr float kLoop = 1.0f, kFade = 0.1f;
    Samples roar = Noise(kLoop + kFade, 71);
    LowPass(roar, 1600);
    LowPass(roar, 1600);  // steeper: a roar, not a hiss
    Samples rumble = Noise(kLoop + kFade, 72);
    BandPass(rumble, 280, 0.7);
    Samples s;
    Mix(s, roar);
    Mix(s, rumble, 1.6f);
    Shape(s, [](double x) {
        const double t = x * (kLoop + kFade);
        return 1.0 + 0.15 * std::sin(kTwoPi * 12.0 * t);
    });
    MakeLoop(s, kFade);
    return Finish(std::move(s));
}

Samples MakeWin() {
    // C5 E5 G5 C6 rising, the last one held and ringing over the others.
    const double notes[] = {523.25, 659.25, 783.99, 1046.5};
    Samples s;
    for (int i = 0; i < 4; ++i) {
        const bool last = i == 3;
        const float length = last ? 0.84f : 0.5f;
        Samples note = Tone(length, notes[i], Wave::Triangle);
        Mix(note, Tone(length, notes[i] * 2, Wave::Sine), 0.3f);
        Envelope(note, 0.005f, last ? 0.35f : 0.15f);
        Mix(s, note, last ? 1.0f : 0.8f, 0.12f * static_cast<float>(i));
    }
    return Finish(std::move(s));
}

struct Recipe {
    std::string_view name;
    std::function<Samples()> make;
    bool loops = false;
};

const std::vector<Recipe>& Recipes() {
    static const std::vector<Recipe> recipes = [] {
        std::vector<Recipe> r = {
            {CarHit, MakeCarHit},   {Coin, MakeCoin},           {PigGetHit, MakePigGetHit},
            {PigJump, MakePigJump}, {PigAttack, MakePigAttack},
        };
        for (int i = 0; i < 4; ++i)
            r.push_back({PropHits[i], [i] { return MakePropHit(i); }});
        for (int i = 0; i < 3; ++i)
            r.push_back({HumanGetHit[i], [i] { return MakeHumanGetHit(i); }});
        for (int i = 0; i < 2; ++i)
            r.push_back({HumanDie[i], [i] { return MakeHumanDie(i); }});
        r.push_back({Jetpack, MakeJetpack, true});
        r.push_back({Win, MakeWin});
        return r;
    }();
    return recipes;
}

// Every clip of the library in `assets`, in the order of Recipes().
std::vector<engine::Ref<engine::AudioClip>> Existing(engine::AssetStore& assets) {
    std::vector<engine::Ref<engine::AudioClip>> clips;
    for (const Recipe& r : Recipes())
        clips.emplace_back(assets.Find<engine::AudioClip>(r.name));
    return clips;
}

}  // namespace

const std::vector<std::string_view>& Names() {
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> n;
        for (const Recipe& r : Recipes())
            n.push_back(r.name);
        return n;
    }();
    return names;
}

bool Loops(std::string_view name) {
    for (const Recipe& r : Recipes()) {
        if (r.name == name) return r.loops;
    }
    return false;
}

std::vector<float> Synthesise(std::string_view name) {
    for (const Recipe& r : Recipes()) {
        if (r.name == name) return r.make();
    }
    return {};
}

std::vector<engine::Ref<engine::AudioClip>> CreateAll(engine::AssetStore& assets) {
    std::vector<const Recipe*> missing;
    for (const Recipe& r : Recipes()) {
        if (!assets.Find<engine::AudioClip>(r.name)) missing.push_back(&r);
    }
    // The clips are made while the game goes on starting: no screen waits for sounds it does
    // not play. A clip played before it is made waits for it (the samples are the same either
    // way). The browser build has no threads: there each clip is made when first played.
    std::vector<std::shared_future<Samples>> made;
#ifdef __EMSCRIPTEN__
    for (const Recipe* r : missing)
        made.push_back(std::async(std::launch::deferred, r->make).share());
#else
    if (missing.empty()) return Existing(assets);
    // One thread makes them all in order; the game waits for it at the latest when the clips
    // go (the last holder of an asynchronous result joins its thread).
    std::shared_future<std::vector<Samples>> all = std::async(std::launch::async, [missing] {
                                                       std::vector<Samples> out;
                                                       for (const Recipe* r : missing)
                                                           out.push_back(r->make());
                                                       return out;
                                                   }).share();
    for (std::size_t i = 0; i < missing.size(); ++i) {
        made.push_back(
            std::async(std::launch::deferred, [all, i] { return all.get()[i]; }).share());
    }
#endif
    for (std::size_t i = 0; i < missing.size(); ++i) {
        assets.Create<engine::AudioClip>(std::string(missing[i]->name), made[i],
                                         engine::AudioClip::kDefaultSampleRate);
    }
    return Existing(assets);
}

}  // namespace vantry::scenes::SoundLibrary
