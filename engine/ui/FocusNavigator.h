#pragma once

#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Selectable.h"

namespace engine {

class UiSystem;

// The frame drawn round the focused widget: `localRect` in the widget's own space, placed on
// screen by `toScreen` (its Transform, so a pulse or a tilt carries the frame along).
struct FocusOutline {
    Matrix4 toScreen{1.0f};
    Rect localRect;
};

// Keyboard and pad use of the user interface: one widget at a time has the focus; the
// "Navigate…" buttons (arrows, WASD, a pad's d-pad) and the "Horizontal" / "Vertical" axes (a
// pad's stick) move it, "Submit"
// (Enter, Space, a pad's A) presses it, which for a Button is the same `onClick` a pointer click
// raises. "Cancel" is left to the screens (each knows what "back" means for it).
//
// Focusable: a Selectable that is not NavigationMode::None and that a pointer could press now
// (EventSystem::IsReachable: active, enabled, interactable, and a pointer down on it would go to
// it). So whatever keeps the pointer off a widget (a shade under a dialog, a modal screen) keeps
// the focus off it too.
//
// The focus is shown (an outline, and the widget's highlighted tint) only while keys or a pad
// are in use: the first move or press after pointer use only brings it back into view, so a
// stray key does not press anything unseen (the back key, which the screens handle, brings it
// into view too); a pointer press hides it again and moves the focus
// to the widget it pressed. While shown, a focus that is lost (its widget hidden, covered or
// made unpressable) lands at once on: the newest earlier focus that is focusable again (back
// from a screen, the button that opened it), else the front-most `defaultFocus` widget, else
// the focusable widget nearest the screen's centre.
//
// "Submit" held down also holds the focused widget down, as a pointer would (it shows pressed,
// and its object's ISubmitHoldHandlers hear of it) until the key is let go, the focus moves or
// the widget can no longer be pressed; a tap within one frame is a hold begun and ended at once.
//
// A held direction repeats after kRepeatDelay, then every kRepeatInterval, in real seconds (so
// paused screens navigate as well), only while the focus is where the key's own steps left it: a
// key held from before the focus landed somewhere new (a window opened while the player walked)
// moves nothing until it is pressed again. A repeat never brings the focus into view.
class FocusNavigator {
public:
    static constexpr float kAxisThreshold = 0.5f;
    static constexpr float kRepeatDelay = 0.4f;
    static constexpr float kRepeatInterval = 0.12f;

    explicit FocusNavigator(UiSystem& ui);

    // The widget with the focus, or null. It may have become unfocusable since the last frame.
    Selectable* Focused() const { return focused_.Get(); }
    // The focus is in view (keys or a pad in use) and on a widget.
    bool IsShown() const { return shown_ && focused_; }
    bool IsShownOn(const Selectable& selectable) const {
        return shown_ && focused_.Get() == &selectable;
    }
    // Puts the focus on `selectable` (if focusable; returns whether it took). Shows nothing by
    // itself.
    bool SetFocus(Selectable& selectable);
    // A pointer pressed `selectable`: the focus moves there, out of view.
    void Remember(Selectable& selectable);

    // What one step of the arrows does: the focused widget may use it (a slider), else the
    // focus moves. Without a focus, it lands as described above.
    void Move(MoveDirection direction);
    // What one press of "Submit" does: the focused widget's OnSubmit, and the hold begins.
    void Submit();
    // The widget "Submit" holds down now, or null.
    Selectable* SubmitHeld() const { return submitHeld_.Get(); }

    bool IsFocusable(const Selectable& selectable) const;
    // Every focusable widget, in draw order (back to front).
    std::vector<Selectable*> Focusables() const;
    // The widget a move from `from` would reach, or null.
    Selectable* Neighbour(const Selectable& from, MoveDirection direction) const;

    // The frame to draw round the focus this frame, if it is shown.
    std::optional<FocusOutline> Outline() const;

    // Once a frame, after input: reads the axes and "Submit" and keeps the focus valid.
    void Update(float realDeltaTime);
    // A pointer went down anywhere: keys are no longer in use.
    void OnPointerDown();

private:
    void SetShown(bool shown);
    void Take(Selectable* selectable);
    // Drops a focus that is no longer focusable, remembering it for later.
    void Validate();
    void Land();
    Selectable* Pick();
    void Navigate(float realDeltaTime);
    void SetSubmitHeld(Selectable* selectable);

    UiSystem& ui_;
    Ref<Selectable> focused_;
    bool shown_ = false;
    // Earlier focuses, newest last, for coming back.
    std::vector<Ref<Selectable>> history_;
    std::optional<MoveDirection> held_;
    // Where the held direction's last step (or the press that brought the focus into view) left
    // the focus; a repeat goes on only from there.
    Ref<Selectable> heldAt_;
    Ref<Selectable> submitHeld_;
    float repeatIn_ = 0.0f;
};

}  // namespace engine
