/*
 * Decides which engine systems a run gets and creates them in one fixed order. ServicesFor filters
 * kOrder by the options, and AddServices walks that result, so the list and the systems made
 * agree. ServicesOf goes the other way and reads the services back from an engine by the type of
 * each system. A new service needs an entry in kOrder as well as its cases in the switches, since
 * a service absent from kOrder is neither made nor recognised.
 */
#include "Services.h"

#include <array>
#include <stdexcept>

#include "engine/ads/AdSdk.h"
#include "engine/ads/HostPage.h"
#include "engine/ads/OnScreenAdSdk.h"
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
#include "engine/render/RenderSystem.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiSystem.h"

namespace vantry {
namespace {

// The one written order (see Services.h).
constexpr std::array kOrder{
    Service::Events,  Service::Input, Service::Physics, Service::Navigation, Service::Audio,
    Service::Adverts, Service::Ui,    Service::Tweens,  Service::HostPage,   Service::Render,
};

// Tests with dynamic_cast, so a class derived from the named one matches too. Adverts is asked for
// as AdSdk, for example, while AddServices makes an OnScreenAdSdk.
bool Is(const engine::System& system, Service service) {
    switch (service) {
        case Service::Events:
            return dynamic_cast<const engine::SdlEventPump*>(&system) != nullptr;
        case Service::Input:
            return dynamic_cast<const engine::InputSystem*>(&system) != nullptr;
        case Service::Physics:
            return dynamic_cast<const engine::PhysicsSystem*>(&system) != nullptr;
        case Service::Navigation:
            return dynamic_cast<const engine::NavSystem*>(&system) != nullptr;
        case Service::Audio:
            return dynamic_cast<const engine::AudioSystem*>(&system) != nullptr;
        case Service::Adverts:
            return dynamic_cast<const engine::AdSdk*>(&system) != nullptr;
        case Service::Ui:
            return dynamic_cast<const engine::UiSystem*>(&system) != nullptr;
        case Service::Tweens:
            return dynamic_cast<const engine::TweenSystem*>(&system) != nullptr;
        case Service::HostPage:
            return dynamic_cast<const engine::HostPageMailbox*>(&system) != nullptr;
        case Service::Render:
            return dynamic_cast<const engine::RenderSystem*>(&system) != nullptr;
    }
    // Reached only for a value outside the enumerators. With no default case, a compiler that
    // warns about switches can point out an enumerator left unhandled.
    return false;
}

}  // namespace

// Two of the ten services depend on the options. Default options drop both Events and Render and
// give eight; InputOnly without drawing gives nine, and All with drawing gives ten.
std::vector<Service> ServicesFor(const ServiceOptions& options) {
    std::vector<Service> services;
    for (const Service s : kOrder) {
        if (s == Service::Events && options.devices == DeviceUse::None) continue;
        if (s == Service::Render && !options.drawn) continue;
        services.push_back(s);
    }
    return services;
}

// The outer loop follows the engine's systems, so the result shows their real order and not that
// of kOrder. A system that matches no service adds nothing.
std::vector<Service> ServicesOf(const engine::Engine& engine) {
    std::vector<Service> held;
    for (const auto& system : engine.Systems()) {
        for (const Service s : kOrder) {
            if (Is(*system, s)) {
                held.push_back(s);
                // Stops at the first match, so one system is counted as one service.
                break;
            }
        }
    }
    return held;
}

std::string_view ServiceName(Service service) {
    switch (service) {
        case Service::Events:
            return "events";
        case Service::Input:
            return "input";
        case Service::Physics:
            return "physics";
        case Service::Navigation:
            return "navigation";
        case Service::Audio:
            return "audio";
        case Service::Adverts:
            return "adverts";
        case Service::Ui:
            return "ui";
        case Service::Tweens:
            return "tweens";
        case Service::HostPage:
            return "host page";
        case Service::Render:
            return "render";
    }
    // A fallback for a value outside the enumerators, so that the function returns a printable
    // name in every case.
    return "?";
}

engine::SdlEventPump* AddServices(engine::Engine& engine, const ServiceOptions& options) {
    // Systems added to an engine that already holds some would land after them and break the fixed
    // order, so this throws before anything is made.
    if (!engine.Systems().empty())
        throw std::logic_error("AddServices: the engine already has systems");
    engine::SdlEventPump* pump = nullptr;
    engine::InputSystem* input = nullptr;
    // The pump and the input system are remembered as they are made, because the device sources
    // that join them are added after the loop.
    for (const Service s : ServicesFor(options)) {
        switch (s) {
            case Service::Events:
                pump = &engine.AddSystem<engine::SdlEventPump>();
                break;
            case Service::Input:
                input = &engine.AddSystem<engine::InputSystem>();
                break;
            case Service::Physics:
                engine.AddSystem<engine::PhysicsSystem>();
                break;
            case Service::Navigation:
                engine.AddSystem<engine::NavSystem>();
                break;
            case Service::Audio:
                // True for both None and InputOnly, the two modes described as having silent
                // sound.
                engine.AddSystem<engine::AudioSystem>(
                    engine::CreateAudioBackendAhead(options.devices != DeviceUse::All));
                break;
            case Service::Adverts:
                // advertSeed counts only with flakyAdverts; otherwise the default settings are
                // used and the seed is ignored.
                engine.AddSystem<engine::OnScreenAdSdk>(
                    options.flakyAdverts ? engine::GameAdSdkSettings(options.advertSeed)
                                         : engine::OnScreenAdSdkSettings{});
                break;
            case Service::Ui:
                engine.AddSystem<engine::UiSystem>();
                break;
            case Service::Tweens:
                engine.AddSystem<engine::TweenSystem>();
                break;
            case Service::HostPage:
                engine.AddSystem<engine::HostPageMailbox>();
                break;
            case Service::Render:
                engine.AddSystem<engine::RenderSystem>();
                break;
        }
    }
    // Input is in every list ServicesFor gives, so the pump decides: a run with devices None gets
    // no keyboard, pointer or controller source here.
    if (pump && input) {
        input->AddSource<engine::SdlKeyboardInput>(*pump);
        input->AddSource<engine::SdlPointerInput>(*pump);
        input->AddSource<engine::SdlGameControllerInput>(*pump);
    }
    // The pump was made inside the engine, so the caller borrows this pointer and must not delete
    // it.
    return pump;
}

}  // namespace vantry
