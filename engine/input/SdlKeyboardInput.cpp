/*
 * Keeps the set of keys that are down and derives buttons and axes from it through the bindings.
 * OnKey changes the set and Feed then goes through all actions again, so a change of bindings only
 * needs Feed to run on the same set.
 */
#include "engine/input/SdlKeyboardInput.h"

#include <SDL.h>

#include <algorithm>
#include <map>
#include <string_view>

#include "engine/input/InputBindings.h"

namespace engine {

SdlKeyboardInput::SdlKeyboardInput(SdlEventPump& pump)
    : listener_(pump.AddListener([this](const SDL_Event& e) { OnEvent(e); })) {}

void SdlKeyboardInput::OnEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Dropped before the capture is offered anything, so a key held since before a capture
            // began cannot be caught by its repeats.
            if (event.key.repeat != 0) break;
            if (event.type == SDL_KEYDOWN) UsedDevice(InputDevice::KeyboardMouse);
            OnKey(event.key.keysym.scancode, event.type == SDL_KEYDOWN);
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // The set must be emptied too, or the next Feed would press these keys' buttons
                // again.
                heldKeys_.clear();
                ReleaseAll();
            }
            break;
        default:
            break;
    }
}

namespace {
bool IsEnter(int scancode) {
    return scancode == SDL_SCANCODE_RETURN || scancode == SDL_SCANCODE_KP_ENTER ||
           scancode == SDL_SCANCODE_RETURN2;
}
}  // namespace

bool SdlKeyboardInput::IsHeld(int scancode) const {
    // Any Enter is Enter.
    if (scancode == SDL_SCANCODE_RETURN)
        return std::any_of(heldKeys_.begin(), heldKeys_.end(), IsEnter);
    return heldKeys_.count(scancode) > 0;
}

void SdlKeyboardInput::OnKey(int scancode, bool down) {
    if (down) {
        // Each Enter key is offered as the main one, the code for which IsHeld accepts any of
        // them.
        const int bound = IsEnter(scancode) ? SDL_SCANCODE_RETURN : scancode;
        if (OfferToCapture(InputControl::Key(bound))) return;
        // Stores the real key, not the folded one: with two Enters down, letting go of one leaves
        // Enter held.
        heldKeys_.insert(scancode);
    } else {
        heldKeys_.erase(scancode);
    }
    Feed();
}

void SdlKeyboardInput::Feed() {
    const InputBindings& bindings = Bindings();
    const auto actions = InputBindings::Actions();
    std::map<std::string_view, float> axes;
    for (int a = 0; a < static_cast<int>(actions.size()); ++a) {
        const InputAction& action = actions[static_cast<std::size_t>(a)];
        bool held = false;
        for (int i = 0; i < InputBindings::kKeySlots; ++i) {
            const InputControl key = bindings.Get({a, InputControl::Kind::Key, i});
            held = held || (!key.IsNone() && IsHeld(key.code));
        }
        for (std::string_view button : {action.feeds, action.alsoHolds}) {
            if (button.empty()) continue;
            if (action.axisDirection != 0.0f && button == action.feeds) {
                // Adding 0 still creates the entry, so an axis whose keys are all up is set back
                // to 0. Opposite directions cancel: 1 + -1 = 0.
                axes[action.feeds] += held ? action.axisDirection : 0.0f;
            } else if (held) {
                Press(button);
            } else {
                Release(button);
            }
        }
    }
    for (const auto& [axis, value] : axes)
        SetAxis(axis, std::clamp(value, -1.0f, 1.0f), AxisResponse::Smoothed);
}

}  // namespace engine
