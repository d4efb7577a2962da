/*
 * Holds the table that says which keys and pad buttons work which actions, and turns controls into
 * labels and storable names. An action's place in one constant list is its index in the table, in
 * slots and in clash results. Reads and writes of a slot go through Find, which answers null for a
 * slot that does not exist; Set adds the rules on what may be stored. The defaults are built once
 * through the same Set, and serve both to reset an action and to label hints when no InputSystem
 * runs.
 */
#include "engine/input/InputBindings.h"

#include <SDL.h>

#include <algorithm>
#include <utility>

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"

namespace engine {
namespace {

// The header gives this code as a plain number, so it needs no SDL include; the build stops here
// if the two differ.
static_assert(InputBindings::kCaptureCancelKey == SDL_SCANCODE_ESCAPE);

// The order matters: a row's position is the action index that Slot::action and actions_ use. The
// two flags are inPlay and onScreens; rows that leave them out act in play and not on screens.
constexpr InputAction kActions[] = {
    // Moving steps the focus on screens too, as buttons, so a tap shorter than a frame is seen.
    {"MoveForward", InputNames::Vertical, 1.0f, true, true, InputNames::NavigateUp},
    {"MoveBack", InputNames::Vertical, -1.0f, true, true, InputNames::NavigateDown},
    {"MoveLeft", InputNames::Horizontal, -1.0f, true, true, InputNames::NavigateLeft},
    {"MoveRight", InputNames::Horizontal, 1.0f, true, true, InputNames::NavigateRight},
    {"TurnLeft", InputNames::LookHorizontal, -1.0f},
    {"TurnRight", InputNames::LookHorizontal, 1.0f},
    {InputNames::Recenter, InputNames::Recenter},
    {InputNames::Jump, InputNames::Jump},
    {InputNames::Fire1, InputNames::Fire1},
    {InputNames::Flying, InputNames::Flying},
    {InputNames::Map, InputNames::Map},
    {InputNames::Speed, InputNames::Speed},
    {InputNames::Pause, InputNames::Pause},
    // Back on screens, and a pause in play.
    {InputNames::Cancel, InputNames::Cancel, 0.0f, true, true},
    {InputNames::Submit, InputNames::Submit, 0.0f, false, true},
};
constexpr int kActionCount = static_cast<int>(std::size(kActions));

// Key slots left out of a row's braces are zero, which is SDL_SCANCODE_UNKNOWN, and stay empty in
// the table.
struct DefaultControls {
    std::string_view action;
    SDL_Scancode keys[InputBindings::kKeySlots];
    int pad;  // SDL_GameControllerButton, or -1
};
// Rows are matched to actions by id, so their order is free: Flying stands before TurnLeft here
// but after it in kActions. An id that matches no action gives index -1, and Set then ignores the
// row.
constexpr DefaultControls kDefaults[] = {
    {"MoveForward", {SDL_SCANCODE_W, SDL_SCANCODE_UP}, SDL_CONTROLLER_BUTTON_DPAD_UP},
    {"MoveBack", {SDL_SCANCODE_S, SDL_SCANCODE_DOWN}, SDL_CONTROLLER_BUTTON_DPAD_DOWN},
    {"MoveLeft", {SDL_SCANCODE_A, SDL_SCANCODE_LEFT}, SDL_CONTROLLER_BUTTON_DPAD_LEFT},
    {"MoveRight", {SDL_SCANCODE_D, SDL_SCANCODE_RIGHT}, SDL_CONTROLLER_BUTTON_DPAD_RIGHT},
    {InputNames::Jump, {SDL_SCANCODE_SPACE}, SDL_CONTROLLER_BUTTON_A},
    {InputNames::Fire1, {SDL_SCANCODE_J}, SDL_CONTROLLER_BUTTON_X},
    {InputNames::Flying, {SDL_SCANCODE_F}, SDL_CONTROLLER_BUTTON_Y},
    {"TurnLeft", {SDL_SCANCODE_Q}, -1},
    {"TurnRight", {SDL_SCANCODE_E}, -1},
    {InputNames::Recenter, {SDL_SCANCODE_C}, SDL_CONTROLLER_BUTTON_RIGHTSTICK},
    {InputNames::Map, {SDL_SCANCODE_M}, SDL_CONTROLLER_BUTTON_BACK},
    {InputNames::Speed, {SDL_SCANCODE_T}, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER},
    {InputNames::Pause, {}, SDL_CONTROLLER_BUTTON_START},
    {InputNames::Cancel, {SDL_SCANCODE_ESCAPE}, SDL_CONTROLLER_BUTTON_B},
    // As a pad's A: Space confirms on screens, which never let the hero jump.
    {InputNames::Submit, {SDL_SCANCODE_RETURN, SDL_SCANCODE_SPACE}, SDL_CONTROLLER_BUTTON_A},
};

struct PadLabel {
    int button;
    const char* label;
};
// ControlLabel scans this by button value. A button without a row gets an empty label, which
// BindingLabel treats like an empty slot.
constexpr PadLabel kPadLabels[] = {
    {SDL_CONTROLLER_BUTTON_A, "A"},
    {SDL_CONTROLLER_BUTTON_B, "B"},
    {SDL_CONTROLLER_BUTTON_X, "X"},
    {SDL_CONTROLLER_BUTTON_Y, "Y"},
    {SDL_CONTROLLER_BUTTON_BACK, "Back"},
    {SDL_CONTROLLER_BUTTON_GUIDE, "Guide"},
    {SDL_CONTROLLER_BUTTON_START, "Start"},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, "L3"},
    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, "R3"},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, "LB"},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, "RB"},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, "D-pad Up"},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, "D-pad Down"},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, "D-pad Left"},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "D-pad Right"},
    {SDL_CONTROLLER_BUTTON_MISC1, "Share"},
    {SDL_CONTROLLER_BUTTON_PADDLE1, "P1"},
    {SDL_CONTROLLER_BUTTON_PADDLE2, "P2"},
    {SDL_CONTROLLER_BUTTON_PADDLE3, "P3"},
    {SDL_CONTROLLER_BUTTON_PADDLE4, "P4"},
    {SDL_CONTROLLER_BUTTON_TOUCHPAD, "Touchpad"},
};

// Keeps pad names apart from key names: "A" is the key, "pad:a" the button.
constexpr std::string_view kPadPrefix = "pad:";

// SDL's invalid button is -1, so a failed lookup by name is turned down here too.
bool ValidPadButton(int button) {
    return button >= 0 && button < SDL_CONTROLLER_BUTTON_MAX;
}

// The range is tested before SDL is asked for the name. SDL answers an empty string, not null, for
// a key without a name, so its first character can be read.
bool ValidKey(int scancode) {
    return scancode > SDL_SCANCODE_UNKNOWN && scancode < SDL_NUM_SCANCODES &&
           SDL_GetScancodeName(static_cast<SDL_Scancode>(scancode))[0] != '\0';
}

InputBindings MakeDefaults() {
    InputBindings bindings;
    for (const DefaultControls& d : kDefaults) {
        const int action = InputBindings::FindAction(d.action);
        for (int i = 0; i < InputBindings::kKeySlots; ++i) {
            if (d.keys[i] != SDL_SCANCODE_UNKNOWN)
                bindings.Set({action, InputControl::Kind::Key, i}, InputControl::Key(d.keys[i]));
        }
        if (d.pad >= 0)
            bindings.Set({action, InputControl::Kind::PadButton, 0},
                         InputControl::PadButton(d.pad));
    }
    return bindings;
}

}  // namespace

std::span<const InputAction> InputBindings::Actions() {
    return kActions;
}

int InputBindings::FindAction(std::string_view id) {
    for (int i = 0; i < kActionCount; ++i) {
        if (kActions[i].id == id) return i;
    }
    return -1;
}

// Built on the first call and shared from then on. MakeDefaults uses the constructor and Set,
// neither of which calls back into Defaults while it is being built.
const InputBindings& InputBindings::Defaults() {
    static const InputBindings defaults = MakeDefaults();
    return defaults;
}

// Starts with an empty entry for each action. No method resizes the vector, so Find can check an
// index against kActionCount.
InputBindings::InputBindings() : actions_(kActionCount) {}

int InputBindings::SlotCount(InputControl::Kind kind) {
    switch (kind) {
        case InputControl::Kind::Key:
            return kKeySlots;
        case InputControl::Kind::PadButton:
            return kPadSlots;
        case InputControl::Kind::None:
            break;
    }
    return 0;
}

// Covers one slot: the second key and the pad button of "Cancel" can still be changed.
bool InputBindings::IsFixed(const Slot& slot) {
    return slot.action == FindAction(InputNames::Cancel) && slot.kind == InputControl::Kind::Key &&
           slot.index == 0;
}

bool InputBindings::IsRequired(int action) {
    return action == FindAction(InputNames::Submit) || action == FindAction(InputNames::Cancel);
}

// An empty slot answers false, since clearing it takes nothing away. By default Submit has Enter
// and Space, so neither is the last key; once Space is cleared, Enter is. Set does not consult
// this or IsRequired, so a caller that clears a slot has to ask first.
bool InputBindings::IsLastOfItsKind(const Slot& slot) const {
    if (Get(slot).IsNone()) return false;
    for (int i = 0; i < SlotCount(slot.kind); ++i) {
        if (i != slot.index && !Get({slot.action, slot.kind, i}).IsNone()) return false;
    }
    return true;
}

// An empty control is not reserved.
bool InputBindings::IsReserved(const InputControl& control) {
    switch (control.kind) {
        case InputControl::Kind::Key:
            return !ValidKey(control.code) || control.code == SDL_SCANCODE_ESCAPE ||
                   control.code == SDL_SCANCODE_F12;
        case InputControl::Kind::PadButton:
            return !ValidPadButton(control.code);
        case InputControl::Kind::None:
            break;
    }
    return false;
}

InputControl* InputBindings::Find(const Slot& slot) {
    // Shares the const lookup; casting const away is allowed because this overload runs on a
    // non-const object.
    return const_cast<InputControl*>(std::as_const(*this).Find(slot));
}

const InputControl* InputBindings::Find(const Slot& slot) const {
    // A negative index must be caught here, before the casts below would turn it into a huge
    // unsigned number.
    if (slot.action < 0 || slot.action >= kActionCount || slot.index < 0) return nullptr;
    const Controls& c = actions_[static_cast<std::size_t>(slot.action)];
    const auto i = static_cast<std::size_t>(slot.index);
    switch (slot.kind) {
        case InputControl::Kind::Key:
            return i < c.keys.size() ? &c.keys[i] : nullptr;
        case InputControl::Kind::PadButton:
            return i < c.pad.size() ? &c.pad[i] : nullptr;
        case InputControl::Kind::None:
            break;
    }
    return nullptr;
}

// A slot that does not exist reads as empty, so callers need no check of their own.
InputControl InputBindings::Get(const Slot& slot) const {
    const InputControl* c = Find(slot);
    return c ? *c : InputControl{};
}

void InputBindings::Set(const Slot& slot, const InputControl& control) {
    InputControl* c = Find(slot);
    if (!c) return;
    // An empty control skips these checks, which is how a slot is cleared.
    if (!control.IsNone() && (control.kind != slot.kind || IsReserved(control))) {
        // Esc may stand only in its own fixed slot, where the defaults put it.
        const bool escAsCancel = control == InputControl::Key(SDL_SCANCODE_ESCAPE) &&
                                 slot.action == FindAction(InputNames::Cancel) && slot.index == 0;
        if (!escAsCancel) return;
    }
    // The fixed slot can be written while it is empty, which lets MakeDefaults put Esc there.
    // After that neither a new control nor an empty one replaces it.
    if (IsFixed(slot) && !c->IsNone()) return;
    *c = control;
}

// The control's kind decides which slots are searched, and one action can appear twice if both its
// keys hold the same control.
std::vector<InputBindings::Slot> InputBindings::SlotsOf(const InputControl& control) const {
    std::vector<Slot> found;
    if (control.IsNone()) return found;
    for (int a = 0; a < kActionCount; ++a) {
        const int count = SlotCount(control.kind);
        for (int i = 0; i < count; ++i) {
            const Slot slot{a, control.kind, i};
            if (Get(slot) == control) found.push_back(slot);
        }
    }
    return found;
}

// Sharing a control is a clash when both actions act in play or both act on screens. With the
// defaults, Space put on Map clashes with Jump alone, as Submit acts on screens only; put on
// MoveForward, which acts in both places, it clashes with Jump and Submit.
std::vector<InputBindings::Slot> InputBindings::Clashes(const Slot& slot,
                                                        const InputControl& control) const {
    std::vector<Slot> clashes;
    // The action indexes kActions directly below, so a bad one has to be turned away first.
    if (slot.action < 0 || slot.action >= kActionCount) return clashes;
    const InputAction& mine = kActions[slot.action];
    for (const Slot& other : SlotsOf(control)) {
        // The same control in another slot of this action does no harm, so it is not reported.
        if (other.action == slot.action) continue;
        const InputAction& theirs = kActions[other.action];
        if ((mine.inPlay && theirs.inPlay) || (mine.onScreens && theirs.onScreens))
            clashes.push_back(other);
    }
    return clashes;
}

// Copies the whole entry and bypasses Set, so the fixed slot comes along with the others. It does
// not look for clashes with controls that other actions hold by then.
void InputBindings::ResetAction(int action) {
    if (action < 0 || action >= kActionCount) return;
    actions_[static_cast<std::size_t>(action)] =
        Defaults().actions_[static_cast<std::size_t>(action)];
}

std::string ControlLabel(const InputControl& control) {
    switch (control.kind) {
        case InputControl::Kind::Key:
            // SDL calls these two keys "Escape" and "Return", so the shorter labels come before
            // the general lookup. Labels are for reading; ControlFromName expects the names that
            // ControlName gives.
            if (control.code == SDL_SCANCODE_ESCAPE) return "Esc";
            if (control.code == SDL_SCANCODE_RETURN) return "Enter";
            if (!ValidKey(control.code)) return {};
            return SDL_GetScancodeName(static_cast<SDL_Scancode>(control.code));
        case InputControl::Kind::PadButton:
            for (const PadLabel& p : kPadLabels) {
                if (p.button == control.code) return p.label;
            }
            return {};
        case InputControl::Kind::None:
            break;
    }
    return {};
}

// Uses SDL's own names, so Enter is stored as "Return" and the d-pad's up as "pad:dpup". An empty
// or invalid control gives an empty string, which ControlFromName reads back as none.
std::string ControlName(const InputControl& control) {
    switch (control.kind) {
        case InputControl::Kind::Key:
            if (!ValidKey(control.code)) return {};
            return SDL_GetScancodeName(static_cast<SDL_Scancode>(control.code));
        case InputControl::Kind::PadButton: {
            if (!ValidPadButton(control.code)) return {};
            const char* name = SDL_GameControllerGetStringForButton(
                static_cast<SDL_GameControllerButton>(control.code));
            // SDL may answer null, from which a std::string must not be built.
            return name ? std::string(kPadPrefix) + name : std::string();
        }
        case InputControl::Kind::None:
            break;
    }
    return {};
}

InputControl ControlFromName(std::string_view name) {
    if (name.empty()) return {};
    // SDL's lookups need a terminated string, which a string_view does not promise, hence the
    // copy. "pad:dpup" becomes "dpup" here, while a key's name is copied whole.
    const std::string text(name.starts_with(kPadPrefix) ? name.substr(kPadPrefix.size()) : name);
    if (name.starts_with(kPadPrefix)) {
        const SDL_GameControllerButton b = SDL_GameControllerGetButtonFromString(text.c_str());
        return ValidPadButton(b) ? InputControl::PadButton(b) : InputControl{};
    }
    // SDL answers SDL_SCANCODE_UNKNOWN for a name it does not know, and ValidKey turns that into
    // an empty control.
    const SDL_Scancode key = SDL_GetScancodeFromName(text.c_str());
    return ValidKey(key) ? InputControl::Key(key) : InputControl{};
}

std::string BindingLabel(InputDevice device, std::string_view button) {
    InputControl::Kind kind = InputControl::Kind::None;
    switch (device) {
        case InputDevice::KeyboardMouse:
            kind = InputControl::Kind::Key;
            break;
        case InputDevice::Gamepad:
            kind = InputControl::Kind::PadButton;
            break;
        case InputDevice::Touch:
            return {};
    }
    // The name is looked up among action ids, so "Jump" and "MoveLeft" work, while "Horizontal" or
    // "NavigateUp" gives an empty label.
    const int action = InputBindings::FindAction(button);
    if (action < 0) return {};
    const InputSystem* system = InputSystem::Find();
    const InputBindings& bindings = system ? system->Bindings() : InputBindings::Defaults();
    // The first slot with a label wins: MoveForward reads "W" by default, and "Up" once its first
    // key is cleared.
    for (int i = 0; i < InputBindings::SlotCount(kind); ++i) {
        std::string label = ControlLabel(bindings.Get({action, kind, i}));
        if (!label.empty()) return label;
    }
    return {};
}

}  // namespace engine
