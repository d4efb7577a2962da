/*
 * Converts key and pad bindings to and from JSON text, keeps that text in the preferences and
 * hands the bindings to the input system. Decode starts from the defaults and lays over them what
 * ReadSlots can read, so a bad entry costs only itself. Encode goes the other way and leaves out
 * actions equal to the defaults. Apply writes the store before updating the input system, while
 * ApplyStored only reads, through Stored and Decode.
 */
#include "utils/ControlsSettings.h"

#include <nlohmann/json.hpp>

#include "engine/input/InputSystem.h"
#include "engine/platform/Log.h"
#include "engine/platform/Prefs.h"

namespace vantry {

namespace {

using engine::InputBindings;
using engine::InputControl;
using Kind = InputControl::Kind;

// Used for both writing and reading, so the two sides cannot drift apart. Anything but Key gives
// "pad"; the callers pass only Key and PadButton.
constexpr const char* FieldOf(Kind kind) {
    return kind == Kind::Key ? "keys" : "pad";
}

// One list of slots of one action: its names put in the slots they stand for.
void ReadSlots(const nlohmann::json& entry, std::string_view action, int index, Kind kind,
               InputBindings& bindings) {
    const char* field = FieldOf(kind);
    // With no such field the slots of this kind stay as `bindings` has them, which in Decode means
    // the defaults.
    if (!entry.contains(field)) return;
    const nlohmann::json& list = entry[field];
    if (!list.is_array()) {
        engine::Log::Warning("settings: '{}' of '{}' in '{}' is not a list; kept as it was", field,
                             action, ControlsSettings::kBindingsKey);
        return;
    }
    const int slots = InputBindings::SlotCount(kind);
    // The position in the list is the slot number. Names past the last slot are ignored, and a
    // short list leaves the remaining slots as they were: with two slots, ["K"] sets slot 0 and
    // does not clear slot 1.
    for (int i = 0; i < static_cast<int>(list.size()) && i < slots; ++i) {
        const nlohmann::json& name = list[static_cast<std::size_t>(i)];
        const InputBindings::Slot slot{index, kind, i};
        // Encode lists fixed slots too, to keep the positions right, but a stored name never
        // replaces one.
        if (InputBindings::IsFixed(slot)) continue;
        const InputControl control =
            name.is_string() ? engine::ControlFromName(name.get<std::string>()) : InputControl{};
        // An empty name is a valid wish to clear the slot, so it has to be told apart from an
        // unknown name, which must leave the slot alone.
        const bool empty = name.is_string() && name.get<std::string>().empty();
        // The kind is compared as well, so a key's name in the "pad" list is refused even though
        // the name itself is known.
        if (!empty &&
            (control.IsNone() || control.kind != kind || InputBindings::IsReserved(control))) {
            engine::Log::Warning(
                "settings: '{}' of '{}' in '{}' holds {}, not a {} that can be "
                "bound; kept as it was",
                field, action, ControlsSettings::kBindingsKey, name.dump(),
                kind == Kind::Key ? "key" : "pad button");
            continue;
        }
        bindings.Set(slot, control);
    }
}

}  // namespace

// One differing slot is enough to write the whole action, both kinds and all slots. A cleared slot
// is written as "", because leaving it out would make Decode bring its default back.
std::string ControlsSettings::Encode(const InputBindings& bindings) {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    const InputBindings& defaults = InputBindings::Defaults();
    const auto actions = InputBindings::Actions();
    for (int a = 0; a < static_cast<int>(actions.size()); ++a) {
        nlohmann::ordered_json entry = nlohmann::ordered_json::object();
        bool changed = false;
        for (Kind kind : {Kind::Key, Kind::PadButton}) {
            nlohmann::ordered_json list = nlohmann::ordered_json::array();
            for (int i = 0; i < InputBindings::SlotCount(kind); ++i) {
                const InputBindings::Slot slot{a, kind, i};
                changed = changed || bindings.Get(slot) != defaults.Get(slot);
                list.push_back(engine::ControlName(bindings.Get(slot)));
            }
            entry[FieldOf(kind)] = std::move(list);
        }
        if (changed) out[std::string(actions[static_cast<std::size_t>(a)].id)] = std::move(entry);
    }
    return out.dump();
}

InputBindings ControlsSettings::Decode(const std::string& text) {
    InputBindings bindings = InputBindings::Defaults();
    // The last argument turns exceptions off: malformed text yields a discarded value, which is
    // not an object and so ends in the warning below.
    const nlohmann::json stored = nlohmann::json::parse(text, nullptr, false);
    if (!stored.is_object()) {
        engine::Log::Warning("settings: '{}' is not a JSON object; the default controls are used",
                             kBindingsKey);
        return bindings;
    }
    for (const auto& [action, entry] : stored.items()) {
        const int index = InputBindings::FindAction(action);
        if (index < 0 || !entry.is_object()) {
            engine::Log::Warning(
                "settings: '{}' holds '{}', which is not an action with its keys; "
                "left out",
                kBindingsKey, action);
            continue;
        }
        for (Kind kind : {Kind::Key, Kind::PadButton})
            ReadSlots(entry, action, index, kind, bindings);
    }
    // The controls screen never lets confirm or back lose their last key or pad button; a file
    // that has none for one of them would leave a player of that device stuck at the first
    // question, so that device gets the defaults back for it.
    const InputBindings& defaults = InputBindings::Defaults();
    const auto actions = InputBindings::Actions();
    for (int a = 0; a < static_cast<int>(actions.size()); ++a) {
        if (!InputBindings::IsRequired(a)) continue;
        for (Kind kind : {Kind::Key, Kind::PadButton}) {
            // Each device is judged by itself: if confirm has a pad button but no key, only its
            // key slots are reset. This has to wait until all entries are read, since any of them
            // may empty or fill a slot.
            bool any = false;
            for (int i = 0; i < InputBindings::SlotCount(kind); ++i)
                any = any || !bindings.Get({a, kind, i}).IsNone();
            if (any) continue;
            engine::Log::Warning("settings: '{}' in '{}' has no {}; the default ones are used",
                                 actions[static_cast<std::size_t>(a)].id, kBindingsKey,
                                 kind == Kind::Key ? "key" : "pad button");
            for (int i = 0; i < InputBindings::SlotCount(kind); ++i)
                bindings.Set({a, kind, i}, defaults.Get({a, kind, i}));
        }
    }
    return bindings;
}

InputBindings ControlsSettings::Stored() {
    // A missing key is the normal form of the defaults, as Apply deletes it, so it is answered
    // here without Decode's warning.
    if (!engine::Prefs::HasKey(kBindingsKey)) return InputBindings::Defaults();
    return Decode(engine::Prefs::GetString(kBindingsKey));
}

void ControlsSettings::Apply(const InputBindings& bindings) {
    if (bindings == InputBindings::Defaults()) {
        // Merely skipping the write would leave the earlier text in the store, and the old
        // bindings would return at the next read.
        engine::Prefs::DeleteKey(kBindingsKey);
    } else {
        engine::Prefs::SetString(kBindingsKey, Encode(bindings));
    }
    // Without an input system the bindings are still stored; only the live update is skipped.
    if (engine::InputSystem* input = engine::InputSystem::Find()) input->SetBindings(bindings);
}

void ControlsSettings::ApplyStored() {
    if (engine::InputSystem* input = engine::InputSystem::Find()) input->SetBindings(Stored());
}

}  // namespace vantry
