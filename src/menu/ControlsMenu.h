#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputBindings.h"

namespace engine {
class Button;
class HorizontalLayoutGroup;
class Text;
}  // namespace engine

namespace vantry {

// The controls screen: a button for each key and pad slot of each action, showing what it
// holds. Pressing one waits for the next key (or pad button) and binds it there; Esc, a click
// or `captureSeconds` without a press give up. A key another action already uses is not taken
// silently: a question names that action and offers to move the key here, to share it, or to
// leave things as they were (only to share it when it is the last key or pad button confirm or
// back has on its device). Reset puts every binding back as at first, after asking. Every
// change is stored at once (ControlsSettings) and drives play from then on.
class ControlsMenu : public engine::Behaviour {
public:
    struct SlotButton {
        engine::InputBindings::Slot slot;
        engine::Ref<engine::Button> button;
    };

    // Scene data.
    std::vector<SlotButton> slotButtons;
    // Shown while a key is awaited: its text, and a shade under it that gives up when clicked.
    engine::Ref<engine::SceneObject> prompt;
    engine::Ref<engine::Text> promptText;
    engine::Ref<engine::Button> promptShade;
    // The question of a clash, or of a reset: its text and its answers (Cancel first).
    engine::Ref<engine::SceneObject> question;
    engine::Ref<engine::Text> questionText;
    engine::Ref<engine::Button> cancelButton;
    engine::Ref<engine::Button> moveButton;   // "move it here"; "reset" for the reset question
    engine::Ref<engine::Button> shareButton;  // "use it for both"; hidden for the reset question
    engine::Ref<engine::HorizontalLayoutGroup> answers;  // the row the answers close up in
    engine::Ref<engine::Button> resetButton;
    float captureSeconds = 5.0f;  // real time

    // Waits for a control for `slot`.
    void BeginCapture(const engine::InputBindings::Slot& slot);
    bool IsWaiting() const { return waiting_; }
    // Every slot button shows what its slot holds now.
    void Refresh();
    // What a slot button shows: the control's label, "—" for an empty slot.
    static std::string SlotText(const engine::InputControl& control);
    // An action's name as the screen shows it (the localized "action<id>").
    static std::string ActionName(int action);

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    enum class Asked { Nothing, Clash, Reset };

    void ShowPrompt();
    void EndCapture();
    void Caught(const engine::InputControl& control);
    // Puts `control` in the waiting slot; with `takeFromOthers` the clashing slots lose it.
    void Bind(const engine::InputControl& control, bool takeFromOthers);
    void Ask(Asked what);
    void Answer(bool move, bool share);
    void FocusSlot();

    bool waiting_ = false;
    float waited_ = 0.0f;
    int shownSeconds_ = -1;
    engine::InputBindings::Slot slot_;
    engine::InputControl pending_;  // the clashing control the question is about
    bool canMove_ = true;           // it may leave the action that has it
    Asked asked_ = Asked::Nothing;
};

}  // namespace vantry
