#pragma once

namespace engine {
class Engine;
class SdlEventPump;
}  // namespace engine

namespace vantry {

// Which outside devices a run touches.
enum class DeviceUse {
    // Nothing: input from scripts only, silent sound that keeps its time, nothing drawn.
    None,
    // Keyboard, mouse, touch and pads through SDL's events, sound through OpenAL.
    All,
    // SDL's events as in All, with the silent sound of None and nothing drawn: the whole-game
    // tests, which feed SDL's queue.
    InputOnly,
};

// Adds the engine's services in the order they run each frame: SDL's events first (so input
// samples a frame's events after they arrived), input, physics, navigation and sound. The
// renderer comes with a window (OpenGameWindow), last: a run without one builds no draw queues.
// Returns the event pump, or nullptr when `devices` is None.
engine::SdlEventPump* AddServices(engine::Engine& engine, DeviceUse devices);

}  // namespace vantry
