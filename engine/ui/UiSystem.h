#pragma once

#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/System.h"
#include "engine/input/PointerSink.h"
#include "engine/ui/UiTextures.h"

namespace engine {

class Canvas;
class Graphic;
class EventSystem;
class ModalScreen;
class ButtonShortcut;
class FocusNavigator;
struct FocusOutline;
class SceneObject;
struct Rect;

// The user interface's engine service: the screen size the canvases scale to, the enabled
// canvases, the layout pass, the pointer dispatch (EventSystem), modal screens, key shortcuts
// and the keyboard and pad focus (FocusNavigator, run each frame after input). It is the
// PointerSink the mouse and touch sources hand their pointers to. Drawing is the renderer's
// (engine/ui/gl): it reads DrawList() after the layout pass and finds sprites' pictures in
// Textures(). Add it after the InputSystem: its frame start dispatches the key shortcuts and
// the focus moves of the presses the input system has just read.
class UiSystem final : public System, public PointerSink {
public:
    UiSystem();
    ~UiSystem() override;

    // The running engine's user-interface system, made with its other systems; without one,
    // std::logic_error (Engine::RequireSystem).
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
    // The same into `out` (emptied first), keeping its storage from frame to frame.
    void DrawList(std::vector<Graphic*>& out);
    // The topmost raycast target under `screen` (pixels), or null. Nothing under the top modal
    // screen is hit.
    Graphic* Raycast(const Vector2& screen) const;
    // Raycast targets under `screen` (pixels), front to back, down to the top modal screen.
    std::vector<Graphic*> RaycastAll(const Vector2& screen) const;

    // Modal screens (ModalScreen): the one drawn on top of those up now, or null.
    ModalScreen* TopModal() const;
    // Whether `object` may take input now: no modal screen is up, or it is drawn at or above
    // the top one (its own children included). Objects under no canvas take none while a modal
    // screen is up.
    bool AcceptsInput(const SceneObject& object) const;
    // Raised when a modal screen comes up or goes, so what names keys (KeyLabel, DeviceHint)
    // can hide while a screen over it takes those keys.
    Event<> ModalsChanged;
    // Called by modal screens and shortcuts as they are enabled and disabled.
    void AddModal(ModalScreen& modal);
    void RemoveModal(ModalScreen& modal);
    void AddShortcut(ButtonShortcut& shortcut);
    void RemoveShortcut(ButtonShortcut& shortcut);

    EventSystem& Events() { return *events_; }
    FocusNavigator& Focus() { return *focus_; }
    const FocusNavigator& Focus() const { return *focus_; }
    // Pointers from the devices, passed on to Events(); a down reports whether it hit the user
    // interface.
    bool OnPointer(const PointerEvent& event) override;
    void OnHover(const std::optional<Vector2>& screen) override;

    // The player's text size: every text is drawn up to this many times its font size, as large
    // as fits its rect (no further out of it than at its own size, with no more lines cut off
    // and no word broken that was whole); never smaller than its own size. 1 to kMaxTextScale.
    static constexpr float kMaxTextScale = 2.0f;
    void SetTextScale(float scale);
    float TextScale() const { return textScale_; }

    UiTextures& Textures() { return textures_; }
    const UiTextures& Textures() const { return textures_; }

    // Called by canvases as they are enabled and disabled.
    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);

private:
    static void LayOut(SceneObject& o, const Rect& parentRect);
    static void CollectGraphics(const SceneObject& o, std::vector<Graphic*>& out);

    void TakeScreenSize();
    // Where `object` is drawn: its root canvas's place among the root canvases, then the child
    // index at each level below the canvas (children draw after their parent). Empty when no
    // root canvas draws it.
    std::vector<int> DrawKey(const SceneObject& object) const;
    static bool IsSelfOrBelow(const SceneObject& object, const SceneObject& ancestor);
    void HoldBackGameButtons() const;
    void DispatchShortcuts();
    // RootCanvasesInDrawOrder into `roots` (emptied first).
    void SortRootCanvases(std::vector<Canvas*>& roots) const;

    Vector2 screenSize_{1280.0f, 720.0f};
    bool screenSizeFixed_ = false;
    float textScale_ = 1.0f;
    std::vector<Canvas*> canvases_;               // enabled canvases, in enable order
    std::vector<Canvas*> rootsScratch_;           // root canvases, kept for the storage
    std::vector<Ref<ModalScreen>> modals_;        // enabled, in enable order
    std::vector<Ref<ButtonShortcut>> shortcuts_;  // enabled, in enable order
    std::unique_ptr<EventSystem> events_;
    std::unique_ptr<FocusNavigator> focus_;
    UiTextures textures_;
};

}  // namespace engine
