#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputDevice.h"

namespace engine {
class Text;
class Button;
}  // namespace engine

namespace vantry {

class GameTimeController;

// The modal message window: one localized message or a sequence of pages. The game stays
// paused from the first page until the window closes; it resumes one frame after the closing
// click (a second click in that frame changes nothing). Texts are read for the device in use
// (engine::DeviceText), and read again when the player changes device.
class GameMessage : public engine::Behaviour {
public:
    // Invoked after the window has closed, if set.
    std::function<void()> MessageShown;

    // Scene data.
    engine::Ref<engine::SceneObject> messageObject;
    engine::Ref<engine::Text> messageText;
    engine::Ref<engine::Text> shortDescriptionText;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Button> closeButton2;
    engine::Ref<GameTimeController> timeController;
    engine::Ref<engine::SceneObject> infoChar;

    // One message; both arguments are localization keys (an empty short one clears the line).
    void ShowWithPause(const std::string& v, const std::string& shortDescripton);
    // Pages from `startWithIndex` on, each a localization key; either close button turns the
    // page, and on the last page closes. `shortDescription` is shown as it is.
    void ShowSequenceWithPause(const std::vector<std::string>& description,
                               const std::string& shortDescription, int startWithIndex);
    void CloseButtonLogic();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine Closing();
    void CancelClosing();
    void SetCloseAction(const std::function<void()>& action);
    void ShowTexts();
    void OnDeviceChanged(engine::InputDevice device);

    // What the window shows: keys, and whether the short line is a key or shown as it is.
    std::string shownKey;
    std::string shownShortKey;
    bool shortIsKey = false;
    engine::RoutineHandle closing;
    bool subscribedToDevices = false;
};

}  // namespace vantry
