/*
 * Keeps the enabled canvases, modal screens and shortcuts, and derives layout, drawing and input
 * from them. FrameBegin runs shortcuts, focus and hover; Render lays the root canvases out, top
 * down. One order underlies drawing, hit tests, modal blocking and the choice of shortcut: root
 * canvases by sortOrder, a parent before its children, siblings by index. CollectGraphics walks
 * the tree in that order and DrawKey expresses it as a comparable vector, so a change to one must
 * be matched in the other.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Log.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/ButtonShortcut.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ModalScreen.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// Keeps the order of the survivors, which matters: a rect's graphics are drawn in list order.
template <class T>
void DropDead(std::vector<Ref<T>>& list) {
    std::erase_if(list, [](const Ref<T>& r) { return !r; });
}

}  // namespace

// Both helpers receive a system still under construction. textures_ is declared after them and
// does not exist yet, so their constructors must not touch Textures().
UiSystem::UiSystem()
    : events_(std::make_unique<EventSystem>(*this)),
      focus_(std::make_unique<FocusNavigator>(*this)) {
    TakeScreenSize();
}

// Defined here because the header only forward-declares EventSystem and FocusNavigator, and
// unique_ptr needs complete types to delete them.
UiSystem::~UiSystem() = default;

UiSystem& UiSystem::Get() {
    return Engine::Current().RequireSystem<UiSystem>("user-interface system");
}

void UiSystem::SetTextScale(float scale) {
    textScale_ = std::isfinite(scale) ? std::clamp(scale, 1.0f, kMaxTextScale) : 1.0f;
}

void UiSystem::SetScreenSize(const Vector2& pixels) {
    // Written as a negated test so that NaN, which fails every comparison, is refused too.
    if (!(pixels.x >= 1.0f && pixels.y >= 1.0f)) {
        Log::Warning("screen size {}x{} ignored; the user interface keeps {}x{}", pixels.x,
                     pixels.y, screenSize_.x, screenSize_.y);
        return;
    }
    screenSize_ = pixels;
    // From here on TakeScreenSize returns early, so changes of engine::Screen no longer reach the
    // canvases.
    screenSizeFixed_ = true;
    UpdateLayout();
}

void UiSystem::TakeScreenSize() {
    if (screenSizeFixed_) return;
    const Vector2 screen{static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
    // A minimised window may report 0×0: keep laying out for the last real size.
    if (screen.x >= 1.0f && screen.y >= 1.0f) screenSize_ = screen;
}

void UiSystem::FrameBegin(float realDeltaTime) {
    TakeScreenSize();
    // Shortcuts first: a key a screen binds (Esc, M) is that screen's, and the focus only sees
    // what the screen left behind once it acted.
    DispatchShortcuts();
    focus_->Update(realDeltaTime);
    // Last, so hover is worked out against whatever the shortcuts and focus moves left on the
    // screen.
    events_->UpdateHover();
}

void UiSystem::UpdateLayout() {
    TakeScreenSize();
    // Nothing run from LayOut may call UpdateLayout or DrawList(out): both refill rootsScratch_,
    // which the loop below is walking.
    SortRootCanvases(rootsScratch_);
    for (Canvas* canvas : rootsScratch_)
        LayOut(canvas->GetSceneObject(), Rect{});
}

// Top down, so each rect is laid out in a parent rect that is already current.
void UiSystem::LayOut(SceneObject& o, const Rect& parentRect) {
    // The whole subtree is skipped, so its rects stay as the last layout that reached them left
    // them.
    if (!o.ActiveInHierarchy()) return;
    auto* rt = o.GetComponent<RectTransform>();
    if (!rt) return;  // below a plain object nothing lays out
    const Rect rect = rt->LayOutIn(parentRect);
    DropDead(rt->layoutGroups_);
    // Layout groups place the children; they never change their own rect.
    for (std::size_t i = 0; i < rt->layoutGroups_.size(); ++i) {
        // Tested again although dead groups were just dropped, in case an earlier group's
        // SetLayout destroyed this one. Walking by index, with the size read each time, also copes
        // with a list that grows meanwhile.
        if (LayoutGroup* group = rt->layoutGroups_[i].Get(); group && group->IsActiveAndEnabled()) {
            group->SetLayout();
        }
    }
    // After the groups, so each child is laid out with the placement its group has just given it.
    for (std::size_t i = 0; i < o.Children().size(); ++i)
        LayOut(*o.Children()[i], rect);
}

// Appends an object's own graphics before its children's, so children are drawn over their parent.
// As in LayOut, an inactive object or one without a RectTransform ends the walk for everything
// below it.
void UiSystem::CollectGraphics(const SceneObject& o, std::vector<Graphic*>& out) {
    if (!o.ActiveInHierarchy()) return;
    auto* rt = o.GetComponent<RectTransform>();
    if (!rt) return;
    // Must come first: the loop below dereferences each reference without testing it.
    DropDead(rt->graphics_);
    for (const Ref<Graphic>& g : rt->graphics_) {
        if (g->IsActiveAndEnabled()) out.push_back(g.Get());
    }
    for (const auto& child : o.Children())
        CollectGraphics(*child, out);
}

void UiSystem::Render() {
    UpdateLayout();
}

// Fills a vector of its own instead of rootsScratch_, so DrawKey and RaycastAll can ask for the
// order while a layout or draw pass walks the scratch list.
std::vector<Canvas*> UiSystem::RootCanvasesInDrawOrder() const {
    std::vector<Canvas*> roots;
    SortRootCanvases(roots);
    return roots;
}

void UiSystem::SortRootCanvases(std::vector<Canvas*>& roots) const {
    roots.clear();
    for (Canvas* c : canvases_) {
        // Nested canvases are left out, as the walk from their root reaches them; their sortOrder
        // plays no part in this order.
        if (c->IsRootCanvas()) roots.push_back(c);
    }
    // Insertion sort: stable like std::stable_sort, without its scratch buffer, and a screen
    // has a handful of canvases.
    for (std::size_t i = 1; i < roots.size(); ++i) {
        Canvas* c = roots[i];
        std::size_t j = i;
        // The strict comparison leaves equal canvases in enable order. With A at 1, B at 0 and C
        // at 1, B moves ahead of A, while C stops behind A, giving B, A, C.
        for (; j > 0 && c->sortOrder < roots[j - 1]->sortOrder; --j)
            roots[j] = roots[j - 1];
        roots[j] = c;
    }
}

std::vector<Graphic*> UiSystem::DrawList() const {
    std::vector<Graphic*> out;
    for (Canvas* canvas : RootCanvasesInDrawOrder())
        CollectGraphics(canvas->GetSceneObject(), out);
    return out;
}

void UiSystem::DrawList(std::vector<Graphic*>& out) {
    out.clear();
    SortRootCanvases(rootsScratch_);
    for (Canvas* canvas : rootsScratch_)
        CollectGraphics(canvas->GetSceneObject(), out);
}

Graphic* UiSystem::Raycast(const Vector2& screen) const {
    const std::vector<Graphic*> hits = RaycastAll(screen);
    return hits.empty() ? nullptr : hits.front();
}

// Tests against the rects of the last layout pass and does not lay out itself, so a caller that
// has changed the tree runs UpdateLayout first.
std::vector<Graphic*> UiSystem::RaycastAll(const Vector2& screen) const {
    std::vector<Graphic*> drawn = DrawList();
    const ModalScreen* modal = TopModal();
    const SceneObject* modalObject = modal ? &modal->GetSceneObject() : nullptr;
    std::vector<int> modalKey;
    bool reachedModal = false;
    std::vector<Graphic*> hits;
    for (auto it = drawn.rbegin(); it != drawn.rend(); ++it) {
        if (modalObject) {
            // Front to back: what is drawn after the modal screen, then the screen's own
            // graphics (one run in draw order), then only what lies under it.
            if (IsSelfOrBelow((*it)->GetSceneObject(), *modalObject)) {
                reachedModal = true;
            } else if (reachedModal) {
                // The modal screen's graphics form one unbroken run, so the first foreign graphic
                // after it lies beneath the screen, and so does everything still to come.
                break;
            } else {
                if (modalKey.empty()) modalKey = DrawKey(*modalObject);
                // Needed for a modal screen that draws no graphics itself, where reachedModal
                // never becomes true. With the screen at {0,2}, a graphic at {1,0} is above it and
                // is tested, while one at {0,1} is below and ends the walk.
                if (DrawKey((*it)->GetSceneObject()) < modalKey) break;
            }
        }
        if ((*it)->raycastTarget && (*it)->Raycast(screen)) hits.push_back(*it);
    }
    return hits;
}

bool UiSystem::IsSelfOrBelow(const SceneObject& object, const SceneObject& ancestor) {
    for (const SceneObject* o = &object; o; o = o->Parent()) {
        if (o == &ancestor) return true;
    }
    return false;
}

// Keys compare lexicographically, and the greater one is drawn later. Child 0 of child 3 of the
// second root canvas collects 0, 3, 1 on the way up and is reversed to {1,3,0}; its parent {1,3}
// is a prefix and so compares less. Inactive objects get a key as well, so callers check activity
// themselves.
std::vector<int> UiSystem::DrawKey(const SceneObject& object) const {
    const auto* rect = object.GetComponent<RectTransform>();
    const Canvas* root = rect ? rect->GetRootCanvas() : nullptr;
    if (!root) return {};
    const std::vector<Canvas*> roots = RootCanvasesInDrawOrder();
    auto place = std::find(roots.begin(), roots.end(), root);
    // The root canvas is not among the enabled ones.
    if (place == roots.end()) return {};
    std::vector<int> key;
    const SceneObject& top = root->GetSceneObject();
    for (const SceneObject* o = &object; o != &top && o->Parent(); o = o->Parent()) {
        const auto& siblings = o->Parent()->Children();
        const auto at = std::find_if(siblings.begin(), siblings.end(),
                                     [&](const auto& child) { return child.get() == o; });
        key.push_back(static_cast<int>(at - siblings.begin()));
    }
    key.push_back(static_cast<int>(place - roots.begin()));
    std::reverse(key.begin(), key.end());
    return key;
}

ModalScreen* UiSystem::TopModal() const {
    ModalScreen* top = nullptr;
    std::vector<int> topKey;
    for (const Ref<ModalScreen>& m : modals_) {
        if (!m || !m->IsActiveAndEnabled()) continue;
        std::vector<int> key = DrawKey(m->GetSceneObject());
        if (key.empty()) continue;  // drawn nowhere: blocks nothing
        // Strictly greater, so of two modal screens on one object the one enabled first stays on
        // top.
        if (!top || key > topKey) {
            top = m.Get();
            topKey = std::move(key);
        }
    }
    return top;
}

bool UiSystem::AcceptsInput(const SceneObject& object) const {
    const ModalScreen* modal = TopModal();
    if (!modal) return true;
    const std::vector<int> key = DrawKey(object);
    // With the top modal screen at {0,2}, its child {0,2,4} and a canvas sorted above it, {1},
    // take input; its sibling {0,1} does not.
    return !key.empty() && key >= DrawKey(modal->GetSceneObject());
}

void UiSystem::AddModal(ModalScreen& modal) {
    DropDead(modals_);
    if (std::find(modals_.begin(), modals_.end(), &modal) == modals_.end()) {
        modals_.emplace_back(&modal);
    }
    // Before the event, so subscribers find the game's buttons already in their new state.
    HoldBackGameButtons();
    ModalsChanged.Raise();
}

void UiSystem::RemoveModal(ModalScreen& modal) {
    // Dead references go too: one left behind would keep modals_ non-empty and the game's buttons
    // held back.
    std::erase_if(modals_, [&](const Ref<ModalScreen>& m) { return !m || m.Get() == &modal; });
    HoldBackGameButtons();
    ModalsChanged.Raise();
}

// Goes by whether any screen is listed, so closing one of two leaves the buttons held back until
// the second goes.
void UiSystem::HoldBackGameButtons() const {
    if (InputSystem* input = InputSystem::Find()) input->HoldBackGameButtons(!modals_.empty());
}

void UiSystem::AddShortcut(ButtonShortcut& shortcut) {
    DropDead(shortcuts_);
    if (std::find(shortcuts_.begin(), shortcuts_.end(), &shortcut) == shortcuts_.end()) {
        shortcuts_.emplace_back(&shortcut);
    }
}

void UiSystem::RemoveShortcut(ButtonShortcut& shortcut) {
    std::erase_if(shortcuts_,
                  [&](const Ref<ButtonShortcut>& s) { return !s || s.Get() == &shortcut; });
}

// Works in two steps: it gathers the names pressed this frame before any callback runs, then
// presses at most one button for each name.
void UiSystem::DispatchShortcuts() {
    const InputSystem* input = InputSystem::Find();
    if (!input || shortcuts_.empty()) return;
    std::vector<std::string> pressed;
    for (const Ref<ButtonShortcut>& s : shortcuts_) {
        if (!s) continue;
        for (const std::string& name : s->buttons) {
            // Each name is taken once however many shortcuts share it; otherwise one press of
            // "Cancel" could close two screens.
            if (input->GetButtonDown(name) &&
                std::find(pressed.begin(), pressed.end(), name) == pressed.end()) {
                pressed.push_back(name);
            }
        }
    }
    for (const std::string& name : pressed) {
        // Looked up again for every press: the one before may have opened or closed a screen.
        Button* best = nullptr;
        std::vector<int> bestKey;
        const std::vector<Ref<ButtonShortcut>> shortcuts = shortcuts_;
        for (const Ref<ButtonShortcut>& s : shortcuts) {
            if (!s || !s->IsActiveAndEnabled()) continue;
            if (std::find(s->buttons.begin(), s->buttons.end(), name) == s->buttons.end()) continue;
            Button* button = s->target.Get();
            if (!button || !button->IsActiveAndEnabled() || !button->IsInteractable()) continue;
            const SceneObject& object = button->GetSceneObject();
            if (!AcceptsInput(object)) continue;
            std::vector<int> key = DrawKey(object);
            // The button drawn topmost wins: with "Cancel" bound at {0,1,2} and at {1,0}, the
            // second is pressed. On equal keys the shortcut enabled first wins.
            if (!best || key > bestKey) {
                best = button;
                bestKey = std::move(key);
            }
        }
        if (!best) continue;
        // Caught per press, so a failing callback does not keep the remaining names from being
        // dispatched. Exceptions not derived from std::exception still pass through.
        try {
            best->onClick.Invoke();
        } catch (const std::exception& e) {
            Log::Error("the '{}' shortcut of '{}' failed: {}", name, best->GetSceneObject().Name(),
                       e.what());
        }
    }
}

void UiSystem::OnHover(const std::optional<Vector2>& screen) {
    events_->PointerHover(screen);
}

bool UiSystem::OnPointer(const PointerEvent& event) {
    switch (event.phase) {
        case PointerPhase::Down:
            return events_->PointerDown(event.pointerId, event.position);
        case PointerPhase::Move:
            events_->PointerMove(event.pointerId, event.position);
            return false;
        case PointerPhase::Up:
            events_->PointerUp(event.pointerId, event.position);
            return false;
    }
    return false;
}

// Stored as a plain pointer that SortRootCanvases dereferences unchecked, so a canvas must be
// removed before it is destroyed. A duplicate entry would be laid out and drawn twice. Enabling a
// canvas again puts it last among those of equal sortOrder.
void UiSystem::AddCanvas(Canvas& canvas) {
    if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end()) {
        canvases_.push_back(&canvas);
    }
}

void UiSystem::RemoveCanvas(Canvas& canvas) {
    std::erase(canvases_, &canvas);
}

}  // namespace engine
