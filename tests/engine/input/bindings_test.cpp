// The table of bindings: its defaults, what clashes, what no action may take, and the names the
// settings file keeps.
#include <SDL.h>

#include <string>

#include <gtest/gtest.h>

#include "engine/input/InputBindings.h"

using namespace engine;

namespace {

using Kind = InputControl::Kind;
using Slot = InputBindings::Slot;

// Turns an action's id into the index that a Slot carries. The function returns a value, so it can
// only use EXPECT, not ASSERT: a misspelt id is reported by name and the negative index is still
// handed on.
int Action(const char* id) {
    const int a = InputBindings::FindAction(id);
    EXPECT_GE(a, 0) << id;
    return a;
}

// `index` picks one of the action's key slots, counted from 0, so KeySlot("Submit", 1) is the
// second key for confirm.
Slot KeySlot(const char* id, int index = 0) {
    return {Action(id), Kind::Key, index};
}
Slot PadSlot(const char* id) {
    return {Action(id), Kind::PadButton, 0};
}

// Hands each default back to Clashes together with the slot it already fills. The answer must be
// empty, which also means that a control does not clash with its own slot. Empty slots are passed
// over.
TEST(InputBindingsTest, TheDefaultsClashNowhere) {
    const InputBindings& defaults = InputBindings::Defaults();
    for (int a = 0; a < static_cast<int>(InputBindings::Actions().size()); ++a) {
        for (Kind kind : {Kind::Key, Kind::PadButton}) {
            for (int i = 0; i < InputBindings::SlotCount(kind); ++i) {
                const Slot slot{a, kind, i};
                const InputControl control = defaults.Get(slot);
                if (control.IsNone()) continue;
                EXPECT_TRUE(defaults.Clashes(slot, control).empty())
                    << InputBindings::Actions()[a].id << " " << ControlLabel(control);
            }
        }
    }
    // Space and A are both jump and confirm, which act in different places.
    EXPECT_EQ(defaults.SlotsOf(InputControl::Key(SDL_SCANCODE_SPACE)),
              (std::vector<Slot>{KeySlot("Jump"), KeySlot("Submit", 1)}));
    // The vectors are compared in order, so SlotsOf has to list Jump before Submit here, as it
    // does for Space.
    EXPECT_EQ(defaults.SlotsOf(InputControl::PadButton(SDL_CONTROLLER_BUTTON_A)),
              (std::vector<Slot>{PadSlot("Jump"), PadSlot("Submit")}));
}

// Each row asks what would clash if the control went into the action's first slot. Nothing is set,
// so the rows do not influence one another.
TEST(InputBindingsTest, ActionsThatActInTheSamePlaceClash) {
    const InputBindings& b = InputBindings::Defaults();
    const struct {
        const char* action;
        InputControl control;
        std::vector<Slot> clashes;
    } cases[] = {
        // Both in play.
        {"Jump", InputControl::Key(SDL_SCANCODE_J), {KeySlot("Fire1")}},
        {"Map", InputControl::PadButton(SDL_CONTROLLER_BUTTON_X), {PadSlot("Fire1")}},
        // Moving also moves the focus on screens, so confirm may not take its keys ...
        {"Submit", InputControl::Key(SDL_SCANCODE_W), {KeySlot("MoveForward")}},
        // ... nor back's, but it may share with jumping.
        {"Submit", InputControl::PadButton(SDL_CONTROLLER_BUTTON_B), {PadSlot("Cancel")}},
        {"Fire1", InputControl::Key(SDL_SCANCODE_RETURN), {}},
        // A key of the action itself, or one no action has.
        {"MoveForward", InputControl::Key(SDL_SCANCODE_UP), {}},
        {"Jump", InputControl::Key(SDL_SCANCODE_K), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.action << " " << ControlLabel(c.control));
        // The slot takes its kind from the control, so a pad row asks about the action's pad slot
        // and a key row about its key slot.
        const Slot slot{Action(c.action), c.control.kind, 0};
        EXPECT_EQ(b.Clashes(slot, c.control), c.clashes);
    }
}

// Set reports nothing when it refuses, so refusal shows only in a table that still equals the
// defaults. All rows share one table, so if one got through, the first failing trace names it.
TEST(InputBindingsTest, EscF12AndFixedSlotsCannotBeTaken) {
    InputBindings b;
    EXPECT_TRUE(b.Get(KeySlot("Jump")).IsNone()) << "a new table is empty";
    b = InputBindings::Defaults();
    // Rows fail for different reasons: reserved or unknown keys, a control of the wrong kind, a
    // fixed slot, or a number out of range. SDL_CONTROLLER_BUTTON_MAX and kKeySlots are counts, so
    // each is one past the last valid index.
    const struct {
        Slot slot;
        InputControl control;
    } refused[] = {
        {KeySlot("Jump"), InputControl::Key(SDL_SCANCODE_ESCAPE)},
        {KeySlot("Jump"), InputControl::Key(SDL_SCANCODE_F12)},
        {KeySlot("Jump"), InputControl::Key(SDL_SCANCODE_UNKNOWN)},
        {KeySlot("Jump"), InputControl::PadButton(SDL_CONTROLLER_BUTTON_A)},  // not a key
        {PadSlot("Jump"), InputControl::PadButton(SDL_CONTROLLER_BUTTON_MAX)},
        {KeySlot("Cancel"), InputControl::Key(SDL_SCANCODE_BACKSPACE)},  // Esc stays back
        {KeySlot("Cancel"), InputControl{}},
        {{99, Kind::Key, 0}, InputControl::Key(SDL_SCANCODE_K)},
        {{Action("Jump"), Kind::Key, InputBindings::kKeySlots}, InputControl::Key(SDL_SCANCODE_K)},
    };
    for (const auto& r : refused) {
        // The action is traced by number, because 99 is meant to match no action and so has no id
        // to print.
        SCOPED_TRACE(testing::Message()
                     << r.slot.action << "/" << r.slot.index << " " << ControlName(r.control));
        b.Set(r.slot, r.control);
        EXPECT_EQ(b, InputBindings::Defaults());
    }
    // The counterparts of refused rows: back's second slot takes Backspace though its first did
    // not, and Fire1 may be emptied though back's first slot may not. The checks below, up to the
    // reset, build on these three edits.
    b.Set(KeySlot("Cancel", 1), InputControl::Key(SDL_SCANCODE_BACKSPACE));
    b.Set(KeySlot("Jump"), InputControl::Key(SDL_SCANCODE_K));
    b.Set(KeySlot("Fire1"), InputControl{});
    EXPECT_EQ(b.Get(KeySlot("Cancel", 1)), InputControl::Key(SDL_SCANCODE_BACKSPACE));
    EXPECT_EQ(b.Get(KeySlot("Jump")), InputControl::Key(SDL_SCANCODE_K));
    EXPECT_TRUE(b.Get(KeySlot("Fire1")).IsNone());
    // Confirm and back keep a control on each device; Esc is back's, fixed.
    EXPECT_TRUE(InputBindings::IsRequired(Action("Submit")));
    EXPECT_FALSE(InputBindings::IsRequired(Action("Jump")));
    // The question is asked per kind of control: back still has keys, but this is its only pad
    // button, so the slot counts as the last.
    EXPECT_TRUE(b.IsLastOfItsKind(PadSlot("Cancel")));
    EXPECT_FALSE(b.IsLastOfItsKind(KeySlot("Submit"))) << "Space is there too";
    EXPECT_FALSE(b.IsLastOfItsKind(KeySlot("Fire1"))) << "an empty slot is nobody's last";
    // Jump goes from K back to Space, while Fire1, emptied above, has to stay empty.
    b.ResetAction(Action("Jump"));
    EXPECT_EQ(b.Get(KeySlot("Jump")), InputControl::Key(SDL_SCANCODE_SPACE));
    EXPECT_TRUE(b.Get(KeySlot("Fire1")).IsNone()) << "only that action";
}

// The label is for showing, the name for storing, and they may differ: the same key is "Esc" on
// screen and "Escape" in the file. The "pad:" prefix keeps a pad's A apart from the keyboard's.
// The empty control has an empty name, which reads back as empty.
TEST(InputBindingsTest, EveryControlHasALabelAndANameThatReadsBack) {
    const struct {
        InputControl control;
        const char* label;
        const char* name;
    } cases[] = {
        {InputControl::Key(SDL_SCANCODE_SPACE), "Space", "Space"},
        {InputControl::Key(SDL_SCANCODE_ESCAPE), "Esc", "Escape"},
        {InputControl::Key(SDL_SCANCODE_RETURN), "Enter", "Return"},
        {InputControl::Key(SDL_SCANCODE_LSHIFT), "Left Shift", "Left Shift"},
        {InputControl::Key(SDL_SCANCODE_J), "J", "J"},
        {InputControl::PadButton(SDL_CONTROLLER_BUTTON_A), "A", "pad:a"},
        {InputControl::PadButton(SDL_CONTROLLER_BUTTON_DPAD_UP), "D-pad Up", "pad:dpup"},
        {InputControl::PadButton(SDL_CONTROLLER_BUTTON_LEFTSHOULDER), "LB", "pad:leftshoulder"},
        {InputControl{}, "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ControlLabel(c.control), c.label);
        EXPECT_EQ(ControlName(c.control), c.name);
        EXPECT_EQ(ControlFromName(c.name), c.control) << c.name;
    }
    // Every key SDL names and every pad button comes back from its name as itself.
    for (int k = 0; k < SDL_NUM_SCANCODES; ++k) {
        const InputControl key = InputControl::Key(k);
        const std::string name = ControlName(key);
        // A scancode without a name has nothing to read back. RETURN2 shares the name "Return"
        // with the main key, and reading that name gives the main key, so it could not come back
        // as itself.
        if (name.empty() || k == SDL_SCANCODE_RETURN2) continue;  // "Return" is Enter
        EXPECT_EQ(ControlFromName(name), key) << name;
        EXPECT_FALSE(ControlLabel(key).empty()) << name;
    }
    // Nothing is skipped here: each button below SDL's count needs both a name and a label.
    for (int p = 0; p < SDL_CONTROLLER_BUTTON_MAX; ++p) {
        const InputControl button = InputControl::PadButton(p);
        EXPECT_EQ(ControlFromName(ControlName(button)), button) << p;
        EXPECT_FALSE(ControlLabel(button).empty()) << p;
    }
    // Covers a wrong name with and without the prefix, and the prefix alone. Each must give the
    // empty control.
    for (const char* unknown : {"NoSuchKey", "pad:nosuch", "pad:", "Key"})
        EXPECT_TRUE(ControlFromName(unknown).IsNone()) << unknown;
}

}  // namespace
