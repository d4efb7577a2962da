#pragma once

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "support/EngineFixture.h"

namespace vantry::test {

// A headless 1280×720 screen with helpers to build widgets. Canvases use one pixel per unit
// unless a test says otherwise, so canvas units read as pixels; the screen's centre is
// (640, 360).
class UiTest : public EngineTest {
protected:
    UiTest() { engine::UiSystem::Get().SetScreenSize({1280.0f, 720.0f}); }

    engine::Canvas& MakeCanvas(const char* name = "Canvas", int sortOrder = 0) {
        engine::SceneObject& o = ActiveScene().CreateObject(name);
        engine::Canvas& canvas = o.AddComponent<engine::Canvas>();
        canvas.sortOrder = sortOrder;
        return canvas;
    }
    // A child with point anchors at the parent's centre, pivot in its middle.
    engine::RectTransform& MakeRect(engine::SceneObject& parent, const char* name,
                                    engine::Vector2 position, engine::Vector2 size) {
        engine::SceneObject& o = parent.CreateChild(name);
        auto& rt = o.AddComponent<engine::RectTransform>();
        rt.SetAnchoredPosition(position);
        rt.SetSizeDelta(size);
        return rt;
    }
    engine::Button& MakeButton(engine::SceneObject& parent, const char* name,
                               engine::Vector2 position, engine::Vector2 size) {
        engine::SceneObject& o = MakeRect(parent, name, position, size).GetSceneObject();
        o.AddComponent<engine::Image>();
        return o.AddComponent<engine::Button>();
    }

    engine::EventSystem& Events() { return engine::EventSystem::Current(); }
    void Click(engine::Vector2 at, int pointer = 0) {
        Events().PointerDown(pointer, at);
        Events().PointerUp(pointer, at);
    }
};

}  // namespace vantry::test
