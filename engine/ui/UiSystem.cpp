#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutController.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
void LayOut(SceneObject& o) {
    if (!o.ActiveInHierarchy()) return;
    if (auto* rt = o.GetComponent<RectTransform>()) rt->Refresh();
    for (std::size_t i = 0; i < o.Components().size(); ++i) {
        auto* controller = dynamic_cast<ILayoutController*>(o.Components()[i].get());
        auto* behaviour = dynamic_cast<Behaviour*>(o.Components()[i].get());
        if (controller && behaviour && behaviour->IsActiveAndEnabled()) controller->SetLayout();
    }
    for (std::size_t i = 0; i < o.Children().size(); ++i)
        LayOut(*o.Children()[i]);
}

void CollectGraphics(const SceneObject& o, std::vector<Graphic*>& out) {
    if (!o.ActiveInHierarchy()) return;
    for (const auto& c : o.Components()) {
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->IsActiveAndEnabled()) {
            out.push_back(g);
        }
    }
    for (const auto& child : o.Children())
        CollectGraphics(*child, out);
}
}  // namespace

UiSystem::UiSystem() : events_(std::make_unique<EventSystem>(*this)) {}

UiSystem::~UiSystem() = default;

UiSystem& UiSystem::Get() {
    Engine& engine = Engine::Current();
    if (auto* system = engine.GetSystem<UiSystem>()) return *system;
    return engine.AddSystem<UiSystem>();
}

void UiSystem::SetScreenSize(const Vector2& pixels) {
    if (!(pixels.x > 0.0f && pixels.y > 0.0f)) {
        // A minimised window reports 0×0; keep laying out for the last real size.
        Log::Debug("screen size {}x{} ignored; the user interface keeps {}x{}", pixels.x, pixels.y,
                   screenSize_.x, screenSize_.y);
        return;
    }
    screenSize_ = pixels;
    UpdateLayout();
}

void UiSystem::UpdateLayout() {
    for (Canvas* canvas : RootCanvasesInDrawOrder())
        LayOut(canvas->GetSceneObject());
}

void UiSystem::Render() {
    UpdateLayout();
}

std::vector<Canvas*> UiSystem::RootCanvasesInDrawOrder() const {
    std::vector<Canvas*> roots;
    for (Canvas* c : canvases_) {
        if (c->IsRootCanvas()) roots.push_back(c);
    }
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    return roots;
}

std::vector<Graphic*> UiSystem::DrawList() const {
    std::vector<Graphic*> out;
    for (Canvas* canvas : RootCanvasesInDrawOrder())
        CollectGraphics(canvas->GetSceneObject(), out);
    return out;
}

std::vector<Graphic*> UiSystem::RaycastAll(const Vector2& screen) const {
    std::vector<Graphic*> drawn = DrawList();
    std::vector<Graphic*> hits;
    for (auto it = drawn.rbegin(); it != drawn.rend(); ++it) {
        if ((*it)->raycastTarget && (*it)->Raycast(screen)) hits.push_back(*it);
    }
    return hits;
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
