#pragma once
// PointerHandler: what a component implements to hear the widget toolkit's
// pointer events for its object. The toolkit delivers each event to every
// component of the object that implements this (enabled or not, in the
// object's component order), never to an object inactive in the hierarchy.
// An exception escaping a handler is logged and delivery goes on.
//
// Every member has an empty default, so a component overrides only what it
// needs.

#include "engine/math/Vector.h"

namespace Engine::Widgets {

class PointerHandler {
public:
    virtual ~PointerHandler() = default;

    // Pressed (true) and released (false) by a pointer that went down on it.
    virtual void OnPress(bool pressed) { (void)pressed; }
    // Released over the object it was pressed on, without dragging further
    // than the click threshold.
    virtual void OnClick() {}
    // The mouse entered (true) or left (false) it.
    virtual void OnHover(bool hovering) { (void)hovering; }
    // A press on it moved beyond the drag threshold.
    virtual void OnDragStart() {}
    // The pointer of a started drag moved, by `delta` screen pixels.
    virtual void OnDrag(Vector2 delta) { (void)delta; }
    // The pointer of a started drag was released.
    virtual void OnDragEnd() {}
    // The wheel turned over it.
    virtual void OnScroll(float delta) { (void)delta; }
};

}  // namespace Engine::Widgets
