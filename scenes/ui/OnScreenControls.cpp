#include "scenes/ui/OnScreenControls.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/OnScreenButton.h"
#include "engine/ui/OnScreenJoystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scenes/ui/UiKit.h"
#include "world/JoystickTouchArea.h"

namespace vantry::scenes::ui {

namespace {

using engine::Color;
using engine::Vector2;

// A plain square standing in for a button sprite, centred on `centre` from the lower-left.
engine::OnScreenButton& MakeHeldButton(engine::SceneObject& canvas, const std::string& name,
                                       const Vector2& centre, float size,
                                       std::string_view virtualButton, const std::string& label) {
    engine::Image& face = MakeImage(canvas, name, {0.0f, 0.0f}, centre - Vector2(size * 0.5f),
                                    {size, size}, Color{1.0f, 1.0f, 1.0f, 0.45f});
    engine::SceneObject& o = face.GetSceneObject();
    auto& button = o.AddComponent<engine::Button>();
    button.targetGraphic = &face;  // the pressed tint
    // Keys and pads have their own buttons for this; the focus never lands here.
    button.navigation.mode = engine::NavigationMode::None;
    MakeText(o, "Text", {0.5f, 0.5f}, {0.0f, 0.0f}, {size, size}, static_cast<int>(size * 0.3f),
             label);
    auto& held = o.AddComponent<engine::OnScreenButton>();
    held.buttonName = std::string(virtualButton);
    return held;
}

}  // namespace

OnScreenControls BuildOnScreenControls(engine::SceneObject& canvas) {
    OnScreenControls controls;
    const Vector2 rest{380.0f, 380.0f};
    // Invisible, but a raycast target: it is what catches the thumb.
    engine::Image& area = MakeImage(canvas, "JoystickTouchArea", {0.0f, 0.0f}, {0.0f, 0.0f},
                                    {900, 700}, Color::Clear());
    // Knob and background are placed by their centres, which the touch area moves; the area
    // takes every touch on them.
    auto centred = [&](const std::string& name, float size, float alpha) -> engine::Image& {
        engine::Image& image = MakeImage(canvas, name, {0.0f, 0.0f}, {0.0f, 0.0f}, {size, size},
                                         Color{1.0f, 1.0f, 1.0f, alpha});
        auto& rt = engine::RectTransform::Require(image.GetSceneObject());
        rt.SetPivot({0.5f, 0.5f});
        rt.SetAnchoredPosition(rest);
        image.raycastTarget = false;
        return image;
    };
    engine::Image& back = centred("JoystickBack", 260.0f, 0.25f);
    engine::Image& knob = centred("JoystickKnob", 160.0f, 0.8f);
    auto& joystick = knob.GetSceneObject().AddComponent<engine::OnScreenJoystick>();
    auto& touchArea = area.GetSceneObject().AddComponent<JoystickTouchArea>();
    touchArea.joystick = &joystick;
    touchArea.backJoystick = &back.GetTransform();

    controls.touchArea = &touchArea;
    controls.joystick = &joystick;
    controls.knob = &knob.GetSceneObject();
    controls.background = &back.GetSceneObject();
    controls.attack = &MakeHeldButton(canvas, "AttackButton", {1780.0f, 170.0f}, 200.0f,
                                      engine::InputNames::Fire1, "HIT");
    controls.jump = &MakeHeldButton(canvas, "JumpButton", {1580.0f, 150.0f}, 150.0f,
                                    engine::InputNames::Jump, "JUMP");
    return controls;
}

void HoldFlyingWhilePressed(engine::SceneObject& button) {
    // Flying has its own key and pad button; the focus never lands here.
    if (auto* b = button.GetComponent<engine::Button>())
        b->navigation.mode = engine::NavigationMode::None;
    button.AddComponent<engine::OnScreenButton>().buttonName =
        std::string(engine::InputNames::Flying);
}

}  // namespace vantry::scenes::ui
