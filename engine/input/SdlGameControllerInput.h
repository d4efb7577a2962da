#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/input/InputSource.h"
#include "engine/platform/SdlEventPump.h"

namespace engine {

// Every game controller SDL knows (by its controller mapping, so the layout is the same on any
// pad): the left stick feeds "Horizontal" (right positive) and "Vertical" (up positive) past a
// radial dead zone, the right stick "LookHorizontal" and "LookVertical", the right trigger
// "Flying". The buttons feed what the bindings say (InputBindings): by default the d-pad
// steers (as the stick pushed all the way, winning over it), A is "Jump" and "Submit", X
// "Fire1", B "Cancel", Y "Flying", Start "Pause", Back "Map", the right shoulder "Speed", the
// right stick's click "Recenter". A button, the trigger or a stick past its dead zone makes the
// pad the device in use; a button a binding capture takes presses nothing.
// Pads are opened as they are plugged in and closed as they go, letting go of what they held;
// several pads add up (a button is held while any pad holds it, a stick axis takes the largest
// deflection).
class SdlGameControllerInput final : public InputSource {
public:
    // Of full deflection. Below it the stick reads 0; above it the rest is stretched to 0..1 so
    // that the smallest movement past the dead zone is still a small one.
    static constexpr float kStickDeadZone = 0.2f;
    // The right trigger counts as pressed above kTriggerDown and let go below kTriggerUp, so a
    // trigger resting near the line does not flicker.
    static constexpr float kTriggerDown = 0.5f;
    static constexpr float kTriggerUp = 0.35f;

    // Opens the pads already plugged in. Keeps SDL's game-controller subsystem running while it
    // lives, so its pads stay valid whichever of it and the pump goes first.
    explicit SdlGameControllerInput(SdlEventPump& pump);
    ~SdlGameControllerInput() override;

    void OnBindingsChanged() override { Refresh(); }

    int PadCount() const;
    // The names of the open pads, as SDL gives them.
    std::vector<std::string> PadNames() const;

private:
    struct Pad;

    void OnEvent(const SDL_Event& event);
    void Open(int deviceIndex);
    void Close(std::int32_t instanceId);
    Pad* FindPad(std::int32_t instanceId);
    void Refresh();

    bool sdlStarted_ = false;
    std::vector<Pad> pads_;
    SdlEventPump::Listener listener_;
};

}  // namespace engine
