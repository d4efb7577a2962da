#include "Services.h"

#include "engine/audio/AudioSystem.h"
#include "engine/audio/CreateAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/input/SdlGameControllerInput.h"
#include "engine/input/SdlKeyboardInput.h"
#include "engine/input/SdlPointerInput.h"
#include "engine/nav/NavSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/platform/SdlEventPump.h"

namespace vantry {

engine::SdlEventPump* AddServices(engine::Engine& engine, DeviceUse devices) {
    const bool useEvents = devices != DeviceUse::None;
    engine::SdlEventPump* pump = useEvents ? &engine.AddSystem<engine::SdlEventPump>() : nullptr;
    auto& input = engine.AddSystem<engine::InputSystem>();
    if (pump) {
        input.AddSource<engine::SdlKeyboardInput>(*pump);
        input.AddSource<engine::SdlPointerInput>(*pump);
        input.AddSource<engine::SdlGameControllerInput>(*pump);
    }
    engine.AddSystem<engine::PhysicsSystem>();
    engine.AddSystem<engine::NavSystem>();
    engine.AddSystem<engine::AudioSystem>(
        engine::CreateAudioBackendAhead(devices != DeviceUse::All));
    return pump;
}

}  // namespace vantry
