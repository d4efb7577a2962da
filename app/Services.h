#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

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

// The engine's systems. They are made here and nowhere else, all before the first scene, in
// the order below, which is also the order they run in at each point of a frame
// (engine/core/System.h):
//   Events      SDL's event queue, read first so a frame's input is that frame's events
//               (none when no device is read)
//   Input       keys, pointers and pads, sampled from the events
//   Physics     the fixed-step simulation
//   Navigation  agents move over the navigation mesh after Update
//   Audio       sound follows the listener at the frame's start
//   Adverts     the advertising SDK: loads time out and cards count down on real time
//   Ui          shortcuts and focus after input and adverts; the layout pass
//   Tweens      after Update and the routines
//   HostPage    messages from a web page, tried again after Update (after the tweens)
//   Render      last, and only for a run that draws (a window, or offscreen pictures)
// A system missing when something needs it is the program's fault and is reported
// (Engine::RequireSystem); nothing makes one on first use.
enum class Service : std::uint8_t {
    Events,
    Input,
    Physics,
    Navigation,
    Audio,
    Adverts,
    Ui,
    Tweens,
    HostPage,
    Render,
};

struct ServiceOptions {
    DeviceUse devices = DeviceUse::None;
    // A renderer (without its backend: OpenGameWindow gives it the window's).
    bool drawn = false;
    // The on-screen advertising SDK as the game runs it: loads fail now and then, as a real
    // network's do, drawn from `advertSeed` (GameAdSdkSettings). Off, every load fills.
    bool flakyAdverts = false;
    std::uint32_t advertSeed = 0;
};

// The systems a run with `options` has, in the order above.
std::vector<Service> ServicesFor(const ServiceOptions& options);
// What `engine` holds, in its order; a system none of the services is left out.
std::vector<Service> ServicesOf(const engine::Engine& engine);
std::string_view ServiceName(Service service);

// Makes ServicesFor(options) in `engine`, which has none yet. Every run of the game (played,
// headless, screenshot, the browser's, the bot's), the whole-game tests, the engine test
// fixture and the benches make theirs here. Returns the event pump, or nullptr when
// `options.devices` is None.
engine::SdlEventPump* AddServices(engine::Engine& engine, const ServiceOptions& options);

}  // namespace vantry
