#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputDevice.h"

namespace engine {

// A key (by position: an SDL_Scancode) or a game-controller button (SDL_GameControllerButton),
// or nothing (an empty binding slot).
struct InputControl {
    enum class Kind { None, Key, PadButton };
    Kind kind = Kind::None;
    int code = 0;

    static InputControl Key(int scancode) { return {Kind::Key, scancode}; }
    static InputControl PadButton(int button) { return {Kind::PadButton, button}; }
    bool IsNone() const { return kind == Kind::None; }
    friend bool operator==(const InputControl&, const InputControl&) = default;
};

// What the player binds keys and pad buttons to: a virtual button ("Jump"), or an axis pushed
// one way ("MoveLeft" pushes "Horizontal" to -1).
struct InputAction {
    std::string_view id;         // hints write it in braces ("{Jump}"); the settings file uses it
    std::string_view feeds;      // the virtual button or axis
    float axisDirection = 0.0f;  // 0 for a button; +1 or -1 for an axis
    // Where it acts: in play, and on screens (menus, windows: the focus moves, confirm, back).
    // Two actions that act in the same place clash when they share a control; confirm acts on
    // screens only, where play stands still, so it shares Space and a pad's A with jumping.
    bool inPlay = true;
    bool onScreens = false;
    // A virtual button held as long as the action is ("NavigateUp" for moving forward), or none.
    std::string_view alsoHolds = {};
};

// Which controls feed which actions: each action has kKeySlots keys and kPadSlots pad buttons,
// any of them empty. The keyboard and game-controller sources read the live table of the
// InputSystem (its Bindings), and hints name what it binds (BindingLabel), so a remapped key
// drives play and the hints name it. Fixed: the keypad's Enter is Enter; Esc is always "Cancel"
// (its first key slot cannot be changed), since it is also the key that ends a capture; F12
// takes screenshots. The pad's sticks and its right trigger ("Flying") are not buttons and
// stay as they are.
class InputBindings {
public:
    static constexpr int kKeySlots = 2;
    static constexpr int kPadSlots = 1;
    // Esc (SDL_SCANCODE_ESCAPE) ends a capture without binding anything.
    static constexpr int kCaptureCancelKey = 41;

    // One slot of one action.
    struct Slot {
        int action = 0;  // index into Actions()
        InputControl::Kind kind = InputControl::Kind::Key;
        int index = 0;
        friend bool operator==(const Slot&, const Slot&) = default;
    };

    // The game's actions, in the order the controls screen lists them.
    static std::span<const InputAction> Actions();
    // The index of the action `id` in Actions(), or -1.
    static int FindAction(std::string_view id);
    // As a new installation has them.
    static const InputBindings& Defaults();
    InputBindings();

    static int SlotCount(InputControl::Kind kind);
    // A slot the player cannot change (Esc as "Cancel").
    static bool IsFixed(const Slot& slot);
    // Confirm and back: every screen needs them, so each keeps a control on each device.
    static bool IsRequired(int action);
    // Whether `slot` holds the last control of its kind that its action has.
    bool IsLastOfItsKind(const Slot& slot) const;
    // Keys and buttons no action may take: Esc, F12, keys SDL has no name for.
    static bool IsReserved(const InputControl& control);

    InputControl Get(const Slot& slot) const;
    // Ignored for a fixed slot, a reserved control, or a control of the other kind.
    void Set(const Slot& slot, const InputControl& control);
    // The slots that hold `control`, in action order.
    std::vector<Slot> SlotsOf(const InputControl& control) const;
    // The other actions' slots holding `control` that would clash with it put in `slot`
    // (see InputAction).
    std::vector<Slot> Clashes(const Slot& slot, const InputControl& control) const;
    // Every slot of `action` as in Defaults().
    void ResetAction(int action);

    friend bool operator==(const InputBindings&, const InputBindings&) = default;

private:
    struct Controls {
        std::array<InputControl, kKeySlots> keys{};
        std::array<InputControl, kPadSlots> pad{};
        friend bool operator==(const Controls&, const Controls&) = default;
    };
    InputControl* Find(const Slot& slot);
    const InputControl* Find(const Slot& slot) const;

    std::vector<Controls> actions_;  // by action index
};

// What a player reads for a control: "Space", "Enter", "Esc", "J", "Up"; "A", "Start", "LB",
// "D-pad Up" for a pad. Empty for none.
std::string ControlLabel(const InputControl& control);
// A stable name for the settings file ("Space", "Left Shift"; "pad:a", "pad:dpup") and back;
// an unknown name reads as none.
std::string ControlName(const InputControl& control);
InputControl ControlFromName(std::string_view name);

// The label of what feeds `button` (a virtual button's or an action's name) on `device` in the
// running engine's bindings (the defaults without an InputSystem): "J", "Space", "Esc", "X",
// "Start"; empty for touch (its buttons are on screen) and for a button with no control on that
// device.
std::string BindingLabel(InputDevice device, std::string_view button);

}  // namespace engine
