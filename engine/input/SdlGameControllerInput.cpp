/*
 * Turns SDL's controller events into the virtual buttons and axes. Each event updates the raw
 * state of one Pad in pads_, found by its instance id, and Refresh then works out the buttons and
 * axes afresh from all pads and the current bindings. Because nothing is added up from one event
 * to the next, closing a pad or changing the bindings needs no more than another Refresh. Events
 * for a pad that is not in pads_ change nothing.
 */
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

// Sint16 reaches one step further down than up: -32768 / 32767 is just below -1, which the clamp
// cuts off.
float AxisUnit(Sint16 value) {
    return std::clamp(static_cast<float>(value) / 32767.0f, -1.0f, 1.0f);
}

// Radial, so a diagonal is not cut off sooner than a straight push.
Vector2 ApplyDeadZone(Vector2 stick) {
    // Corners can lie outside the unit circle: (1, 1) has length 1.41. The cap keeps the stretched
    // length from passing 1.
    const float length = std::min(1.0f, std::sqrt(stick.x * stick.x + stick.y * stick.y));
    if (length <= SdlGameControllerInput::kStickDeadZone) return Vector2(0.0f);
    // A length of 0.6 gives (0.6 - 0.2) / 0.8 = 0.5.
    const float stretched = (length - SdlGameControllerInput::kStickDeadZone) /
                            (1.0f - SdlGameControllerInput::kStickDeadZone);
    // Divides by the uncapped length, so the result is exactly `stretched` long: (1, 1) becomes
    // about (0.71, 0.71). The early return above rules out a division by zero.
    return stick * (stretched / std::sqrt(stick.x * stick.x + stick.y * stick.y));
}

}  // namespace

// What is known of one open controller. The handle is a plain pointer that copies of a Pad share,
// so it is closed by hand, in Close or in the destructor, and not when a Pad goes away.
struct SdlGameControllerInput::Pad {
    SDL_GameController* controller = nullptr;
    std::int32_t instanceId = -1;
    std::uint32_t buttons = 0;  // bit per SDL_GameControllerButton held
    Vector2 stick{0.0f};        // raw, SDL's y (down positive)
    Vector2 look{0.0f};         // the right stick, the same way
    bool triggerHeld = false;

    // Needs b below 32, the width of the mask.
    bool Holds(SDL_GameControllerButton b) const { return (buttons >> b) & 1u; }
};

SdlGameControllerInput::SdlGameControllerInput(SdlEventPump& pump)
    : sdlStarted_(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0),
      listener_(pump.AddListener([this](const SDL_Event& e) { OnEvent(e); })) {
    // The listener is already registered at this point, but Open refuses while sdlStarted_ is
    // false, so pads_ stays empty and later events find no pad.
    if (!sdlStarted_) {
        Log::Error("input: SDL's game controllers could not start ({}); no pad is read",
                   SDL_GetError());
        return;
    }
    // Pads plugged in before now may have had their "added" events read already.
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        Open(i);
}

// Controllers must be closed while the subsystem still runs. SDL counts its starts, so only a
// start that succeeded may be paired with a quit.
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
        // SDL may give no name, and a string must not be built from null. The empty entry keeps
        // the list as long as PadCount.
        const char* name = SDL_GameControllerName(p.controller);
        names.emplace_back(name ? name : "");
    }
    return names;
}

void SdlGameControllerInput::OnEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            // For an added pad `which` is a device index; for a removed one it is the instance id.
            Open(event.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            Close(event.cdevice.which);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            // The mask has 32 bits, and shifting by 32 or more would be undefined.
            if (Pad* p = FindPad(event.cbutton.which); p && event.cbutton.button < 32) {
                const std::uint32_t bit = 1u << event.cbutton.button;
                const bool down = event.type == SDL_CONTROLLERBUTTONDOWN;
                if (down) {
                    UsedDevice(InputDevice::Gamepad);
                    // A caught press leaves before its bit is set, so the button feeds nothing
                    // while it stays down. Its release then clears a bit that is already 0.
                    if (OfferToCapture(InputControl::PadButton(event.cbutton.button))) break;
                }
                p->buttons = down ? (p->buttons | bit) : (p->buttons & ~bit);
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
                        // The limit depends on the state before: pulls of 0.45, 0.55, 0.4 and 0.3
                        // in turn read up, held, held and up.
                        p->triggerHeld = wasHeld ? value > kTriggerUp : value > kTriggerDown;
                        if (p->triggerHeld && !wasHeld) UsedDevice(InputDevice::Gamepad);
                        break;
                    }
                    default:
                        // Other axes, such as the left trigger, feed nothing, so they skip both
                        // the device check and the Refresh.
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

// deviceIndex is only a place in SDL's current list and shifts as pads come and go, so the Pad
// keeps the instance id instead. No Refresh is needed: a new Pad starts with nothing held and its
// sticks centred.
void SdlGameControllerInput::Open(int deviceIndex) {
    if (!sdlStarted_ || !SDL_IsGameController(deviceIndex)) return;
    // A pad opened by the constructor can still have its added event waiting. SDL counts opens of
    // one controller, so a second one would need a second close.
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
    // The name belongs to the controller, so it is read and logged before the close.
    const char* name = SDL_GameControllerName(it->controller);
    Log::Info("input: game controller disconnected: {}", name ? name : "(unnamed)");
    SDL_GameControllerClose(it->controller);
    pads_.erase(it);
    // Runs after the erase, so what only this pad held is let go while anything another pad still
    // holds stays down.
    Refresh();
}

// The pointer leads into pads_, so it holds only until Open or Close next changes that vector.
SdlGameControllerInput::Pad* SdlGameControllerInput::FindPad(std::int32_t instanceId) {
    auto it = std::find_if(pads_.begin(), pads_.end(),
                           [&](const Pad& p) { return p.instanceId == instanceId; });
    return it == pads_.end() ? nullptr : &*it;
}

// Gathers the names of all held buttons and the widest deflections over the pads first, and
// reports them afterwards. Reporting pad by pad would let an idle pad release what another one
// holds.
void SdlGameControllerInput::Refresh() {
    const InputBindings& bindings = Bindings();
    const auto actions = InputBindings::Actions();
    // May list a name more than once; only whether it is there matters.
    std::vector<std::string_view> held;
    // In the game's sense: right and up positive.
    Vector2 move(0.0f);
    Vector2 look(0.0f);
    // Chosen separately for x and y by size, not sign: -0.8 beats 0.5. On a tie the earlier pad
    // stays.
    auto widest = [](Vector2& total, const Vector2& v) {
        if (std::abs(v.x) > std::abs(total.x)) total.x = v.x;
        if (std::abs(v.y) > std::abs(total.y)) total.y = v.y;
    };
    for (const Pad& p : pads_) {
        // Buttons bound to a direction (the d-pad) push it all the way, winning over the stick.
        Vector2 pushedMove(0.0f);
        Vector2 pushedLook(0.0f);
        // An action counts once however many of its slots are down. Opposite directions add up to
        // 0, which below reads as no push.
        for (int a = 0; a < static_cast<int>(actions.size()); ++a) {
            const InputAction& action = actions[static_cast<std::size_t>(a)];
            bool down = false;
            for (int i = 0; i < InputBindings::kPadSlots; ++i) {
                const InputControl b = bindings.Get({a, InputControl::Kind::PadButton, i});
                down =
                    down || (!b.IsNone() && p.Holds(static_cast<SDL_GameControllerButton>(b.code)));
            }
            if (!down) continue;
            if (!action.alsoHolds.empty()) held.push_back(action.alsoHolds);
            // A direction of 0 marks an action that feeds a button; otherwise `feeds` names an
            // axis.
            if (action.axisDirection == 0.0f) {
                held.push_back(action.feeds);
            } else if (action.feeds == InputNames::Horizontal) {
                pushedMove.x += action.axisDirection;
            } else if (action.feeds == InputNames::Vertical) {
                pushedMove.y += action.axisDirection;
            } else if (action.feeds == InputNames::LookHorizontal) {
                pushedLook.x += action.axisDirection;
            } else if (action.feeds == InputNames::LookVertical) {
                pushedLook.y += action.axisDirection;
            }
        }
        // The trigger is tied to this button here and not through the bindings.
        if (p.triggerHeld) held.push_back(InputNames::Flying);
        const Vector2 stick = ApplyDeadZone(p.stick);
        const Vector2 rightStick = ApplyDeadZone(p.look);
        // SDL's y grows downwards, hence the minus signs.
        Vector2 m(stick.x, -stick.y);
        Vector2 l(rightStick.x, -rightStick.y);
        // A push replaces the stick on its own axis only. Two actions pushing the same way add up
        // to 2 and are cut to 1; left and right together give 0 and leave the stick's value.
        if (pushedMove.x != 0.0f) m.x = std::clamp(pushedMove.x, -1.0f, 1.0f);
        if (pushedMove.y != 0.0f) m.y = std::clamp(pushedMove.y, -1.0f, 1.0f);
        if (pushedLook.x != 0.0f) l.x = std::clamp(pushedLook.x, -1.0f, 1.0f);
        if (pushedLook.y != 0.0f) l.y = std::clamp(pushedLook.y, -1.0f, 1.0f);
        widest(move, m);
        widest(look, l);
    }
    // Walks every action, not just `held`, so that buttons no longer held get their Release. A
    // name in `held` that no action carries is therefore not pressed.
    for (const InputAction& action : actions) {
        for (std::string_view button : {action.feeds, action.alsoHolds}) {
            // The name fed by a direction is an axis and is set below; its alsoHolds is still a
            // button.
            if (button.empty() || (action.axisDirection != 0.0f && button == action.feeds))
                continue;
            if (std::find(held.begin(), held.end(), button) != held.end()) {
                Press(button);
            } else {
                Release(button);
            }
        }
    }
    // Written even when 0, so an axis returns to rest once its stick is centred or the last pad is
    // gone.
    SetAxis(InputNames::Horizontal, move.x);
    SetAxis(InputNames::Vertical, move.y);
    SetAxis(InputNames::LookHorizontal, look.x);
    SetAxis(InputNames::LookVertical, look.y);
}

}  // namespace engine
