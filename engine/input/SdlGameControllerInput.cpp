#include "engine/input/SdlGameControllerInput.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/input/Input.h"
#include "engine/input/InputBindings.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {

float AxisUnit(Sint16 value) {
    return std::clamp(static_cast<float>(value) / 32767.0f, -1.0f, 1.0f);
}

// Radial, so a diagonal is not cut off sooner than a straight push.
Vector2 ApplyDeadZone(Vector2 stick) {
    const float length = std::min(1.0f, std::sqrt(stick.x * stick.x + stick.y * stick.y));
    if (length <= SdlGameControllerInput::kStickDeadZone) return Vector2(0.0f);
    const float stretched = (length - SdlGameControllerInput::kStickDeadZone) /
                            (1.0f - SdlGameControllerInput::kStickDeadZone);
    return stick * (stretched / std::sqrt(stick.x * stick.x + stick.y * stick.y));
}

}  // namespace

struct SdlGameControllerInput::Pad {
    SDL_GameController* controller = nullptr;
    std::int32_t instanceId = -1;
    std::uint32_t buttons = 0;  // bit per SDL_GameControllerButton held
    Vector2 stick{0.0f};        // raw, SDL's y (down positive)
    Vector2 look{0.0f};         // the right stick, the same way
    bool triggerHeld = false;

    bool Holds(SDL_GameControllerButton b) const { return (buttons >> b) & 1u; }
};

SdlGameControllerInput::SdlGameControllerInput(SdlEventPump& pump)
    : sdlStarted_(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0),
      listener_(pump.AddListener([this](const SDL_Event& e) { OnEvent(e); })) {
    if (!sdlStarted_) {
        Log::Error("input: SDL's game controllers could not start ({}); no pad is read",
                   SDL_GetError());
        return;
    }
    // Pads plugged in before now may have had their "added" events read already.
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        Open(i);
}

SdlGameControllerInput::~SdlGameControllerInput() {
    for (Pad& p : pads_)
        SDL_GameControllerClose(p.controller);
    if (sdlStarted_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

int SdlGameControllerInput::PadCount() const {
    return static_cast<int>(pads_.size());
}

std::vector<std::string> SdlGameControllerInput::PadNames() const {
    std::vector<std::string> names;
    for (const Pad& p : pads_) {
        const char* name = SDL_GameControllerName(p.controller);
        names.emplace_back(name ? name : "");
    }
    return names;
}

void SdlGameControllerInput::OnEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            Open(event.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            Close(event.cdevice.which);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (Pad* p = FindPad(event.cbutton.which); p && event.cbutton.button < 32) {
                const std::uint32_t bit = 1u << event.cbutton.button;
                const bool down = event.type == SDL_CONTROLLERBUTTONDOWN;
                p->buttons = down ? (p->buttons | bit) : (p->buttons & ~bit);
                if (down) UsedDevice(InputDevice::Gamepad);
                Refresh();
            }
            break;
        case SDL_CONTROLLERAXISMOTION:
            if (Pad* p = FindPad(event.caxis.which)) {
                const float value = AxisUnit(event.caxis.value);
                switch (event.caxis.axis) {
                    case SDL_CONTROLLER_AXIS_LEFTX:
                        p->stick.x = value;
                        break;
                    case SDL_CONTROLLER_AXIS_LEFTY:
                        p->stick.y = value;
                        break;
                    case SDL_CONTROLLER_AXIS_RIGHTX:
                        p->look.x = value;
                        break;
                    case SDL_CONTROLLER_AXIS_RIGHTY:
                        p->look.y = value;
                        break;
                    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: {
                        const bool wasHeld = p->triggerHeld;
                        p->triggerHeld = wasHeld ? value > kTriggerUp : value > kTriggerDown;
                        if (p->triggerHeld && !wasHeld) UsedDevice(InputDevice::Gamepad);
                        break;
                    }
                    default:
                        return;
                }
                // A stick resting inside its dead zone is not the player using the pad.
                if (ApplyDeadZone(p->stick) != Vector2(0.0f) ||
                    ApplyDeadZone(p->look) != Vector2(0.0f))
                    UsedDevice(InputDevice::Gamepad);
                Refresh();
            }
            break;
        default:
            break;
    }
}

void SdlGameControllerInput::Open(int deviceIndex) {
    if (!sdlStarted_ || !SDL_IsGameController(deviceIndex)) return;
    if (FindPad(SDL_JoystickGetDeviceInstanceID(deviceIndex))) return;
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        Log::Warning("input: game controller {} could not be opened: {}", deviceIndex,
                     SDL_GetError());
        return;
    }
    Pad pad;
    pad.controller = controller;
    pad.instanceId = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    pads_.push_back(pad);
    const char* name = SDL_GameControllerName(controller);
    Log::Info("input: game controller connected: {}", name ? name : "(unnamed)");
}

void SdlGameControllerInput::Close(std::int32_t instanceId) {
    auto it = std::find_if(pads_.begin(), pads_.end(),
                           [&](const Pad& p) { return p.instanceId == instanceId; });
    if (it == pads_.end()) return;
    const char* name = SDL_GameControllerName(it->controller);
    Log::Info("input: game controller disconnected: {}", name ? name : "(unnamed)");
    SDL_GameControllerClose(it->controller);
    pads_.erase(it);
    Refresh();
}

SdlGameControllerInput::Pad* SdlGameControllerInput::FindPad(std::int32_t instanceId) {
    auto it = std::find_if(pads_.begin(), pads_.end(),
                           [&](const Pad& p) { return p.instanceId == instanceId; });
    return it == pads_.end() ? nullptr : &*it;
}

void SdlGameControllerInput::Refresh() {
    std::vector<std::string_view> held;
    Vector2 stick(0.0f);
    Vector2 look(0.0f);
    for (const Pad& p : pads_) {
        for (const PadBinding& b : PadBindings()) {
            if (p.Holds(static_cast<SDL_GameControllerButton>(b.padButton)))
                held.push_back(b.button);
        }
        if (p.triggerHeld) held.push_back(InputNames::Flying);
        Vector2 s = ApplyDeadZone(p.stick);
        // The d-pad steers as the stick pushed all the way, in SDL's y.
        const float padX = (p.Holds(SDL_CONTROLLER_BUTTON_DPAD_RIGHT) ? 1.0f : 0.0f) -
                           (p.Holds(SDL_CONTROLLER_BUTTON_DPAD_LEFT) ? 1.0f : 0.0f);
        const float padY = (p.Holds(SDL_CONTROLLER_BUTTON_DPAD_DOWN) ? 1.0f : 0.0f) -
                           (p.Holds(SDL_CONTROLLER_BUTTON_DPAD_UP) ? 1.0f : 0.0f);
        if (padX != 0.0f) s.x = padX;
        if (padY != 0.0f) s.y = padY;
        if (std::abs(s.x) > std::abs(stick.x)) stick.x = s.x;
        if (std::abs(s.y) > std::abs(stick.y)) stick.y = s.y;
        const Vector2 l = ApplyDeadZone(p.look);
        if (std::abs(l.x) > std::abs(look.x)) look.x = l.x;
        if (std::abs(l.y) > std::abs(look.y)) look.y = l.y;
    }
    for (const PadBinding& b : PadBindings()) {
        if (std::find(held.begin(), held.end(), b.button) != held.end()) {
            Press(b.button);
        } else {
            Release(b.button);
        }
    }
    SetAxis(InputNames::Horizontal, stick.x);
    SetAxis(InputNames::Vertical, -stick.y);
    SetAxis(InputNames::LookHorizontal, look.x);
    SetAxis(InputNames::LookVertical, -look.y);
}

}  // namespace engine
