#pragma once

#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/System.h"
#include "engine/input/PointerSink.h"
#include "engine/ui/UiTextures.h"

namespace engine {

class Canvas;
class Graphic;
class EventSystem;
class FocusNavigator;
struct FocusOutline;
class SceneObject;
struct Rect;

// The user interface's engine service: the screen size the canvases scale to, the enabled
// canvases, the layout pass, the pointer dispatch (EventSystem) and the keyboard and pad focus
// (FocusNavigator, run each frame after input). It is the PointerSink the
// mouse and touch sources hand their pointers to. Drawing is the renderer's (engine/ui/gl): it
// reads DrawList() after the layout pass and finds sprites' pictures in Textures().
class UiSystem final : public System, public PointerSink {
public:
    UiSystem();
    ~UiSystem() override;

    // The running engine's user-interface system; added on first use when the program did not
    // add it.
    static UiSystem& Get();

    // Pixels of the drawable area the canvases cover: engine::Screen's size (the render
    // backend's, 1280×720 with no renderer), taken at the start of each frame and of each layout
    // pass, unless SetScreenSize fixed one (tests, tools). Sizes below one pixel are ignored.
    void SetScreenSize(const Vector2& pixels);
    Vector2 ScreenSize() const { return screenSize_; }
    void FrameBegin(float realDeltaTime) override;

    // Brings every canvas up to date: layout groups place their children, rects move their
    // transforms. Runs in the Render step and before each pointer hit test.
    void UpdateLayout();
    void Render() override;

    // Root canvases, back to front (sort order, then enable order).
    std::vector<Canvas*> RootCanvasesInDrawOrder() const;
    // The graphics to draw this frame, back to front. Valid until objects change.
    std::vector<Graphic*> DrawList() const;
    // The topmost raycast target under `screen` (pixels), or null.
    Graphic* Raycast(const Vector2& screen) const;
    // Raycast targets under `screen` (pixels), front to back.
    std::vector<Graphic*> RaycastAll(const Vector2& screen) const;

    EventSystem& Events() { return *events_; }
    FocusNavigator& Focus() { return *focus_; }
    const FocusNavigator& Focus() const { return *focus_; }
    // Pointers from the devices, passed on to Events(); a down reports whether it hit the user
    // interface.
    bool OnPointer(const PointerEvent& event) override;

    UiTextures& Textures() { return textures_; }
    const UiTextures& Textures() const { return textures_; }

    // Called by canvases as they are enabled and disabled.
    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);

private:
    static void LayOut(SceneObject& o, const Rect& parentRect);
    static void CollectGraphics(const SceneObject& o, std::vector<Graphic*>& out);

    void TakeScreenSize();
    // RootCanvasesInDrawOrder into `roots` (emptied first).
    void SortRootCanvases(std::vector<Canvas*>& roots) const;

    Vector2 screenSize_{1280.0f, 720.0f};
    bool screenSizeFixed_ = false;
    std::vector<Canvas*> canvases_;      // enabled canvases, in enable order
    std::vector<Canvas*> rootsScratch_;  // the layout pass's root canvases, kept for the storage
    std::unique_ptr<EventSystem> events_;
    std::unique_ptr<FocusNavigator> focus_;
    UiTextures textures_;
};

}  // namespace engine
