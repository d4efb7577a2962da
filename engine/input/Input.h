#pragma once

#include <string_view>

#include "engine/input/InputDevice.h"

namespace engine {

// The virtual button and axis names every game build defines.
namespace InputNames {
inline constexpr std::string_view Fire1 = "Fire1";  // attack
inline constexpr std::string_view Jump = "Jump";
inline constexpr std::string_view Flying = "Flying";  // jetpack thrust
inline constexpr std::string_view Cancel = "Cancel";  // Esc, the phone's back button
inline constexpr std::string_view Pause = "Pause";    // a pad's Start (Esc is "Cancel")
inline constexpr std::string_view Submit = "Submit";  // Enter, a pad's A: confirms
inline constexpr std::string_view Map = "Map";        // opens and closes the city map
inline constexpr std::string_view Speed = "Speed";    // the mission's fast-forward
// Steps of the interface's focus: what is bound to moving (the arrow keys, W A S D and a pad's
// d-pad by default), as buttons, so a tap shorter than a frame still moves the focus once; a
// stick moves it through the axes.
inline constexpr std::string_view NavigateUp = "NavigateUp";
inline constexpr std::string_view NavigateDown = "NavigateDown";
inline constexpr std::string_view NavigateLeft = "NavigateLeft";
inline constexpr std::string_view NavigateRight = "NavigateRight";
inline constexpr std::string_view Horizontal = "Horizontal";
inline constexpr std::string_view Vertical = "Vertical";
// Turning the camera. A stick's push (or Q and E) as a rate, -1..1, right and up positive ...
inline constexpr std::string_view LookHorizontal = "LookHorizontal";
inline constexpr std::string_view LookVertical = "LookVertical";
// ... and the mouse dragged with its right button: this frame's movement in hundreds of pixels
// (-1..1), right and up positive.
inline constexpr std::string_view MouseX = "MouseX";
inline constexpr std::string_view MouseY = "MouseY";
// Puts the camera back behind the hero.
inline constexpr std::string_view Recenter = "Recenter";
}  // namespace InputNames

// Virtual buttons and axes by name, as the running engine's InputSystem sampled them at the
// start of this frame (see InputSystem for the latching rules). Without an InputSystem nothing
// is ever pressed and every axis reads 0.
class Input {
public:
    // Held this frame.
    static bool GetButton(std::string_view name);
    // Went down / up: since the previous frame, or inside FixedUpdate since the previous
    // physics step.
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);
    // -1..1; key input is smoothed.
    static float GetAxis(std::string_view name);
    // -1..1, unsmoothed.
    static float GetAxisRaw(std::string_view name);
    // The kind of device the player used last (InputSystem::DeviceInUse); keyboard and mouse
    // without an InputSystem.
    static InputDevice DeviceInUse();
};

}  // namespace engine
