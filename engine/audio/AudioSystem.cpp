/*
 * Maps each playing sound of a source to one backend voice and keeps a record of it in voices_.
 * Play and PlayOneShot get the clip's id through ClipId, which uploads on first use, and then
 * start a voice; FrameBegin later refreshes, advances and frees those voices. clips_ and voices_
 * mirror what the backend holds, so creation and destruction must go through both together, and a
 * clip's voices must go before the clip does.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Log.h"

namespace engine {

// Sends the starting state once, because MoveListener later sends a pose only when it differs from
// pose_.
AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend) : backend_(std::move(backend)) {
    backend_->SetListenerGain(listenerVolume_);
    backend_->SetListenerPaused(listenerPaused_);
    backend_->SetListenerPose(pose_);
}

// Voices go first: the backend expects that no voice plays a clip when it is unloaded.
AudioSystem::~AudioSystem() {
    for (const Voice& v : voices_)
        backend_->DestroyVoice(v.id);
    for (const LoadedClip& c : clips_)
        backend_->UnloadClip(c.id);
}

AudioSystem* AudioSystem::Find() {
    return Engine::Exists() ? Engine::Current().GetSystem<AudioSystem>() : nullptr;
}

void AudioSystem::SetListenerVolume(float volume) {
    listenerVolume_ = std::clamp(volume, 0.0f, 1.0f);
    backend_->SetListenerGain(listenerVolume_);
}

void AudioSystem::SetListenerPaused(bool paused) {
    listenerPaused_ = paused;
    backend_->SetListenerPaused(paused);
}

void AudioSystem::AddEar(AudioListener& ear) {
    // Removing first keeps a listener from being listed twice and moves it to the end, where the
    // hearing one stands.
    RemoveEar(ear);
    ears_.emplace_back(ear);
}

void AudioSystem::RemoveEar(const AudioListener& ear) {
    std::erase_if(ears_, [&](const Ref<AudioListener>& e) { return !e || e.Get() == &ear; });
}

void AudioSystem::MoveListener() {
    // Only dead entries at the back matter for choosing the ear; others wait until they reach the
    // back or RemoveEar sweeps them out.
    while (!ears_.empty() && !ears_.back())
        ears_.pop_back();
    // With no ear left the default pose is sent, so the listener returns to the origin.
    ListenerPose pose;
    if (!ears_.empty()) {
        const Transform& t = ears_.back()->GetTransform();
        pose = {t.Position(), t.Forward(), t.Up()};
    }
    if (pose == pose_) return;
    pose_ = pose;
    backend_->SetListenerPose(pose_);
}

void AudioSystem::FrameBegin(float realDeltaTime) {
    MoveListener();
    // Settings changed during the last frame applied to the time that frame took.
    for (std::size_t i = 0; i < voices_.size();) {
        Voice& v = voices_[i];
        const AudioSource* owner = v.owner.Get();
        if (!owner) {
            // Erasing moves the next voice into slot i, so the index stays put.
            DestroyVoiceAt(i);
            continue;
        }
        const VoiceParams params = ParamsFor(*owner, v);
        // Comparing with what was last sent keeps unchanged voices from reaching the backend every
        // frame.
        if (!(params == v.sent)) {
            backend_->SetParams(v.id, params);
            v.sent = params;
        }
        ++i;
    }
    backend_->Update(realDeltaTime);
    // Runs after Update so that a sound ending in this step frees its voice in the same frame.
    // Paused voices still count as playing in the backend and are kept.
    for (std::size_t i = 0; i < voices_.size();) {
        if (backend_->IsPlaying(voices_[i].id)) {
            ++i;
        } else {
            DestroyVoiceAt(i);
        }
    }
}

void AudioSystem::Play(AudioSource& source) {
    // Must come before the search below: loading a new clip may unload dead ones and erase voices,
    // which would invalidate the iterator.
    const AudioClipId clip = ClipId(*source.clip);
    auto main = std::find_if(voices_.begin(), voices_.end(), [&](const Voice& v) {
        return !v.oneShot && v.owner.Get() == &source;
    });
    // A restart reuses the source's main voice, so a source has at most one, and restarting cannot
    // fail for lack of voices.
    if (main == voices_.end()) {
        const VoiceId id = backend_->CreateVoice();
        if (id == kNoVoice) {
            Log::Debug("no voice left; '{}' on '{}' dropped", source.clip->Name(), source.Name());
            return;
        }
        voices_.push_back(Voice{id, Ref<AudioSource>(source), clip, false, 1.0f, false, {}});
        main = voices_.end() - 1;
    }
    // The record must follow the new clip, or unloading the old one would destroy this voice. The
    // pause flag is cleared because the backend starts every play unpaused.
    main->clip = clip;
    main->paused = false;
    main->sent = ParamsFor(source, *main);
    backend_->Play(main->id, clip, main->sent);
}

void AudioSystem::PlayOneShot(AudioSource& source, const AudioClip& clip, float volumeScale) {
    const AudioClipId clipId = ClipId(clip);
    const VoiceId id = backend_->CreateVoice();
    if (id == kNoVoice) {
        Log::Debug("no voice left; one-shot '{}' on '{}' dropped", clip.Name(), source.Name());
        return;
    }
    // A negative scale becomes 0, but there is no upper limit: volume 0.5 with scale 3 gives gain
    // 1.5.
    Voice v{id, Ref<AudioSource>(source), clipId, true, std::max(0.0f, volumeScale), false, {}};
    v.sent = ParamsFor(source, v);
    backend_->Play(id, clipId, v.sent);
    voices_.push_back(std::move(v));
}

void AudioSystem::StopAll(const AudioSource& source) {
    for (std::size_t i = 0; i < voices_.size();) {
        if (voices_[i].owner.Get() == &source) {
            DestroyVoiceAt(i);
        } else {
            ++i;
        }
    }
}

void AudioSystem::SetPaused(const AudioSource& source, bool paused) {
    for (Voice& v : voices_) {
        // Voices already in the wanted state are skipped. The flag sits on each voice, so sounds
        // started after a pause are not held by it.
        if (v.owner.Get() != &source || v.paused == paused) continue;
        v.paused = paused;
        backend_->SetPaused(v.id, paused);
    }
}

bool AudioSystem::IsPlaying(const AudioSource& source) const {
    return std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) {
        // The voice's own flag is needed here because the backend reports a paused voice as
        // playing.
        return v.owner.Get() == &source && !v.paused && backend_->IsPlaying(v.id);
    });
}

double AudioSystem::MainClipTime(const AudioSource& source) const {
    for (const Voice& v : voices_) {
        if (!v.oneShot && v.owner.Get() == &source) return backend_->PlaybackTime(v.id);
    }
    return 0.0;
}

AudioClipId AudioSystem::ClipId(const AudioClip& clip) {
    for (const LoadedClip& c : clips_) {
        // The address alone is not enough: a new clip may sit where a dead one was, and the
        // reference then reads null and the entry is passed over.
        if (c.key == &clip && c.clip) return c.id;
    }
    // Dead clips are swept only when a clip has to be loaded, so their uploads stay until then.
    UnloadDeadClips();
    const AudioClipId id = backend_->LoadClip(clip);
    clips_.push_back(LoadedClip{&clip, Ref<const AudioClip>(clip), id});
    return id;
}

void AudioSystem::UnloadDeadClips() {
    for (std::size_t c = 0; c < clips_.size();) {
        if (clips_[c].clip) {
            ++c;
            continue;
        }
        // Any voice still on the dead clip, whoever owns it, is destroyed before the upload is
        // released.
        for (std::size_t i = 0; i < voices_.size();) {
            if (voices_[i].clip == clips_[c].id) {
                DestroyVoiceAt(i);
            } else {
                ++i;
            }
        }
        backend_->UnloadClip(clips_[c].id);
        clips_.erase(clips_.begin() + static_cast<std::ptrdiff_t>(c));
    }
}

VoiceParams AudioSystem::ParamsFor(const AudioSource& source, const Voice& voice) {
    VoiceParams p;
    const float volume = std::clamp(source.volume, 0.0f, 1.0f);
    // Volume 0.8 with a one-shot scale of 0.5 gives gain 0.4; the main clip ignores the scale.
    p.gain = source.mute ? 0.0f : volume * (voice.oneShot ? voice.volumeScale : 1.0f);
    p.pitch = source.pitch;
    p.loop = !voice.oneShot && source.loop;
    p.spatial = source.spatialBlend > 0.0f;
    // Flat sounds ignore where they are; leaving the defaults spares the backend needless
    // updates.
    if (p.spatial) {
        p.position = source.GetTransform().Position();
        // Keeps the falloff range above zero and in order: a minimum of 0 becomes 0.01, and a
        // minimum of 10 with a maximum of 5 gives 10 for both.
        p.minDistance = std::max(0.01f, source.minDistance);
        p.maxDistance = std::max(p.minDistance, source.maxDistance);
    }
    return p;
}

// Shifts later voices down by one, so indices, references and iterators from this slot on no
// longer hold after the call.
void AudioSystem::DestroyVoiceAt(std::size_t index) {
    backend_->DestroyVoice(voices_[index].id);
    voices_.erase(voices_.begin() + static_cast<std::ptrdiff_t>(index));
}

}  // namespace engine
