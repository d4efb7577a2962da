#include "engine/audio/OpenALAudioBackend.h"

#include <al.h>
#include <alc.h>
#if __has_include(<alext.h>)
#include <alext.h>
#else
// The web build's OpenAL has no extension header; the pause extension's two entry points are
// looked up by name all the same; where they are absent the backend pauses each voice.
using LPALCDEVICEPAUSESOFT = void (*)(ALCdevice* device);
using LPALCDEVICERESUMESOFT = void (*)(ALCdevice* device);
#endif

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/audio/AudioClip.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {

const char* AlErrorName(ALenum error) {
    switch (error) {
        case AL_INVALID_NAME:
            return "invalid name";
        case AL_INVALID_ENUM:
            return "invalid enum";
        case AL_INVALID_VALUE:
            return "invalid value";
        case AL_INVALID_OPERATION:
            return "invalid operation";
        case AL_OUT_OF_MEMORY:
            return "out of memory";
        default:
            return "unknown error";
    }
}

// True when the AL calls since the last check went well; otherwise logs `what` and the error.
bool AlOk(const char* what) {
    const ALenum error = alGetError();
    if (error == AL_NO_ERROR) return true;
    Log::Warning("OpenAL: {} failed: {}", what, AlErrorName(error));
    return false;
}

std::vector<std::int16_t> ToPcm16(const AudioClip& clip) {
    if (!clip.HasSamples()) {
        // A clip made from a length alone sounds like silence for that long.
        const auto frames = std::max<long>(1, std::lround(clip.Length() * clip.SampleRate()));
        return std::vector<std::int16_t>(static_cast<std::size_t>(frames) *
                                         static_cast<std::size_t>(clip.Channels()));
    }
    std::vector<std::int16_t> pcm;
    pcm.reserve(clip.Samples().size());
    for (float s : clip.Samples())
        pcm.push_back(
            static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f)));
    return pcm;
}

}  // namespace

struct OpenALAudioBackend::Device {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    LPALCDEVICEPAUSESOFT pause = nullptr;
    LPALCDEVICERESUMESOFT resume = nullptr;

    ~Device() {
        if (context) {
            if (alcGetCurrentContext() == context) alcMakeContextCurrent(nullptr);
            alcDestroyContext(context);
        }
        if (device) alcCloseDevice(device);
    }
};

std::unique_ptr<OpenALAudioBackend> OpenALAudioBackend::Open(bool mayPauseDevice) {
    auto device = std::make_unique<Device>();
    device->device = alcOpenDevice(nullptr);
    if (!device->device) return nullptr;
    device->context = alcCreateContext(device->device, nullptr);
    if (!device->context || alcMakeContextCurrent(device->context) != ALC_TRUE) return nullptr;
    if (mayPauseDevice &&
        alcIsExtensionPresent(device->device, "ALC_SOFT_pause_device") == ALC_TRUE) {
        device->pause = reinterpret_cast<LPALCDEVICEPAUSESOFT>(
            alcGetProcAddress(device->device, "alcDevicePauseSOFT"));
        device->resume = reinterpret_cast<LPALCDEVICERESUMESOFT>(
            alcGetProcAddress(device->device, "alcDeviceResumeSOFT"));
    }
    // Unity-like falloff; flat voices stand at the listener, where it does not soften them.
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    alGetError();
    return std::unique_ptr<OpenALAudioBackend>(new OpenALAudioBackend(std::move(device)));
}

OpenALAudioBackend::OpenALAudioBackend(std::unique_ptr<Device> device)
    : device_(std::move(device)) {}

OpenALAudioBackend::~OpenALAudioBackend() {
    for (auto& [id, v] : voices_) {
        alSourceStop(v.source);
        alDeleteSources(1, &v.source);
    }
    if (!idleSources_.empty())
        alDeleteSources(static_cast<ALsizei>(idleSources_.size()), idleSources_.data());
    for (auto& [id, buffer] : buffers_)
        alDeleteBuffers(1, &buffer);
    AlOk("releasing sources and buffers");
}

std::string OpenALAudioBackend::DeviceName() const {
    // The full name ("Built-in Audio Analog Stereo"); the plain specifier of a default device
    // says only "OpenAL Soft".
    const ALCchar* name = nullptr;
    if (alcIsExtensionPresent(device_->device, "ALC_ENUMERATE_ALL_EXT") == ALC_TRUE)
        name = alcGetString(device_->device, ALC_ALL_DEVICES_SPECIFIER);
    if (!name) name = alcGetString(device_->device, ALC_DEVICE_SPECIFIER);
    return name ? name : "";
}

bool OpenALAudioBackend::PausesDevice() const {
    return device_->pause && device_->resume;
}

AudioClipId OpenALAudioBackend::LoadClip(const AudioClip& clip) {
    const AudioClipId id = nextClip_++;
    const std::vector<std::int16_t> pcm = ToPcm16(clip);
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    if (!AlOk("making a buffer")) return id;  // plays as nothing
    alBufferData(buffer, clip.Channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.data(),
                 static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)), clip.SampleRate());
    if (!AlOk("uploading a clip")) {
        Log::Warning("clip '{}' stays silent", clip.Name());
        alDeleteBuffers(1, &buffer);
        return id;
    }
    buffers_[id] = buffer;
    return id;
}

void OpenALAudioBackend::UnloadClip(AudioClipId clip) {
    auto it = buffers_.find(clip);
    if (it == buffers_.end()) return;
    // AL refuses to delete a buffer a source still holds, even a stopped one.
    for (auto& [id, v] : voices_) {
        if (v.clip == clip) Detach(v);
    }
    alDeleteBuffers(1, &it->second);
    AlOk("deleting a buffer");
    buffers_.erase(it);
}

VoiceId OpenALAudioBackend::CreateVoice() {
    ALuint source = 0;
    if (!idleSources_.empty()) {
        source = idleSources_.back();
        idleSources_.pop_back();
    } else {
        alGenSources(1, &source);
        // Running out of sources is expected under load: the sound is dropped, not reported.
        if (alGetError() != AL_NO_ERROR) return kNoVoice;
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
        alSourcef(source, AL_MAX_GAIN, kMaxGain);
        AlOk("setting up a source");
    }
    const VoiceId id = nextVoice_++;
    voices_[id] = Voice{source, 0, false};
    return id;
}

void OpenALAudioBackend::DestroyVoice(VoiceId voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    Detach(it->second);
    idleSources_.push_back(it->second.source);
    voices_.erase(it);
}

void OpenALAudioBackend::Play(VoiceId voice, AudioClipId clip, const VoiceParams& params) {
    Voice* v = FindVoice(voice);
    if (!v) return;
    Detach(*v);
    auto buffer = buffers_.find(clip);
    if (buffer == buffers_.end()) return;
    alSourcei(v->source, AL_BUFFER, static_cast<ALint>(buffer->second));
    v->clip = clip;
    v->paused = false;
    ApplyParams(*v, params);
    alSourcePlay(v->source);
    if (HoldsSourcesByHand()) {
        // New sounds start held while the listener is paused. A source cannot be paused before
        // it plays, and the mixer may have run in between: back to the start.
        alSourcePause(v->source);
        alSourcef(v->source, AL_SEC_OFFSET, 0.0f);
    }
    AlOk("starting a voice");
}

void OpenALAudioBackend::SetParams(VoiceId voice, const VoiceParams& params) {
    if (const Voice* v = FindVoice(voice)) {
        ApplyParams(*v, params);
        AlOk("changing a voice");
    }
}

void OpenALAudioBackend::SetPaused(VoiceId voice, bool paused) {
    Voice* v = FindVoice(voice);
    if (!v || v->clip == 0 || v->paused == paused) return;
    v->paused = paused;
    ALint state = AL_STOPPED;
    alGetSourcei(v->source, AL_SOURCE_STATE, &state);
    if (paused && state == AL_PLAYING) alSourcePause(v->source);
    // A voice let go during the listener's pause waits for the listener.
    if (!paused && state == AL_PAUSED && !HoldsSourcesByHand()) alSourcePlay(v->source);
    AlOk("pausing a voice");
}

bool OpenALAudioBackend::IsPlaying(VoiceId voice) const {
    const Voice* v = FindVoice(voice);
    if (!v || v->clip == 0) return false;
    ALint state = AL_STOPPED;
    alGetSourcei(v->source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING || state == AL_PAUSED;
}

double OpenALAudioBackend::PlaybackTime(VoiceId voice) const {
    if (!IsPlaying(voice)) return 0.0;
    ALfloat seconds = 0.0f;
    alGetSourcef(FindVoice(voice)->source, AL_SEC_OFFSET, &seconds);
    return seconds;
}

void OpenALAudioBackend::SetListenerGain(float gain) {
    alListenerf(AL_GAIN, std::clamp(gain, 0.0f, 1.0f));
    AlOk("setting the listener gain");
}

void OpenALAudioBackend::SetListenerPaused(bool paused) {
    if (paused == listenerPaused_) return;
    listenerPaused_ = paused;
    if (PausesDevice()) {
        if (paused) {
            device_->pause(device_->device);
        } else {
            device_->resume(device_->device);
        }
        return;
    }
    for (auto& [id, v] : voices_) {
        if (v.clip == 0 || v.paused) continue;
        ALint state = AL_STOPPED;
        alGetSourcei(v.source, AL_SOURCE_STATE, &state);
        if (paused && state == AL_PLAYING) alSourcePause(v.source);
        if (!paused && state == AL_PAUSED) alSourcePlay(v.source);
    }
    AlOk("pausing the listener");
}

void OpenALAudioBackend::SetListenerPose(const ListenerPose& pose) {
    alListener3f(AL_POSITION, pose.position.x, pose.position.y, -pose.position.z);
    const ALfloat orientation[6] = {pose.forward.x, pose.forward.y, -pose.forward.z,
                                    pose.up.x,      pose.up.y,      -pose.up.z};
    alListenerfv(AL_ORIENTATION, orientation);
    AlOk("moving the listener");
}

void OpenALAudioBackend::Update(double realDeltaTime) {
    // The device mixes on its own thread; there is nothing to advance here.
    (void)realDeltaTime;
}

OpenALAudioBackend::Voice* OpenALAudioBackend::FindVoice(VoiceId voice) {
    auto it = voices_.find(voice);
    return it == voices_.end() ? nullptr : &it->second;
}

const OpenALAudioBackend::Voice* OpenALAudioBackend::FindVoice(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? nullptr : &it->second;
}

void OpenALAudioBackend::ApplyParams(const Voice& voice, const VoiceParams& params) {
    alSourcef(voice.source, AL_GAIN, std::clamp(params.gain, 0.0f, kMaxGain));
    // AL takes no negative pitch; ours plays forwards at the magnitude. At 0 OpenAL Soft still
    // creeps forwards by a tiny step, which is as good as holding.
    alSourcef(voice.source, AL_PITCH, std::abs(params.pitch));
    alSourcei(voice.source, AL_LOOPING, params.loop ? AL_TRUE : AL_FALSE);
    if (params.spatial) {
        alSourcei(voice.source, AL_SOURCE_RELATIVE, AL_FALSE);
        alSource3f(voice.source, AL_POSITION, params.position.x, params.position.y,
                   -params.position.z);
        alSourcef(voice.source, AL_REFERENCE_DISTANCE, params.minDistance);
        alSourcef(voice.source, AL_MAX_DISTANCE, params.maxDistance);
        alSourcef(voice.source, AL_ROLLOFF_FACTOR, 1.0f);
    } else {
        alSourcei(voice.source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(voice.source, AL_POSITION, 0.0f, 0.0f, 0.0f);
        alSourcef(voice.source, AL_ROLLOFF_FACTOR, 0.0f);
    }
}

void OpenALAudioBackend::Detach(Voice& voice) {
    alSourceStop(voice.source);
    alSourcei(voice.source, AL_BUFFER, 0);
    voice.clip = 0;
    voice.paused = false;
}

}  // namespace engine
