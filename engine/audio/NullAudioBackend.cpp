/*
 * Plays clips on paper: each voice has a position that Update moves through its clip's length, and
 * no sound is made. Play also adds an entry to plays_, a log that outlives the voices and that
 * PlayCount searches by clip name. Calls with an unknown voice or clip are ignored.
 */
#include "engine/audio/NullAudioBackend.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/audio/AudioClip.h"

namespace engine {
namespace {
// Frame times are floats; without some slack a clip that ends exactly on a frame would run one
// frame long after rounding.
constexpr double kEndSlack = 1e-6;
}  // namespace

int NullAudioBackend::PlayCount(std::string_view clip) const {
    return static_cast<int>(
        std::count_if(plays_.begin(), plays_.end(), [&](const auto& p) { return p.clip == clip; }));
}

// Paused voices are included, as their playing flag stays set.
int NullAudioBackend::PlayingVoiceCount() const {
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(),
                                          [](const auto& v) { return v.second.playing; }));
}

const VoiceParams* NullAudioBackend::ParamsOf(VoiceId voice) const {
    auto v = voices_.find(voice);
    return v == voices_.end() ? nullptr : &v->second.params;
}

std::vector<VoiceId> NullAudioBackend::Voices() const {
    std::vector<VoiceId> ids;
    for (const auto& [id, v] : voices_)
        ids.push_back(id);
    return ids;
}

AudioClipId NullAudioBackend::LoadClip(const AudioClip& clip) {
    const AudioClipId id = nextClip_++;
    // Asking for the length waits for the samples if the clip is still being made.
    clips_[id] = Clip{clip.Name(), clip.Length()};
    return id;
}

void NullAudioBackend::UnloadClip(AudioClipId clip) {
    // Checked only in builds with asserts on. Otherwise Update ends a voice whose clip has gone.
    assert(std::none_of(voices_.begin(), voices_.end(),
                        [&](const auto& v) { return v.second.playing && v.second.clip == clip; }));
    clips_.erase(clip);
}

VoiceId NullAudioBackend::CreateVoice() {
    // Ids count up instead of reusing freed ones, so a call with a destroyed voice's id finds no
    // entry.
    const VoiceId id = nextVoice_++;
    voices_[id] = Voice{};
    return id;
}

void NullAudioBackend::DestroyVoice(VoiceId voice) {
    voices_.erase(voice);
}

void NullAudioBackend::Play(VoiceId voice, AudioClipId clip, const VoiceParams& params) {
    auto v = voices_.find(voice);
    auto c = clips_.find(clip);
    if (v == voices_.end() || c == clips_.end()) return;
    // Replaces the whole record, which puts the position back to 0 and lifts any pause.
    v->second = Voice{clip, params, 0.0, true, false};
    // Logs the settings as they were at the start; later SetParams calls do not alter the entry.
    plays_.push_back(
        {c->second.name, params.gain, params.pitch, params.loop, params.spatial, params.position});
}

void NullAudioBackend::SetParams(VoiceId voice, const VoiceParams& params) {
    if (auto v = voices_.find(voice); v != voices_.end()) v->second.params = params;
}

void NullAudioBackend::SetPaused(VoiceId voice, bool paused) {
    if (auto v = voices_.find(voice); v != voices_.end()) v->second.paused = paused;
}

bool NullAudioBackend::IsPlaying(VoiceId voice) const {
    auto v = voices_.find(voice);
    return v != voices_.end() && v->second.playing;
}

double NullAudioBackend::PlaybackTime(VoiceId voice) const {
    auto v = voices_.find(voice);
    return (v != voices_.end() && v->second.playing) ? v->second.position : 0.0;
}

void NullAudioBackend::Update(double realDeltaTime) {
    if (listenerPaused_ || realDeltaTime <= 0.0) return;
    for (auto& [id, v] : voices_) {
        if (!v.playing || v.paused) continue;
        auto clip = clips_.find(v.clip);
        if (clip == clips_.end()) {
            v.playing = false;
            continue;
        }
        const double length = clip->second.length;
        // A step of 0.1 s at pitch 2 moves 0.2 s into the clip; pitch 0 moves nothing, and -2
        // counts as 2.
        v.position += realDeltaTime * std::abs(static_cast<double>(v.params.pitch));
        if (v.position < length - kEndSlack) continue;
        // A looping clip of zero length ends like any other, as fmod by zero would turn the
        // position into NaN.
        if (v.params.loop && length > 0.0) {
            // In a 2 s clip, 1.9 plus a step of 0.3 wraps to 0.2, and a step longer than the clip
            // wraps just as well.
            v.position = std::fmod(v.position, length);
            // The end test passes slightly early, so 1.9999995 of 2 comes through fmod unchanged;
            // it is taken as the start of the next round.
            if (length - v.position <= kEndSlack) v.position = 0.0;
        } else {
            v.playing = false;
            v.position = 0.0;
        }
    }
}

}  // namespace engine
