#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class SceneObject;

// One pointer's press as the event system tracks it and hands it to handlers. Positions are
// screen pixels, origin at the lower-left corner, y up. Handlers may change `useDragThreshold`
// (in OnInitializePotentialDrag) and read the rest.
struct PointerEventData {
    int pointerId = 0;       // the mouse is 0; each finger has its own id
    Vector2 position{0.0f};  // now
    Vector2 pressPosition{0.0f};
    Vector2 delta{0.0f};  // since the pointer's previous event
    // The object under the pointer now (the hit graphic's object), or null.
    Ref<SceneObject> pointerCurrentRaycast;
    // The object that took the press (and will get up and click), or null.
    Ref<SceneObject> pointerPress;
    // The object that takes drag events for this press, or null.
    Ref<SceneObject> pointerDrag;
    bool eligibleForClick = false;
    bool dragging = false;
    // Drags begin only once the pointer has moved the event system's threshold from the press.
    bool useDragThreshold = true;
};

// Pointer handlers: components that implement one receive that event when it is sent to their
// object. Only active and enabled components receive events.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};
// The mouse came over the object (the nearest enter handler above what it points at) or left it:
// hover, which touch screens do not have.
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& eventData) = 0;
};
// Right after the press, to the object that will get the drag.
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& eventData) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

// Keys and pads: "Submit" going down on the focused widget and later let go (or the focus moving
// away), sent to the widget's object as a pointer's down and up are (FocusNavigator), so what
// turns or charges while held works without a pointer too.
class ISubmitHoldHandler {
public:
    virtual ~ISubmitHoldHandler() = default;
    virtual void OnSubmitHold(bool held) = 0;
};

}  // namespace engine
