/*
 * Lays out the controls screen and hands its widgets to a ControlsMenu, which is returned to the
 * caller. Each input action gets a row with its name and three slot buttons, two for keys and one
 * for the pad, split over two columns. Two hidden windows are laid over the rows: a prompt for the
 * new key and a question with up to three answers. Only the layout and the wiring are done here;
 * the empty texts are left for the menu to fill.
 */
#include "scenes/menu/ControlsScreen.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/TextAnchor.h"
#include "engine/input/InputBindings.h"
#include "engine/platform/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ModalScreen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "menu/BackButtonNavigationElement.h"
#include "menu/ControlsMenu.h"
#include "scenes/ui/UiKit.h"

namespace vantry::scenes {
namespace {

using engine::Color;
using engine::InputBindings;
using engine::SceneObject;
using engine::Vector2;
using Kind = engine::InputControl::Kind;
using ui::MakeButton;
using ui::MakeImage;
using ui::MakePanel;
using ui::MakeText;

// Layout in the canvas's 1920×1080 units, which every window shape shows whole.
constexpr int kLeftColumnActions = 7;  // moving and the camera
// A column reaches from 455 left of its centre (label) to 425 right of it (pad slot). At 470
// either side the left one spans -925 to -45 and the right one 15 to 895, inside the canvas's half
// width of 960.
constexpr float kColumnX = 470.0f;     // each column's centre, either side of the middle
constexpr float kLabelX = -295.0f;     // from a column's centre
constexpr Vector2 kLabelSize{320, 84};
constexpr float kSlotX[] = {-20.0f, 160.0f, 340.0f};  // two keys, the pad
constexpr Vector2 kSlotSize{170, 80};
constexpr float kHeaderY = 370.0f;
constexpr float kFirstRowY = 290.0f;
// Leaves 8 units between labels 84 high. Seven rows run from 290 down to -262.
constexpr float kRowStep = 92.0f;
const Color kShade{0.0f, 0.0f, 0.0f, 0.7f};
const Color kPanel{0.95f, 0.93f, 0.88f, 1.0f};

std::string Text(const char* key) {
    return engine::Localization::Get(key);
}

// Uses the same slot offsets as the rows, so the headings stay above their buttons.
void MakeHeaders(SceneObject& panel, float column) {
    const char* keys[] = {"controlsKey", "controlsOtherKey", "controlsPad"};
    for (int i = 0; i < 3; ++i) {
        MakeText(panel, std::string("Header") + std::to_string(i), {0.5f, 0.5f},
                 {column + kSlotX[i], kHeaderY}, {kSlotSize.x, 44}, 30, Text(keys[i]));
    }
}

// A window over the screen that takes every press while it is up: a shade over everything,
// its panel in the middle.
engine::Image& MakeWindow(SceneObject& panel, const std::string& name, const Vector2& size) {
    // Made after the rows, so that it lies in front of them. It starts out hidden.
    SceneObject& window = MakePanel(panel, name);
    window.AddComponent<engine::ModalScreen>();
    engine::Image& shade = ui::MakeFill(window, "Shade", kShade);
    MakeImage(window, "Panel", {0.5f, 0.5f}, {0.0f, 0.0f}, size, kPanel);
    window.SetActive(false);
    // Returns the shade rather than the window, because a caller may want to make it clickable;
    // the window itself is the shade's parent.
    return shade;
}

}  // namespace

// The screen's element must already be set: it is used as the panel without a check.
ControlsMenu& FillControlsScreen(BackButtonNavigationElement& screen) {
    SceneObject& panel = *screen.element;
    auto& menu = panel.AddComponent<ControlsMenu>();

    const auto actions = InputBindings::Actions();
    MakeHeaders(panel, -kColumnX);
    MakeHeaders(panel, kColumnX);
    for (int a = 0; a < static_cast<int>(actions.size()); ++a) {
        const bool left = a < kLeftColumnActions;
        const float column = left ? -kColumnX : kColumnX;
        // The right column starts again at the top: action 7 is its row 0, at y = 290.
        const float y =
            kFirstRowY - kRowStep * static_cast<float>(left ? a : a - kLeftColumnActions);
        const std::string id(actions[static_cast<std::size_t>(a)].id);
        engine::Text& label = MakeText(panel, id, {0.5f, 0.5f}, {column + kLabelX, y}, kLabelSize,
                                       32, ControlsMenu::ActionName(a));
        // Right-aligned, so that names of any length end next to their first slot.
        label.alignment = engine::TextAnchor::MiddleRight;
        // The number is the slot's place within its kind, so the pad slot is 0 again and not 2.
        // The order has to match the suffixes and kSlotX.
        const InputBindings::Slot slots[] = {
            {a, Kind::Key, 0}, {a, Kind::Key, 1}, {a, Kind::PadButton, 0}};
        for (int i = 0; i < 3; ++i) {
            const char* suffix[] = {"Key1", "Key2", "Pad"};
            engine::Button& slot = MakeButton(panel, id + suffix[i], {0.5f, 0.5f},
                                              {column + kSlotX[i], y}, kSlotSize, "", 0.4f);
            // Pairs the button with the binding it shows, three for each action in turn.
            menu.slotButtons.push_back({slots[i], &slot});
            if (a == 0 && i == 0) slot.defaultFocus = true;
        }
    }
    // Top right, across from the back button: the screen's foot holds the keys' hint.
    menu.resetButton = &MakeButton(panel, "Reset", {1.0f, 1.0f}, {-50.0f, -40.0f}, {440, 100},
                                   Text("controlsReset"));

    // Waiting for a key: the shade gives up when clicked.
    engine::Image& shade = MakeWindow(panel, "Prompt", {1100, 360});
    SceneObject& prompt = *shade.GetSceneObject().Parent();
    // Takes clicks but stays out of keyboard and pad navigation.
    engine::Button& shadeButton = ui::AddButton(shade, engine::NavigationMode::None);
    menu.prompt = &prompt;
    menu.promptShade = &shadeButton;
    menu.promptText =
        &MakeText(prompt, "Text", {0.5f, 0.5f}, {0.0f, 0.0f}, {1000, 300}, 48, "", Color::Black());

    // Unlike the prompt, this window's shade gets no button here.
    SceneObject& question = *MakeWindow(panel, "Question", {1300, 460}).GetSceneObject().Parent();
    menu.question = &question;
    menu.questionText = &MakeText(question, "Text", {0.5f, 0.5f}, {0.0f, 80.0f}, {1200, 240}, 48,
                                  "", Color::Black());
    // A row that closes up around the answers a question leaves out.
    SceneObject& answers = question.CreateChild("Answers");
    // Just wide enough for three answers: 3 * 380 + 2 * 40 = 1220.
    engine::RectTransform::Require(answers).PlaceAt({0.5f, 0.5f}, {0.0f, -140.0f}, {1220, 100});
    auto& row = answers.AddComponent<engine::HorizontalLayoutGroup>();
    row.spacing = 40.0f;
    row.childAlignment = engine::TextAnchor::MiddleCenter;
    // Without this the row would share out its spare width, and two answers would drift apart
    // instead of staying together in the middle.
    row.childForceExpandWidth = false;
    row.childForceExpandHeight = false;
    menu.answers = &row;
    // The zero position is a placeholder, as the row places its children.
    menu.cancelButton = &MakeButton(answers, "Cancel", {0.5f, 0.5f}, {0.0f, 0.0f}, {380, 100},
                                    Text("controlsCancel"));
    // The focus starts on the answer that cancels, not on one that changes a binding.
    menu.cancelButton->defaultFocus = true;
    menu.moveButton =
        &MakeButton(answers, "Move", {0.5f, 0.5f}, {0.0f, 0.0f}, {380, 100}, Text("controlsMove"));
    menu.shareButton = &MakeButton(answers, "Share", {0.5f, 0.5f}, {0.0f, 0.0f}, {380, 100},
                                   Text("controlsShare"));
    return menu;
}

}  // namespace vantry::scenes
