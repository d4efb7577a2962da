/*
 * Builds a hidden message window and wires it to the `GameMessage` it returns. That component sits
 * on the canvas, outside the panel it controls, and receives the two texts, the two close buttons,
 * the speaker's picture and the time controller. Nothing is shown here: the panel and the picture
 * are both switched off at the end, after everything is wired.
 */
#include "scenes/ui/MessageWindow.h"

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/platform/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/ButtonShortcut.h"
#include "engine/ui/Image.h"
#include "engine/ui/ModalScreen.h"
#include "engine/ui/Text.h"
#include "game/GameMessage.h"
#include "game/GameTimeController.h"
#include "scenes/ui/Pictures.h"
#include "scenes/ui/UiKit.h"

namespace vantry::scenes::ui {

GameMessage& BuildMessageWindow(engine::SceneObject& canvas, GameTimeController& time, bool guide) {
    using engine::Color;
    auto& message = canvas.AddComponent<GameMessage>();
    engine::SceneObject& window = MakePanel(canvas, "MessageWindow");
    window.AddComponent<engine::ModalScreen>();
    MakeFill(window, "Shade", Color{0, 0, 0, 0.55f});
    // Opaque: buttons behind it would show through the message's words.
    MakeWindowPanel(window, "Panel", {0.5f, 0.5f}, {0.0f, 0.0f}, {1100, 620}, Color::White());
    message.messageObject = &window;
    message.messageText =
        &MakeText(window, "Message", {0.5f, 0.5f}, {0.0f, 80.0f}, {1000, 300}, 44);
    message.messageText->color = Color::Black();
    message.shortDescriptionText =
        &MakeText(window, "Short", {0.5f, 0.5f}, {0.0f, -120.0f}, {1000, 80}, 34);
    message.shortDescriptionText->color = Color{0.2f, 0.2f, 0.2f, 1.0f};
    message.closeButton = &MakeButton(window, "Close", {0.5f, 0.5f}, {0.0f, -230.0f}, {360, 110},
                                      engine::Localization::Get("messageOk"));
    message.closeButton->defaultFocus = true;
    MakeKeyLabel(message.closeButton->GetSceneObject(), "Key", {1.0f, 0.5f}, {120.0f, 0.0f},
                 {100, 44}, std::vector<std::string>{std::string(engine::InputNames::Submit)},
                 Color{0.25f, 0.25f, 0.3f, 1.0f});
    // Measured from the middle, this 90-unit button spans 455 to 545 across and 215 to 305 up,
    // just inside the 1100 by 620 panel's corner at (550, 310).
    message.closeButton2 = &MakeButton(window, "CloseCorner", {0.5f, 0.5f}, {500.0f, 260.0f},
                                       {90, 90}, engine::Localization::Get("closeMark"));
    // The back key (Esc, B) does what the X does, as a phone's back key closes a window.
    message.closeButton2->GetSceneObject().AddComponent<engine::ButtonShortcut>().buttons = {
        std::string(engine::InputNames::Cancel)};
    MakeKeyLabel(message.closeButton2->GetSceneObject(), "Key", {0.0f, 0.5f}, {-120.0f, 0.0f},
                 {100, 44}, std::vector<std::string>{std::string(engine::InputNames::Cancel)},
                 Color{0.25f, 0.25f, 0.3f, 1.0f});
    // The pig who speaks, beside the window's lower left.
    engine::Image& infoChar =
        MakePicture(canvas, "InfoChar", {0.0f, 0.0f}, {40.0f, 40.0f}, {320, 320}, Picture::PigFace);
    // Without `guide` only the image is disabled; the object still exists, so `message.infoChar`
    // is set in both cases.
    infoChar.SetEnabled(guide);  // the window shows and hides it either way
    message.infoChar = &infoChar.GetSceneObject();
    message.timeController = &time;
    window.SetActive(false);
    // The picture is placed on the canvas, not in the window, so hiding the window would leave it
    // up; it needs its own switch.
    message.infoChar->SetActive(false);
    return message;
}

}  // namespace vantry::scenes::ui
