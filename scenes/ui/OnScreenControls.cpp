/*
 * Builds the touch controls: an invisible touch area, a joystick drawn as a knob over its
 * background, and buttons that hold a named virtual button while pressed. BuildOnScreenControls
 * makes the panel first because the other parts are its children, then links the touch area to the
 * joystick and the background and returns references to the parts. The buttons act through names
 * from engine::InputNames. HoldFlyingWhilePressed gives the same holding behaviour to a button
 * that already exists.
 */
#include "scenes/ui/OnScreenControls.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/platform/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/OnScreenButton.h"
#include "engine/ui/OnScreenJoystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ShowForDevice.h"
#include "engine/ui/Text.h"
#include "scenes/ui/UiKit.h"
#include "world/JoystickTouchArea.h"

namespace vantry::scenes::ui {

namespace {

using engine::Color;
using engine::Vector2;

}  // namespace

// The face image and the OnScreenButton share one object, with the label as a child, so the whole
// square answers the thumb.
engine::OnScreenButton& MakeHeldButton(engine::SceneObject& parent, const std::string& name,
                                       const Vector2& anchor, const Vector2& centre, float size,
                                       std::string_view virtualButton,
                                       const std::string& labelKey) {
    engine::Image& face =
        MakeImage(parent, name, anchor, {0.0f, 0.0f}, {size, size}, Color{1.0f, 1.0f, 1.0f, 0.45f});
    engine::SceneObject& o = face.GetSceneObject();
    auto& rt = engine::RectTransform::Require(o);
    // The pivot goes to the middle before the position is set, so `centre` means the middle of the
    // square: a size of 200 at (-150, 170) spans -250 to -50 across and 70 to 270 up from the
    // anchor.
    rt.SetPivot({0.5f, 0.5f});
    rt.SetAnchoredPosition(centre);
    // Keys and pads have their own buttons for this; the focus never lands here.
    AddButton(face, engine::NavigationMode::None);
    // The text follows the button's size: 200 gives 56, 150 gives 42.
    MakeText(o, "Text", {0.5f, 0.5f}, {0.0f, 0.0f}, {size, size}, static_cast<int>(size * 0.28f),
             engine::Localization::Get(labelKey));
    auto& held = o.AddComponent<engine::OnScreenButton>();
    held.buttonName = std::string(virtualButton);
    return held;
}

OnScreenControls BuildOnScreenControls(engine::SceneObject& canvas) {
    OnScreenControls controls;
    engine::SceneObject& panel = MakePanel(canvas, "TouchControls");
    // The gate sits on the canvas, not on the panel it switches, so hiding the panel does not
    // switch off the gate with it.
    auto& gate = canvas.AddComponent<engine::ShowForDevice>();
    gate.target = &panel;
    gate.device = engine::InputDevice::Touch;

    const Vector2 rest{380.0f, 380.0f};
    // Invisible, but a raycast target: it is what catches the thumb.
    engine::Image& area = MakeImage(panel, "JoystickTouchArea", {0.0f, 0.0f}, {0.0f, 0.0f},
                                    {900, 700}, Color::Clear());
    // Knob and background are placed by their centres, which the touch area moves; the area
    // takes every touch on them.
    auto centred = [&](const std::string& name, float size, float alpha) -> engine::Image& {
        engine::Image& image = MakeImage(panel, name, {0.0f, 0.0f}, {0.0f, 0.0f}, {size, size},
                                         Color{1.0f, 1.0f, 1.0f, alpha});
        auto& rt = engine::RectTransform::Require(image.GetSceneObject());
        rt.SetPivot({0.5f, 0.5f});
        rt.SetAnchoredPosition(rest);
        image.raycastTarget = false;
        return image;
    };
    // The background is made before the knob so that the knob is drawn in front. Around the
    // resting point the background spans 250 to 510 on both axes and the knob 300 to 460.
    engine::Image& back = centred("JoystickBack", 260.0f, 0.25f);
    engine::Image& knob = centred("JoystickKnob", 160.0f, 0.8f);
    auto& joystick = knob.GetSceneObject().AddComponent<engine::OnScreenJoystick>();
    auto& touchArea = area.GetSceneObject().AddComponent<JoystickTouchArea>();
    touchArea.joystick = &joystick;
    touchArea.backJoystick = &back.GetTransform();

    controls.panel = &panel;
    controls.touchArea = &touchArea;
    controls.joystick = &joystick;
    controls.knob = &knob.GetSceneObject();
    controls.background = &back.GetSceneObject();
    // From the lower-right corner, where the right thumb rests.
    controls.attack = &MakeHeldButton(panel, "AttackButton", {1.0f, 0.0f}, {-150.0f, 170.0f},
                                      200.0f, engine::InputNames::Fire1, "hudAttack");
    // Jump spans -445 to -295 from the right edge, which leaves 45 units before attack begins at
    // -250.
    controls.jump = &MakeHeldButton(panel, "JumpButton", {1.0f, 0.0f}, {-370.0f, 130.0f}, 150.0f,
                                    engine::InputNames::Jump, "hudJump");
    return controls;
}

void HoldFlyingWhilePressed(engine::SceneObject& button) {
    // Flying has its own key and pad button; the focus never lands here.
    if (auto* b = button.GetComponent<engine::Button>())
        b->navigation.mode = engine::NavigationMode::None;
    // Each call adds a component without looking for an earlier one, so call this once per button.
    button.AddComponent<engine::OnScreenButton>().buttonName =
        std::string(engine::InputNames::Flying);
}

}  // namespace vantry::scenes::ui
