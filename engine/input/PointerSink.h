#pragma once

#include <optional>

#include "engine/core/Math.h"

namespace engine {

enum class PointerPhase { Down, Move, Up };

// One step of a pointer: the mouse's left button or a finger on a touch screen.
struct PointerEvent {
    // 0 is the mouse; fingers take 1, 2, ... (the smallest id free when the finger comes down,
    // so ids stay small and are reused).
    int pointerId = 0;
    // Screen pixels of the window's drawable area, origin at the lower-left corner, y up (the
    // user interface's convention).
    Vector2 position{0.0f};
    PointerPhase phase = PointerPhase::Down;

    bool operator==(const PointerEvent&) const = default;
};

// Where pointers go: the user interface's pointer dispatch. The receiver is a System of the
// running engine that also derives from PointerSink; the pointer source (SdlPointerInput) looks
// it up in the engine for every event, so there is nothing to register and nothing dangles.
// Without one, pointers reach nobody and every mouse click is an attack.
//
// Each pointer goes Down, then any number of Moves, then Up; a Move or Up never comes for a
// pointer that is not down. When the window loses focus every pointer still down gets its Up
// at its last position.
class PointerSink {
public:
    virtual ~PointerSink() = default;
    // For a Down: true when the pointer landed on the user interface and belongs to it, so the
    // game does not also take it (a click on a button is not an attack). Ignored otherwise.
    virtual bool OnPointer(const PointerEvent& event) = 0;
    // The mouse moving with its left button up: where it is now, in the same pixels, or nothing
    // once it left the window (or a finger took over: touch screens have no hover).
    virtual void OnHover(const std::optional<Vector2>& screen) { (void)screen; }
};

}  // namespace engine
