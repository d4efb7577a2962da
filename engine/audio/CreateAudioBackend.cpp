#include "engine/audio/CreateAudioBackend.h"

#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/OpenALAudioBackend.h"
#include "engine/platform/Log.h"

namespace engine {

std::unique_ptr<AudioBackend> CreateAudioBackend(bool headless) {
    if (headless) return std::make_unique<NullAudioBackend>();
    if (auto openal = OpenALAudioBackend::Open()) {
        Log::Info("sound: OpenAL device '{}'", openal->DeviceName());
        return openal;
    }
    Log::Warning("sound: no audio device could be opened; the game runs silent");
    return std::make_unique<NullAudioBackend>();
}

}  // namespace engine
