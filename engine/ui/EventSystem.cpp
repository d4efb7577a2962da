/*
 * Turns pointer positions into handler calls on scene objects. A raycast finds the graphic under a
 * point, FindHandler climbs from it to an object with a live handler, and Execute calls the
 * handlers there, logging standard exceptions. A down stores a record under its pointer id; moves
 * and the up work on that record until the up drops it. The press path reads its objects from the
 * record again after handler calls, since these may destroy them. Hover is kept apart from presses
 * and settled in UpdateHover.
 */
#include "engine/ui/EventSystem.h"

#include <exception>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Log.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

// Null unless the component implements Handler and is live: a Behaviour must be active and
// enabled, other components only need an active object.
template <class Handler>
Handler* AsLiveHandler(Component& c) {
    auto* handler = dynamic_cast<Handler*>(&c);
    if (!handler) return nullptr;
    if (auto* b = dynamic_cast<Behaviour*>(&c)) return b->IsActiveAndEnabled() ? handler : nullptr;
    return c.GetSceneObject().ActiveInHierarchy() ? handler : nullptr;
}

template <class Handler>
bool HasHandler(const SceneObject& o) {
    for (const auto& c : o.Components()) {
        if (AsLiveHandler<Handler>(*c)) return true;
    }
    return false;
}

// The nearest object, from `from` up through its parents, with a live Handler.
template <class Handler>
SceneObject* FindHandler(SceneObject* from) {
    // A null start gives null, so callers can pass on a raycast that hit nothing.
    for (SceneObject* o = from; o; o = o->Parent()) {
        if (HasHandler<Handler>(*o)) return o;
    }
    return nullptr;
}

// Sends to every live Handler on `o`; returns whether there was one.
template <class Handler, class Data, class Call>
bool Execute(SceneObject* o, Data& data, Call call) {
    if (!o) return false;
    // Handlers may add, remove or destroy components: take the list first.
    std::vector<Ref<Component>> targets;
    for (const auto& c : o->Components()) {
        if (AsLiveHandler<Handler>(*c)) targets.emplace_back(c.get());
    }
    for (const Ref<Component>& ref : targets) {
        Component* c = ref.Get();
        // Checked again right before the call: an earlier handler may have destroyed, disabled or
        // deactivated this one.
        Handler* handler = c ? AsLiveHandler<Handler>(*c) : nullptr;
        if (!handler) continue;
        try {
            call(*handler, data);
        } catch (const std::exception& e) {
            Log::Error("an event handler on '{}' failed: {}",
                       ref ? ref->Name() : std::string("a destroyed object"), e.what());
        }
    }
    return !targets.empty();
}

}  // namespace

EventSystem::EventSystem(UiSystem& ui) : ui_(ui) {}

EventSystem::~EventSystem() = default;

EventSystem& EventSystem::Current() {
    return UiSystem::Get().Events();
}

bool EventSystem::PointerDown(int pointerId, const Vector2& screen) {
    // Before the hit test: what the device change shows (the touch controls) is there to hit.
    if (InputSystem* input = InputSystem::Find()) {
        input->UseDevice(pointerId == 0 ? InputDevice::KeyboardMouse : InputDevice::Touch);
    }
    // The mouse hovers where it presses; a finger means no mouse is in use.
    if (pointerId == 0) {
        hoverAt_ = screen;
    } else {
        hoverAt_.reset();
    }
    if (auto old = pointers_.find(pointerId); old != pointers_.end()) {
        // Its release was lost: end that press where it was, without a click.
        old->second->eligibleForClick = false;
        // With eligibility cleared this sends no click, but still the pointer-up, and an end-drag
        // if a drag was running.
        PointerUp(pointerId, old->second->position);
    }
    ui_.UpdateLayout();
    ui_.Focus().OnPointerDown();
    auto data = std::make_shared<PointerEventData>();
    // Stored before handlers run, so that they can find this press by id. The local shared_ptr
    // keeps the record alive if one of them releases the pointer.
    pointers_[pointerId] = data;
    PointerEventData& e = *data;
    e.pointerId = pointerId;
    e.position = screen;
    e.pressPosition = screen;
    e.eligibleForClick = true;

    Graphic* top = ui_.Raycast(screen);
    SceneObject* hit = top ? &top->GetSceneObject() : nullptr;
    e.pointerCurrentRaycast = hit;

    SceneObject* downTarget = FindHandler<IPointerDownHandler>(hit);
    // Held through a Ref, so it reads as null if a down handler destroys the object.
    Ref<SceneObject> pressed = downTarget;
    Execute<IPointerDownHandler>(
        downTarget, e, [](IPointerDownHandler& h, PointerEventData& d) { h.OnPointerDown(d); });
    // Re-read the hit through its Ref: a down handler may have destroyed it. Something that only
    // takes clicks still takes the press.
    hit = e.pointerCurrentRaycast.Get();
    if (!downTarget) pressed = FindHandler<IPointerClickHandler>(hit);
    e.pointerPress = pressed;
    // Sought apart from the press, so the drags may go to a parent of the pressed object.
    e.pointerDrag = FindHandler<IDragHandler>(hit);
    Execute<IInitializePotentialDragHandler>(
        e.pointerDrag.Get(), e, [](IInitializePotentialDragHandler& h, PointerEventData& d) {
            h.OnInitializePotentialDrag(d);
        });
    // A modal screen takes every press, also one that hits none of its graphics.
    return hit != nullptr || ui_.TopModal() != nullptr;
}

void EventSystem::PointerMove(int pointerId, const Vector2& screen) {
    auto it = pointers_.find(pointerId);
    if (it == pointers_.end()) return;
    // A shared copy keeps the record alive if a drag handler releases this pointer.
    std::shared_ptr<PointerEventData> data = it->second;
    PointerEventData& e = *data;
    e.delta = screen - e.position;
    e.position = screen;
    if (e.delta == Vector2(0.0f)) return;
    SceneObject* drag = e.pointerDrag.Get();
    if (!drag) return;
    // Distance counts from the press, not from the last move: at threshold 10, three moves of 4
    // pixels in one direction start the drag on the third, at 12.
    if (!e.dragging &&
        (!e.useDragThreshold || glm::length(screen - e.pressPosition) >= pixelDragThreshold)) {
        Execute<IBeginDragHandler>(
            drag, e, [](IBeginDragHandler& h, PointerEventData& d) { h.OnBeginDrag(d); });
        e.dragging = true;
    }
    if (!e.dragging) return;
    // A press on the drag object itself is kept and can still click. Otherwise pointerPress is
    // cleared after its up, and later moves send no second one, because Execute ignores a null
    // object.
    if (e.pointerPress.Get() != drag) {
        Execute<IPointerUpHandler>(
            e.pointerPress.Get(), e,
            [](IPointerUpHandler& h, PointerEventData& d) { h.OnPointerUp(d); });
        e.eligibleForClick = false;
        e.pointerPress = nullptr;
    }
    // Read again, since the begin-drag or up handlers may have destroyed the drag object.
    Execute<IDragHandler>(e.pointerDrag.Get(), e,
                          [](IDragHandler& h, PointerEventData& d) { h.OnDrag(d); });
}

void EventSystem::PointerUp(int pointerId, const Vector2& screen) {
    auto it = pointers_.find(pointerId);
    if (it == pointers_.end()) return;
    std::shared_ptr<PointerEventData> data = it->second;
    PointerEventData& e = *data;
    // Runs before the click test, because this last move may start a drag that cancels the press.
    PointerMove(pointerId, screen);
    e.delta = Vector2(0.0f);
    // The move's handlers may have shifted rects, so the layout is brought up to date before the
    // raycast.
    ui_.UpdateLayout();

    Graphic* top = ui_.Raycast(screen);
    SceneObject* hit = top ? &top->GetSceneObject() : nullptr;
    e.pointerCurrentRaycast = hit;

    SceneObject* pressed = e.pointerPress.Get();
    Execute<IPointerUpHandler>(pressed, e,
                               [](IPointerUpHandler& h, PointerEventData& d) { h.OnPointerUp(d); });
    // Re-read: the up handler may have destroyed the pressed or the hit object.
    pressed = e.pointerPress.Get();
    hit = e.pointerCurrentRaycast.Get();
    // The search climbs from the release point, so letting go over a button's label still clicks
    // the button, while letting go over another button does not.
    if (pressed && e.eligibleForClick && FindHandler<IPointerClickHandler>(hit) == pressed) {
        Execute<IPointerClickHandler>(
            pressed, e, [](IPointerClickHandler& h, PointerEventData& d) { h.OnPointerClick(d); });
    }
    if (e.dragging) {
        Execute<IEndDragHandler>(e.pointerDrag.Get(), e,
                                 [](IEndDragHandler& h, PointerEventData& d) { h.OnEndDrag(d); });
    }
    e.dragging = false;
    e.eligibleForClick = false;
    // A handler may have pressed this pointer again; only drop the press this call handled.
    auto now = pointers_.find(pointerId);
    // Compared by record, not by id: a new press has the same id but its own PointerEventData.
    if (now != pointers_.end() && now->second == data) pointers_.erase(now);
}

void EventSystem::PointerHover(const std::optional<Vector2>& screen) {
    // Only stored here; the raycast waits for UpdateHover, so many mouse moves in a frame cost
    // one.
    hoverAt_ = screen;
}

void EventSystem::UpdateHover() {
    SceneObject* target = nullptr;
    if (hoverAt_) {
        ui_.UpdateLayout();
        Graphic* top = ui_.Raycast(*hoverAt_);
        target = FindHandler<IPointerEnterHandler>(top ? &top->GetSceneObject() : nullptr);
    }
    SceneObject* old = hovered_.Get();
    // An unchanged target sends nothing. A destroyed old target reads as null and gets no exit.
    if (target == old) return;
    PointerEventData e;
    e.position = hoverAt_.value_or(Vector2(0.0f));
    e.pointerCurrentRaycast = target;
    // Stored before the calls, so Hovered already names the new target inside the exit and enter
    // handlers.
    hovered_ = target;
    Execute<IPointerExitHandler>(
        old, e, [](IPointerExitHandler& h, PointerEventData& d) { h.OnPointerExit(d); });
    Execute<IPointerEnterHandler>(
        target, e, [](IPointerEnterHandler& h, PointerEventData& d) { h.OnPointerEnter(d); });
}

void EventSystem::SubmitHold(SceneObject& object, bool held) {
    Execute<ISubmitHoldHandler>(&object, held,
                                [](ISubmitHoldHandler& h, bool& down) { h.OnSubmitHold(down); });
}

bool EventSystem::IsPointerOverUi(const Vector2& screen) const {
    return ui_.Raycast(screen) != nullptr;
}

SceneObject* EventSystem::PressTargetAt(const Vector2& screen) const {
    Graphic* top = ui_.Raycast(screen);
    SceneObject* hit = top ? &top->GetSceneObject() : nullptr;
    // The same order as in PointerDown: a down handler anywhere up the chain wins over a click
    // handler nearer the hit.
    if (SceneObject* down = FindHandler<IPointerDownHandler>(hit)) return down;
    return FindHandler<IPointerClickHandler>(hit);
}

bool EventSystem::IsReachable(const Selectable& s) const {
    if (!s.IsActiveAndEnabled() || !s.IsInteractable()) return false;
    const Rect r = RectTransform::Require(s.GetSceneObject()).ScreenRect();
    // Written as a negation so that a NaN size fails too.
    if (!(r.width > 0.0f && r.height > 0.0f)) return false;
    const Vector2 screen = ui_.ScreenSize();
    const SceneObject* self = &s.GetSceneObject();
    // Several points let a partly covered widget still count. For a rect at x 100 with width 200
    // the samples lie at x 200, 150 and 250.
    constexpr Vector2 kSamples[] = {
        {0.5f, 0.5f}, {0.25f, 0.25f}, {0.75f, 0.25f}, {0.25f, 0.75f}, {0.75f, 0.75f}};
    for (const Vector2& f : kSamples) {
        const Vector2 p{r.x + r.width * f.x, r.y + r.height * f.y};
        // The far edges are exclusive: on a screen 1920 wide, x = 1920 is already off it.
        if (p.x < 0.0f || p.y < 0.0f || p.x >= screen.x || p.y >= screen.y) continue;
        // Needs this very object: a child that takes the press itself makes the point fail.
        if (PressTargetAt(p) == self) return true;
    }
    return false;
}

// The result is borrowed from the stored press, so do not keep it past that pointer's release.
const PointerEventData* EventSystem::Pointer(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : it->second.get();
}

}  // namespace engine
