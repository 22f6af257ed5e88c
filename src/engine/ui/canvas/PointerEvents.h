#pragma once
// The pointer events of the canvas UI and the interfaces of their receivers.
// An event goes to the first object, from the one hit upwards, that has an
// enabled behaviour (on an active object) implementing the event's
// interface, and there to every such behaviour of that object.
//
// Dragging: a press remembers the first object from the one hit upwards with
// an IDragHandler. Once the pointer has moved EventSystem's drag threshold
// away from where it went down, that object gets OnBeginDrag, then OnDrag at
// every move, and OnEndDrag when the pointer lifts or goes away (input
// switched off included). A drag that starts on another object than the one
// pressed ends that press at once (OnPointerUp, no click follows).

#include <cstdint>

#include "engine/math/Vector.h"
#include "engine/scene/Ref.h"

namespace Engine {
class GameObject;
}

namespace Engine::UI {

struct PointerEventData {
    // -1 for the left mouse button, else the finger id.
    int32_t pointerId = -1;
    // Screen pixels.
    Vector2 position;
    Vector2 pressPosition;
    Vector2 delta;
    // The object that took the press, and the object under the pointer.
    Ref<Engine::GameObject> pointerPress;
    Ref<Engine::GameObject> pointerEnter;
    // The object that takes the drag, and whether a drag runs.
    Ref<Engine::GameObject> pointerDrag;
    bool dragging = false;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& eventData) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& eventData) = 0;
};

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& eventData) = 0;
};

class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(const PointerEventData& eventData) = 0;
};

class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(const PointerEventData& eventData) = 0;
};

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& eventData) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& eventData) = 0;
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& eventData) = 0;
};

}  // namespace Engine::UI
