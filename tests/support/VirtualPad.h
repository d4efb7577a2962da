#pragma once

#include <SDL.h>

namespace vantry::test {

// A game controller plugged in through SDL's virtual joysticks: SDL maps it like a real pad, so
// it comes through the same controller events. SDL's joystick subsystem must be running (the
// event pump starts it).
class VirtualPad {
public:
    VirtualPad() {
        SDL_VirtualJoystickDesc desc;
        SDL_zero(desc);
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "Test pad";
        const int index = SDL_JoystickAttachVirtualEx(&desc);
        if (index < 0) return;
        joystick_ = SDL_JoystickOpen(index);
        if (!joystick_) return;
        instance_ = SDL_JoystickInstanceID(joystick_);
        SetTrigger(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0.0f);
        SetTrigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.0f);
    }
    ~VirtualPad() { Unplug(); }
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    bool Ok() const { return joystick_ != nullptr; }
    void SetButton(SDL_GameControllerButton b, bool down) {
        SDL_JoystickSetVirtualButton(joystick_, b, down ? 1 : 0);
    }
    // -1..1, SDL's y down positive.
    void SetAxis(SDL_GameControllerAxis a, float value) {
        SDL_JoystickSetVirtualAxis(joystick_, a, static_cast<Sint16>(value * 32767.0f));
    }
    // 0..1. The mapping stretches the joystick axis's whole range over the trigger's travel.
    void SetTrigger(SDL_GameControllerAxis a, float value) {
        SDL_JoystickSetVirtualAxis(joystick_, a, static_cast<Sint16>(-32768.0f + value * 65535.0f));
    }
    void Unplug() {
        if (!joystick_) return;
        SDL_JoystickClose(joystick_);
        joystick_ = nullptr;
        for (int i = 0; i < SDL_NumJoysticks(); ++i) {
            if (SDL_JoystickGetDeviceInstanceID(i) == instance_) SDL_JoystickDetachVirtual(i);
        }
    }

private:
    SDL_Joystick* joystick_ = nullptr;
    SDL_JoystickID instance_ = -1;
};

}  // namespace vantry::test
