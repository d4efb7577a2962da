/*
 * Lets the player rebind controls one slot at a time. A slot button starts a capture in the input
 * system, and Update polls for its result while counting down. A caught control is bound at once
 * or, on a clash, kept in pending_ until the question is answered. slot_ names the edited slot
 * throughout, while waiting_ and asked_ tell which stage is under way. Accepted changes go through
 * ControlsSettings::Apply as a whole set of bindings, and Refresh then relabels the buttons. Reset
 * shares the question window with clashes.
 */
#include "menu/ControlsMenu.h"

#include <cmath>
#include <string_view>

#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "utils/ControlsSettings.h"

namespace vantry {

namespace {

using engine::InputBindings;
using engine::InputControl;

// `text` with each "{name}" replaced by `value`.
std::string Fill(std::string text, std::string_view name, const std::string& value) {
    const std::string mark = "{" + std::string(name) + "}";
    // The search resumes behind the inserted text, so a value that itself contains the mark is not
    // expanded again and the loop ends.
    for (std::size_t at = text.find(mark); at != std::string::npos;
         at = text.find(mark, at + value.size()))
        text.replace(at, mark.size(), value);
    return text;
}

// Also while the button is hidden: the question is labelled before it is shown.
void SetLabel(const engine::Ref<engine::Button>& button, const std::string& label) {
    if (auto* text = button->GetSceneObject().GetComponentInChildren<engine::Text>(true))
        text->SetText(label);
}

}  // namespace

std::string ControlsMenu::SlotText(const InputControl& control) {
    return control.IsNone() ? "\u2014" : engine::ControlLabel(control);
}

// Builds the localization key from the action's id, so an id "Jump" would look up "actionJump".
// `action` must be a valid index into Actions(); it is not checked here.
std::string ControlsMenu::ActionName(int action) {
    return engine::Localization::Get(
        "action" + std::string(InputBindings::Actions()[static_cast<std::size_t>(action)].id));
}

void ControlsMenu::Start() {
    for (const SlotButton& s : slotButtons) {
        // Copied so the handler holds its own slot and does not refer to the list element.
        const InputBindings::Slot slot = s.slot;
        s.button->onClick.AddListener([this, slot] { BeginCapture(slot); });
    }
    promptShade->onClick.AddListener([] {
        if (engine::InputSystem* input = engine::InputSystem::Find()) input->CancelCapture();
    });
    cancelButton->onClick.AddListener([this] { Answer(false, false); });
    moveButton->onClick.AddListener([this] { Answer(true, false); });
    shareButton->onClick.AddListener([this] { Answer(false, true); });
    resetButton->onClick.AddListener([this] { Ask(Asked::Reset); });
    prompt->SetActive(false);
    question->SetActive(false);
    Refresh();
}

// Without an input system the labels show the default bindings. Fixed slots are labelled too but
// cannot be pressed.
void ControlsMenu::Refresh() {
    const engine::InputSystem* input = engine::InputSystem::Find();
    const InputBindings& bindings = input ? input->Bindings() : InputBindings::Defaults();
    for (const SlotButton& s : slotButtons) {
        SetLabel(s.button, SlotText(bindings.Get(s.slot)));
        s.button->SetInteractable(!InputBindings::IsFixed(s.slot));
    }
}

void ControlsMenu::BeginCapture(const InputBindings::Slot& slot) {
    engine::InputSystem* input = engine::InputSystem::Find();
    if (!input || InputBindings::IsFixed(slot)) return;
    slot_ = slot;
    waiting_ = true;
    waited_ = 0.0f;
    // No countdown value is negative, so -1 makes the first ShowPrompt write its text even if the
    // last capture ended on the same number.
    shownSeconds_ = -1;
    input->BeginCapture(slot.kind);
    prompt->SetActive(true);
    ShowPrompt();
}

void ControlsMenu::ShowPrompt() {
    // Rounded up, so with captureSeconds at 5 the prompt shows 5 after 0.2 seconds, 1 after 4.1,
    // and 0 only when the time is up.
    const int seconds = std::max(0, static_cast<int>(std::ceil(captureSeconds - waited_)));
    // Runs every frame of a capture, but rebuilds the text only when the whole second changes.
    if (seconds == shownSeconds_) return;
    shownSeconds_ = seconds;
    const char* ask =
        slot_.kind == InputControl::Kind::Key ? "controlsPressKey" : "controlsPressPad";
    promptText->SetText(
        Fill(engine::Localization::Get(ask), "action", ActionName(slot_.action)) + "\n\n" +
        Fill(engine::Localization::Get("controlsGiveUp"), "seconds", std::to_string(seconds)));
}

void ControlsMenu::Update() {
    if (!waiting_) return;
    engine::InputSystem* input = engine::InputSystem::Find();
    if (!input) {
        EndCapture();
        return;
    }
    InputControl caught;
    if (input->TakeCaptureResult(caught)) {
        // Ends the capture before handling the control: EndCapture puts the focus on the slot
        // button, and a clash question must be able to move it to Cancel afterwards.
        EndCapture();
        // An empty control means the capture was given up, and the binding stays as it was.
        if (!caught.IsNone()) Caught(caught);
        return;
    }
    // Unscaled time, so the count-down does not depend on the game's time scale.
    waited_ += engine::Time::UnscaledDeltaTime();
    // waiting_ stays set here; the prompt closes when TakeCaptureResult reports the cancelled
    // capture, the same way as after a tap on the shade.
    if (waited_ >= captureSeconds) input->CancelCapture();
    ShowPrompt();
}

void ControlsMenu::OnDisable() {
    if (waiting_) {
        if (engine::InputSystem* input = engine::InputSystem::Find()) {
            input->CancelCapture();
            // Collects and drops the result here, since Update no longer asks for one once
            // waiting_ is cleared.
            InputControl ignored;
            input->TakeCaptureResult(ignored);
        }
        EndCapture();
    }
    if (question) question->SetActive(false);
    asked_ = Asked::Nothing;
}

void ControlsMenu::EndCapture() {
    waiting_ = false;
    prompt->SetActive(false);
    FocusSlot();
}

void ControlsMenu::Caught(const InputControl& control) {
    const engine::InputSystem* input = engine::InputSystem::Find();
    if (!input) return;
    const std::vector<InputBindings::Slot> clashes = input->Bindings().Clashes(slot_, control);
    if (clashes.empty()) {
        Bind(control, false);
        return;
    }
    // Held until Answer, which binds it to slot_ if the player chooses to move or share.
    pending_ = control;
    // Taking the last key or button confirm or back has on a device would leave a player of
    // that device stuck on the screens: then it can only be shared.
    canMove_ = true;
    // One such slot among the clashes is enough to rule out moving, because a move empties all of
    // them.
    for (const InputBindings::Slot& other : clashes) {
        if (InputBindings::IsRequired(other.action) && input->Bindings().IsLastOfItsKind(other))
            canMove_ = false;
    }
    const std::string key = engine::ControlLabel(control);
    std::string text =
        Fill(engine::Localization::Get(canMove_ ? "controlsClash" : "controlsClashKeep"), "control",
             key);
    // Names just the first clashing action, even when there are several.
    text = Fill(std::move(text), "other", ActionName(clashes.front().action));
    text = Fill(std::move(text), "action", ActionName(slot_.action));
    questionText->SetText(text);
    Ask(Asked::Clash);
}

void ControlsMenu::Bind(const InputControl& control, bool takeFromOthers) {
    engine::InputSystem* input = engine::InputSystem::Find();
    if (!input) return;
    // Edits a copy, so the cleared slots and the new one take effect together in a single Apply.
    InputBindings bindings = input->Bindings();
    if (takeFromOthers) {
        for (const InputBindings::Slot& other : bindings.Clashes(slot_, control))
            bindings.Set(other, InputControl{});
    }
    // One control stands once in an action's slots.
    for (const InputBindings::Slot& same : bindings.SlotsOf(control)) {
        if (same.action == slot_.action) bindings.Set(same, InputControl{});
    }
    // Comes after the clearing loop, which would otherwise empty slot_ again.
    bindings.Set(slot_, control);
    ControlsSettings::Apply(bindings);
    Refresh();
}

// Both questions use one window: the move button doubles as the "yes" of a reset, and the share
// button appears only for a clash. canMove_ must be set before asking about a clash.
void ControlsMenu::Ask(Asked what) {
    asked_ = what;
    if (what == Asked::Reset) {
        questionText->SetText(engine::Localization::Get("controlsResetAsk"));
        SetLabel(moveButton, engine::Localization::Get("controlsResetYes"));
    } else {
        SetLabel(moveButton, engine::Localization::Get("controlsMove"));
    }
    shareButton->GetSceneObject().SetActive(what == Asked::Clash);
    moveButton->GetSceneObject().SetActive(what == Asked::Reset || canMove_);
    question->SetActive(true);
    // Placed now, not at the next layout pass, so the answers are apart when the focus lands.
    answers->SetLayout();
    // With the focus on Cancel, a confirm pressed straight away changes nothing.
    engine::UiSystem::Get().Focus().SetFocus(*cancelButton);
}

void ControlsMenu::Answer(bool move, bool share) {
    // Takes the question and clears it first, so a second answer finds Asked::Nothing and binds
    // nothing.
    const Asked asked = asked_;
    asked_ = Asked::Nothing;
    question->SetActive(false);
    if (asked == Asked::Reset) {
        if (move) {
            ControlsSettings::Apply(InputBindings::Defaults());
            Refresh();
        }
        engine::UiSystem::Get().Focus().SetFocus(*resetButton);
        return;
    }
    // Sharing leaves the other slots as they are; moving empties them, and only when canMove_
    // allows it.
    if (asked == Asked::Clash && (move || share)) Bind(pending_, move && canMove_);
    FocusSlot();
}

// Returns the focus to the button of the slot last edited; if no button has that slot, the focus
// stays where it is.
void ControlsMenu::FocusSlot() {
    for (const SlotButton& s : slotButtons) {
        if (s.slot == slot_) engine::UiSystem::Get().Focus().SetFocus(*s.button);
    }
}

}  // namespace vantry
