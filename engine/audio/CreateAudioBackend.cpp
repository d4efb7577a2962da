/*
 * Chooses the backend for a run: the null one when headless, otherwise OpenAL with the null one as
 * fallback. Both entry points share OpenDevice, so they differ only in when and on which thread
 * the device opens.
 */
#include "engine/audio/CreateAudioBackend.h"

#include <future>

#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/OpenALAudioBackend.h"
#include "engine/audio/OpeningAudioBackend.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {

std::unique_ptr<AudioBackend> OpenDevice() {
    if (auto openal = OpenALAudioBackend::Open()) {
        Log::Info("sound: OpenAL device '{}'", openal->DeviceName());
        return openal;
    }
    Log::Warning("sound: no audio device could be opened; the game runs silent");
    return std::make_unique<NullAudioBackend>();
}

}  // namespace

std::unique_ptr<AudioBackend> CreateAudioBackend(bool headless) {
    if (headless) return std::make_unique<NullAudioBackend>();
    return OpenDevice();
}

std::unique_ptr<AudioBackend> CreateAudioBackendAhead(bool headless) {
    if (headless) return std::make_unique<NullAudioBackend>();
#ifdef __EMSCRIPTEN__
    // No threads in the browser build.
    return OpenDevice();
#else
    // The explicit async policy starts the opening right away on another thread; a deferred one
    // would wait until the result is asked for.
    return std::make_unique<OpeningAudioBackend>(std::async(std::launch::async, OpenDevice));
#endif
}

}  // namespace engine
