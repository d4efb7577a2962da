#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Log.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

template <class T>
void DropDead(std::vector<Ref<T>>& list) {
    std::erase_if(list, [](const Ref<T>& r) { return !r; });
}

}  // namespace

UiSystem::UiSystem()
    : events_(std::make_unique<EventSystem>(*this)),
      focus_(std::make_unique<FocusNavigator>(*this)) {
    TakeScreenSize();
}

UiSystem::~UiSystem() = default;

UiSystem& UiSystem::Get() {
    Engine& engine = Engine::Current();
    if (auto* system = engine.GetSystem<UiSystem>()) return *system;
    return engine.AddSystem<UiSystem>();
}

void UiSystem::SetScreenSize(const Vector2& pixels) {
    if (!(pixels.x >= 1.0f && pixels.y >= 1.0f)) {
        Log::Warning("screen size {}x{} ignored; the user interface keeps {}x{}", pixels.x,
                     pixels.y, screenSize_.x, screenSize_.y);
        return;
    }
    screenSize_ = pixels;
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
    focus_->Update(realDeltaTime);
}

void UiSystem::UpdateLayout() {
    TakeScreenSize();
    SortRootCanvases(rootsScratch_);
    for (Canvas* canvas : rootsScratch_)
        LayOut(canvas->GetSceneObject(), Rect{});
}

// Top down, so each rect is laid out in a parent rect that is already current.
void UiSystem::LayOut(SceneObject& o, const Rect& parentRect) {
    if (!o.ActiveInHierarchy()) return;
    auto* rt = o.GetComponent<RectTransform>();
    if (!rt) return;  // below a plain object nothing lays out
    const Rect rect = rt->LayOutIn(parentRect);
    DropDead(rt->layoutGroups_);
    // Layout groups place the children; they never change their own rect.
    for (std::size_t i = 0; i < rt->layoutGroups_.size(); ++i) {
        if (LayoutGroup* group = rt->layoutGroups_[i].Get(); group && group->IsActiveAndEnabled()) {
            group->SetLayout();
        }
    }
    for (std::size_t i = 0; i < o.Children().size(); ++i)
        LayOut(*o.Children()[i], rect);
}

void UiSystem::CollectGraphics(const SceneObject& o, std::vector<Graphic*>& out) {
    if (!o.ActiveInHierarchy()) return;
    auto* rt = o.GetComponent<RectTransform>();
    if (!rt) return;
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

std::vector<Canvas*> UiSystem::RootCanvasesInDrawOrder() const {
    std::vector<Canvas*> roots;
    SortRootCanvases(roots);
    return roots;
}

void UiSystem::SortRootCanvases(std::vector<Canvas*>& roots) const {
    roots.clear();
    for (Canvas* c : canvases_) {
        if (c->IsRootCanvas()) roots.push_back(c);
    }
    // Insertion sort: stable like std::stable_sort, without its scratch buffer, and a screen
    // has a handful of canvases.
    for (std::size_t i = 1; i < roots.size(); ++i) {
        Canvas* c = roots[i];
        std::size_t j = i;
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

Graphic* UiSystem::Raycast(const Vector2& screen) const {
    std::vector<Graphic*> drawn = DrawList();
    for (auto it = drawn.rbegin(); it != drawn.rend(); ++it) {
        if ((*it)->raycastTarget && (*it)->Raycast(screen)) return *it;
    }
    return nullptr;
}

std::vector<Graphic*> UiSystem::RaycastAll(const Vector2& screen) const {
    std::vector<Graphic*> drawn = DrawList();
    std::vector<Graphic*> hits;
    for (auto it = drawn.rbegin(); it != drawn.rend(); ++it) {
        if ((*it)->raycastTarget && (*it)->Raycast(screen)) hits.push_back(*it);
    }
    return hits;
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

void UiSystem::AddCanvas(Canvas& canvas) {
    if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end()) {
        canvases_.push_back(&canvas);
    }
}

void UiSystem::RemoveCanvas(Canvas& canvas) {
    std::erase(canvases_, &canvas);
}

}  // namespace engine
