#pragma once

#include <map>
#include <memory>
#include <optional>

#include "engine/core/Math.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class Selectable;
class UiSystem;

// Pointer dispatch to the user interface. Mouse, touch and test scripts feed it pointers by id
// (the mouse is 0, each finger its own id); positions are screen pixels with the origin at the
// lower-left corner and y up (a window whose y runs down flips it first).
//
// Every down tells the input system which device is in use: pointer 0 the mouse, any other a
// finger (so the bot's and tests' taps are touches too).
// Down: the topmost raycast target under the pointer is hit (later siblings and higher canvas
// sort orders are on top; inactive objects, disabled graphics and non-targets are skipped). The
// down goes to the nearest object, from the hit object up through its parents, with a pointer-
// down handler; that object takes the press. The nearest drag handler takes the drags.
// Move: once the pointer has moved `pixelDragThreshold` from the press (at once for handlers
// that turn the threshold off), begin-drag and then a drag per move go to the drag object; a
// drag object other than the pressed one cancels the press (it gets its up, no click).
// Up: the pressed object gets the up, then a click if the pointer is released over it (the
// nearest click handler above the hit object is that same object); the drag object gets
// end-drag. Handlers' failures are logged and do not stop the dispatch.
// Hover: the mouse's position while its button is up (and where it pressed) is looked at once a
// frame, so a screen that opens under a still mouse is hovered too; the nearest enter handler
// above what it points at gets an enter, and the one before it an exit. A finger's down ends it.
class EventSystem {
public:
    explicit EventSystem(UiSystem& ui);
    ~EventSystem();
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    // The running engine's event system.
    static EventSystem& Current();

    // Pixels a press must travel before it becomes a drag.
    float pixelDragThreshold = 10.0f;

    // Returns whether the pointer came down on the user interface (a raycast target, or
    // anywhere while a modal screen is up), so the caller can keep it from the game. A second down
    // of a pointer that is still down first releases the old press where it was, without a click.
    bool PointerDown(int pointerId, const Vector2& screen);
    // Movement of a pointer that is not down is ignored.
    void PointerMove(int pointerId, const Vector2& screen);
    // A release elsewhere than the last move counts as a move there first.
    void PointerUp(int pointerId, const Vector2& screen);

    // The mouse with its button up is at `screen`, or off the window (nothing).
    void PointerHover(const std::optional<Vector2>& screen);
    // Sends the enters and exits of the hover's target since the last call (UiSystem, each
    // frame).
    void UpdateHover();
    // The object the mouse hovers, or null.
    SceneObject* Hovered() const { return hovered_.Get(); }

    // Tells `object`'s live ISubmitHoldHandlers that "Submit" now holds it down or let it go
    // (FocusNavigator does, for the focused widget).
    void SubmitHold(SceneObject& object, bool held);

    bool IsPointerOverUi(const Vector2& screen) const;
    // The object a pointer down at `screen` would press (the hit object's nearest down handler,
    // else its nearest click handler), or null. The one rule of what a pointer can reach: the
    // keyboard focus asks it too.
    SceneObject* PressTargetAt(const Vector2& screen) const;
    // Whether a pointer could press `selectable` now: it is active, enabled and interactable,
    // and a down at its rect's centre or at one of four inner points on screen would go to it.
    // So whatever keeps the pointer off it (a dialog's shade, a modal screen) keeps keys off it
    // too: the focus and the game's back keys ask this.
    bool IsReachable(const Selectable& selectable) const;
    // The press of a pointer that is down, or null.
    const PointerEventData* Pointer(int pointerId) const;

private:
    UiSystem& ui_;
    std::map<int, std::shared_ptr<PointerEventData>> pointers_;
    std::optional<Vector2> hoverAt_;
    Ref<SceneObject> hovered_;
};

}  // namespace engine
