#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/input/InputDevice.h"

namespace engine {

// A line of help on a Text's object that names the keys of the device in use: the text of
// `key` through DeviceText ("Arrow keys: move  {Submit}: choose" reads "… Enter: choose" on a
// keyboard, "… A: choose" on a pad), written again whenever the device, the bindings or the
// language change. A variant that reads empty (touch: the buttons on screen say enough) hides the
// line, and so does a modal screen over it (a question up takes the keys the line names; the
// screen on top says what its own keys do).
class DeviceHint final : public Behaviour {
public:
    bool IsBuiltIn() const override { return true; }

    // Scene data: the localization key.
    std::string key;

    // Writes the line for the device in use now.
    void Refresh();

protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    void OnDeviceChanged(InputDevice device);
    void OnLanguageChanged();
    bool subscribedToDevices_ = false;
    bool subscribedToLanguage_ = false;
    bool subscribedToModals_ = false;
};

}  // namespace engine
