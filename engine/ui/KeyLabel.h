#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/input/InputDevice.h"

namespace engine {

// A small text beside a button that names its key on the device in use ("Esc", "Start",
// "Enter"): the label of the first of `buttons` bound on that device. Its Text is disabled
// (hidden) while there is none (touch: the button on screen is what one presses), and while a
// modal screen over it takes the keys (under a window, its key presses the window's button, not
// this one). Put it on a Text's object.
class KeyLabel final : public Behaviour {
public:
    bool IsBuiltIn() const override { return true; }

    // Scene data: virtual button names, in order of preference.
    std::vector<std::string> buttons;

    // What the label shows for `device`.
    std::string LabelFor(InputDevice device) const;
    // Shows the label of the device in use now (done on enable and on every change of device,
    // of the bindings or of the modal screens up).
    void Refresh();

protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    void OnDeviceChanged(InputDevice device);
    bool subscribed_ = false;
    bool subscribedToModals_ = false;
};

}  // namespace engine
