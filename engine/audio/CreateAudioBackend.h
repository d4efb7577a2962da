#pragma once

#include <memory>

#include "engine/audio/AudioBackend.h"

namespace engine {

// The backend a run plays through. Headless runs are always silent (NullAudioBackend, no device
// touched). Otherwise OpenAL on the default device; when no device can be opened (no sound card,
// no sound server) the game runs silent on the null backend and says so in one log line.
std::unique_ptr<AudioBackend> CreateAudioBackend(bool headless);

// The same backend, its device opened by CreateAudioBackend on a thread of its own while the
// game goes on starting (OpeningAudioBackend; at once in the browser build, which has no
// threads).
std::unique_ptr<AudioBackend> CreateAudioBackendAhead(bool headless);

}  // namespace engine
