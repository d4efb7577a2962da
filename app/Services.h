#pragma once

namespace engine {
class Engine;
class SdlEventPump;
}  // namespace engine

namespace vantry {

// Which outside devices a run touches.
enum class DeviceUse {
    // Nothing: input from scripts only, silent sound that keeps its time, the null renderer.
    None,
    // Keyboard, mouse, touch and pads through SDL's events, sound through OpenAL.
    All,
    // SDL's events as in All, with the silent sound and the null renderer of None: the
    // whole-game tests, which feed SDL's queue.
    InputOnly,
};

// Adds the engine's services in the order they run each frame: SDL's events first (so input
// samples a frame's events after they arrived), input, physics, navigation, sound, and the
// renderer (the null backend until AddWindowRenderer gives it a window). Returns the event pump,
// or nullptr when `devices` is None.
engine::SdlEventPump* AddServices(engine::Engine& engine, DeviceUse devices);

}  // namespace vantry
