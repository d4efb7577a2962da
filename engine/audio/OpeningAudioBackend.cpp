/*
 * Bridges the time until a future delivers the device. Calls that load, play or ask about a voice
 * go through Device, which blocks; the setters here and Update go through Opened, which only
 * polls. Either may reach Take, which moves the result into device_.
 */
#include "engine/audio/OpeningAudioBackend.h"

#include <chrono>
#include <utility>

#include "engine/audio/NullAudioBackend.h"

namespace engine {

OpeningAudioBackend::OpeningAudioBackend(std::future<std::unique_ptr<AudioBackend>> device)
    : opening_(std::move(device)) {}

void OpeningAudioBackend::Take() const {
    device_ = opening_.get();
    if (!device_) device_ = std::make_unique<NullAudioBackend>();
    // What the listener was set to meanwhile.
    device_->SetListenerGain(gain_);
    device_->SetListenerPaused(paused_);
    device_->SetListenerPose(pose_);
}

AudioBackend& OpeningAudioBackend::Device() const {
    if (!device_) Take();
    return *device_;
}

AudioBackend* OpeningAudioBackend::Opened() const {
    if (!device_ && opening_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) Take();
    return device_.get();
}

void OpeningAudioBackend::SetListenerGain(float gain) {
    // Stored before Opened, which may run Take and hand over gain_.
    gain_ = gain;
    if (AudioBackend* device = Opened()) device->SetListenerGain(gain);
}

void OpeningAudioBackend::SetListenerPaused(bool paused) {
    paused_ = paused;
    if (AudioBackend* device = Opened()) device->SetListenerPaused(paused);
}

void OpeningAudioBackend::SetListenerPose(const ListenerPose& pose) {
    pose_ = pose;
    if (AudioBackend* device = Opened()) device->SetListenerPose(pose);
}

void OpeningAudioBackend::Update(double realDeltaTime) {
    if (AudioBackend* device = Opened()) device->Update(realDeltaTime);
}

}  // namespace engine
