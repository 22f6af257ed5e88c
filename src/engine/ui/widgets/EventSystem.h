#pragma once
// EventSystem: the widget toolkit's input. While at least one is enabled (on
// an active object) the toolkit delivers pointer events (PointerHandler.h);
// with every one disabled nothing reaches any object, and presses in progress
// are dropped without a release. Its enabled flag is therefore the switch of
// all toolkit input.
//
// It sits on a camera's object and hit-tests through that camera: a pointer
// hits the enabled colliders of active objects on the layers both the camera
// draws and the event mask takes, where the point hit lies inside the
// clipping of the object's panels. Of several hits the one with the highest
// raycast depth (Widget::RaycastDepth of the object's widget, else the lowest
// of the widgets below it) wins, then the nearest. With several event
// systems the one whose camera draws last is asked first.
//
// Events, each frame at input time (step 2 of a frame): a pointer going down
// presses the object under it (OnPress(true)); moving beyond the drag
// threshold starts a drag of the pressed object (OnDragStart, then OnDrag
// with the whole distance so far, then OnDrag per move); going up ends the
// drag (OnDragEnd), releases (OnPress(false)) and, when over the pressed
// object, clicks it (OnClick) unless the click was ruled out: a press's
// click notification starts as Always, and whoever sets it to BasedOnDelta
// (a scroll view that drags does) rules the click out once the pointer moves
// beyond the click threshold. The mouse also hovers (OnHover, while no button
// is held) and scrolls (OnScroll) what is under it. Thresholds are in screen
// pixels.
//
// Threads: main thread only.

#include <cstdint>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace Engine {
class Camera;
class GameObject;
}  // namespace Engine

namespace Engine::Widgets {

enum class ClickNotification : int32_t {
    None = 0,
    Always = 1,
    // Allowed while the pointer has not moved beyond the click threshold.
    BasedOnDelta = 2,
};

// A pointer being tracked: the mouse (kMouse) or a touch (its finger id).
struct PointerTouch {
    static constexpr int32_t kMouse = -1;

    int32_t pointerId = kMouse;
    // Screen pixels.
    Vector2 position;
    Vector2 lastPosition;
    // Since the previous step, and since the press.
    Vector2 delta;
    Vector2 totalDelta;
    Ref<Engine::GameObject> pressed;
    Ref<Engine::GameObject> current;
    Ref<Engine::GameObject> dragged;
    // The camera the press began under.
    Ref<Engine::Camera> pressedCamera;
    bool isDown = false;
    bool dragStarted = false;
    ClickNotification clickNotification = ClickNotification::Always;
    float pressTime = 0.0f;

    bool IsMouse() const noexcept { return pointerId == kMouse; }
};

class EventSystem : public Behaviour {
public:
    EventSystem();
    ~EventSystem() override;

    // Layers that take input, as a mask; everything by default.
    int32_t EventMask() const noexcept { return m_eventMask; }
    void SetEventMask(int32_t mask) noexcept { m_eventMask = mask; }
    bool UseMouse() const noexcept { return m_useMouse; }
    void SetUseMouse(bool use) noexcept { m_useMouse = use; }
    bool UseTouch() const noexcept { return m_useTouch; }
    void SetUseTouch(bool use) noexcept { m_useTouch = use; }
    float MouseDragThreshold() const noexcept { return m_mouseDragThreshold; }
    void SetMouseDragThreshold(float pixels) noexcept { m_mouseDragThreshold = pixels; }
    float MouseClickThreshold() const noexcept { return m_mouseClickThreshold; }
    void SetMouseClickThreshold(float pixels) noexcept { m_mouseClickThreshold = pixels; }
    float TouchDragThreshold() const noexcept { return m_touchDragThreshold; }
    void SetTouchDragThreshold(float pixels) noexcept { m_touchDragThreshold = pixels; }
    float TouchClickThreshold() const noexcept { return m_touchClickThreshold; }
    void SetTouchClickThreshold(float pixels) noexcept { m_touchClickThreshold = pixels; }

    // The camera on its object, or null.
    Engine::Camera* GetCamera() const;

    // Whether any event system is enabled: the toolkit takes input.
    static bool InputEnabled();
    // The object under the pointer that moved or acted last, or null.
    static Engine::GameObject* HoveredObject();
    // Whether some pointer that went down on the object is still down.
    static bool IsPressed(const Engine::GameObject* gameObject);
    // Whether some pointer drags.
    static bool IsDragging();
    // The screen position of the last pointer event, and the world point it hit.
    static Vector2 LastInputPosition();
    static Vector3 LastWorldPosition();
    // The pointer whose event is being delivered, and the camera of its hit
    // test; null outside a delivery.
    static PointerTouch* CurrentTouch();
    static Engine::Camera* CurrentCamera();
    // The pointers being tracked.
    static std::vector<PointerTouch> Pointers();
    // The object a pointer at the screen position would hit, or null.
    static Engine::GameObject* Raycast(Vector2 screenPosition);
    // The enabled event system whose camera draws the layer, or null.
    static EventSystem* FindForLayer(int32_t layer);

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_eventMask", s.m_eventMask);
        v("m_useMouse", s.m_useMouse);
        v("m_useTouch", s.m_useTouch);
        v("m_mouseDragThreshold", s.m_mouseDragThreshold);
        v("m_mouseClickThreshold", s.m_mouseClickThreshold);
        v("m_touchDragThreshold", s.m_touchDragThreshold);
        v("m_touchClickThreshold", s.m_touchClickThreshold);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int32_t m_eventMask = -1;
    bool m_useMouse = true;
    bool m_useTouch = true;
    float m_mouseDragThreshold = 4.0f;
    float m_mouseClickThreshold = 10.0f;
    float m_touchDragThreshold = 40.0f;
    float m_touchClickThreshold = 40.0f;
};

}  // namespace Engine::Widgets
