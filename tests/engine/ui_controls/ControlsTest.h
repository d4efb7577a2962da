#pragma once

#include <optional>
#include <string>

#include "engine/devices/sdl/SdlInputFixture.h"
#include "engine/input/SdlPointerInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/OnScreenButton.h"
#include "engine/ui/OnScreenJoystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace vantry::test {

// A windowed run's input chain on a 1280×720 window: SDL events (pushed by the test) through
// the pointer source into the user interface, whose controls feed the virtual buttons and axes.
// The canvas scales a 1920×1080 layout, as the game's do: 1.5 canvas units a pixel. The engine
// has the devices' systems and the user interface after them, in the services' order.
class ControlsTest : public SdlInputTest {
protected:
    static constexpr std::uint32_t kWindow = 3;

    ControlsTest() {
        GetEngine().AddSystem<engine::UiSystem>();
        input.AddSource<engine::SdlPointerInput>(pump, [](std::uint32_t id) {
            return id == kWindow ? std::optional(engine::SdlPointerInput::WindowSize{
                                       {1280.0f, 720.0f}, {1280.0f, 720.0f}})
                                 : std::nullopt;
        });
        engine::UiSystem::Get().SetScreenSize({1280.0f, 720.0f});
        engine::SceneObject& o = ActiveScene().CreateObject("HUD");
        canvas_ = &o.AddComponent<engine::Canvas>();
        canvas_->scaleMode = engine::CanvasScaleMode::ScaleWithScreenSize;
        canvas_->referenceResolution = {1920.0f, 1080.0f};
        canvas_->matchWidthOrHeight = 0.5f;
    }

    engine::SceneObject& Canvas() { return canvas_->GetSceneObject(); }

    // An image at `pixels` (its centre, screen pixels) with a size in canvas units, hanging
    // from the screen's lower-left corner.
    engine::Image& MakeImage(engine::SceneObject& parent, const std::string& name,
                             engine::Vector2 pixels, engine::Vector2 size) {
        engine::SceneObject& o = parent.CreateChild(name);
        auto& rt = engine::RectTransform::Require(o);
        rt.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
        rt.SetPivot({0.5f, 0.5f});
        rt.SetAnchoredPosition(pixels * 1.5f);
        rt.SetSizeDelta(size);
        return o.AddComponent<engine::Image>();
    }
    engine::OnScreenJoystick& MakeJoystick(engine::Vector2 pixels) {
        engine::Image& knob = MakeImage(Canvas(), "Knob", pixels, {160, 160});
        return knob.GetSceneObject().AddComponent<engine::OnScreenJoystick>();
    }
    engine::OnScreenButton& MakeHeldButton(const std::string& button, engine::Vector2 pixels) {
        engine::Image& face = MakeImage(Canvas(), button, pixels, {200, 200});
        auto& held = face.GetSceneObject().AddComponent<engine::OnScreenButton>();
        held.buttonName = button;
        return held;
    }

    // Screen pixels, origin lower-left; SDL's window points run down from the top.
    static void Mouse(Uint32 type, engine::Vector2 at) {
        SDL_Event e{};
        e.type = type;
        const int x = static_cast<int>(at.x), y = static_cast<int>(720.0f - at.y);
        if (type == SDL_MOUSEMOTION) {
            e.motion.windowID = kWindow;
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.windowID = kWindow;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        Push(e);
    }
    static void Finger(Uint32 type, SDL_FingerID finger, engine::Vector2 at) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = finger;
        e.tfinger.x = at.x / 1280.0f;
        e.tfinger.y = 1.0f - at.y / 720.0f;
        e.tfinger.windowID = kWindow;
        Push(e);
    }
    static engine::Vector2 ScreenPosition(const engine::Component& c) {
        return engine::Vector2(c.GetTransform().Position());
    }

private:
    engine::Canvas* canvas_ = nullptr;
};

}  // namespace vantry::test
