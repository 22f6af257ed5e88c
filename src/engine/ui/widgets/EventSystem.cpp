/*
 * Turns each step's mouse and touch input into handler calls on scene objects. ProcessToolkitInput
 * gathers the inputs, makes sure each has a record in the shared toolkit state, then runs
 * ProcessPointer on them one by one; that hit-tests through the enabled systems' cameras, updates
 * the record and delivers events with Notify. Handlers may disable systems or destroy objects at
 * any point, so references are resolved again and input is checked again between deliveries. The
 * static queries read the same shared state.
 */
#include "engine/ui/widgets/EventSystem.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <limits>

#include "engine/Debug.h"
#include "engine/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Collider.h"
#include "engine/ui/LayerMask.h"
#include "engine/ui/detail/UiLoopState.h"
#include "engine/ui/widgets/Panel.h"
#include "engine/ui/widgets/PointerHandler.h"
#include "engine/ui/widgets/Widget.h"

namespace Engine::Widgets {

namespace {

// Null when there is no loop state; the static queries then answer null, false, zero or empty.
Detail::ToolkitState* Toolkit() {
    Detail::UiLoopState* state = Detail::UiLoopState::Existing();
    return state != nullptr ? &state->toolkit : nullptr;
}

// The enabled event systems, the one whose camera draws last first.
std::vector<EventSystem*> EnabledSystems(const Detail::ToolkitState& toolkit) {
    std::vector<EventSystem*> systems;
    for (const Ref<EventSystem>& entry : toolkit.eventSystems) {
        EventSystem* system = entry.Get();
        if (system != nullptr && system->IsActiveAndEnabled()) systems.push_back(system);
    }
    // The comparison is strict, so systems of equal depth keep their order of registration. A
    // system without a camera counts as depth 0.
    auto drawsLater = [](EventSystem* a, EventSystem* b) {
        Camera* cameraA = a->GetCamera();
        Camera* cameraB = b->GetCamera();
        float depthA = cameraA != nullptr ? cameraA->Depth() : 0.0f;
        float depthB = cameraB != nullptr ? cameraB->Depth() : 0.0f;
        return depthA > depthB;
    };
    // A stable insertion sort: the list is a few systems long, and it is asked for several times a
    // frame (a merge sort takes a buffer from the heap each time).
    for (size_t i = 1; i < systems.size(); ++i) {
        EventSystem* system = systems[i];
        size_t at = i;
        // Depths 0, 2, 1 become 2, 0, 1 and then 2, 1, 0.
        for (; at > 0 && drawsLater(system, systems[at - 1]); --at) systems[at] = systems[at - 1];
        systems[at] = system;
    }
    return systems;
}

// A widget on the object itself decides alone. Otherwise the lowest depth among the enabled
// widgets below it counts, so children at 7 and 3 give 3; the maximum value marks that none was
// found and turns into 0.
int32_t RaycastDepthOf(Engine::GameObject* gameObject) {
    if (Widget* widget = gameObject->GetComponent<Widget>()) return widget->RaycastDepth();
    int32_t depth = std::numeric_limits<int32_t>::max();
    for (Widget* widget : gameObject->GetComponentsInChildren<Widget>()) {
        if (widget->Enabled()) depth = std::min(depth, widget->RaycastDepth());
    }
    return depth == std::numeric_limits<int32_t>::max() ? 0 : depth;
}

// What a hit test found, with the point in world space. Object and camera are both null on a miss.
struct Hit {
    Engine::GameObject* object = nullptr;
    Camera* camera = nullptr;
    Vector3 point;
};

// Asks the systems in drawing order and stops at the first whose camera hits something, so a
// collider seen by a later camera never competes, whatever its raycast depth.
Hit RaycastAll(Detail::UiLoopState& state, Vector2 screenPosition) {
    for (EventSystem* system : EnabledSystems(state.toolkit)) {
        Camera* camera = system->GetCamera();
        if (camera == nullptr || !camera->IsActiveAndEnabled()) continue;
        if (!camera->PixelRect().Contains(screenPosition)) continue;
        Ray ray = camera->ScreenPointToRay(Vector3(screenPosition));
        // A layer must be in both masks to be hit.
        int32_t mask = camera->CullingMask() & system->EventMask();
        float reach = camera->FarClipPlane() - camera->NearClipPlane();
        Hit best;
        // Starting from the lowest depth and an infinite distance lets the first valid hit win,
        // even one at the minimum depth.
        int32_t bestDepth = std::numeric_limits<int32_t>::min();
        float bestDistance = std::numeric_limits<float>::infinity();
        for (const Ref<Collider>& entry : state.colliders) {
            Collider* collider = entry.Get();
            if (collider == nullptr || !collider->IsHitTestable()) continue;
            Engine::GameObject* gameObject = collider->GameObject();
            if (!LayerMask::Contains(mask, gameObject->Layer())) continue;
            float distance = 0.0f;
            if (!collider->Raycast(ray, distance) || distance > reach) continue;
            Vector3 point = ray.GetPoint(distance);
            // An object for which no panel is found is not clipped.
            Panel* panel = Panel::Find(gameObject->Transform());
            if (panel != nullptr && !panel->IsVisible(point)) continue;
            int32_t depth = RaycastDepthOf(gameObject);
            // Depth 5 at distance 9 beats depth 3 at distance 1; between two at depth 5 the nearer
            // wins, and an exact tie keeps the collider listed first.
            if (depth > bestDepth || (depth == bestDepth && distance < bestDistance)) {
                best = {gameObject, camera, point};
                bestDepth = depth;
                bestDistance = distance;
            }
        }
        if (best.object != nullptr) return best;
    }
    return {};
}

// The camera of the first enabled event system whose view holds the point.
Camera* CameraAt(Detail::UiLoopState& state, Vector2 screenPosition) {
    // Unlike RaycastAll this needs no collider under the point, so a pointer over empty space
    // still gets a camera.
    for (EventSystem* system : EnabledSystems(state.toolkit)) {
        Camera* camera = system->GetCamera();
        if (camera != nullptr && camera->IsActiveAndEnabled() && camera->PixelRect().Contains(screenPosition)) {
            return camera;
        }
    }
    return nullptr;
}

// Delivers one event to every handler on the object, while toolkit input is on.
void Notify(Engine::GameObject* gameObject, const std::function<void(PointerHandler&)>& deliver) {
    // Input is checked for each delivery, so once a handler disables the last event system, the
    // later events of the same step go nowhere.
    if (gameObject == nullptr || !gameObject->ActiveInHierarchy() || !EventSystem::InputEnabled()) return;
    // Held as references because a handler may destroy another one further down the list; that one
    // then reads as null and is skipped.
    std::vector<Ref<PointerHandler>> handlers;
    for (PointerHandler* handler : gameObject->GetComponents<PointerHandler>()) handlers.emplace_back(handler);
    for (const Ref<PointerHandler>& handler : handlers) {
        PointerHandler* receiver = handler.Get();
        if (receiver == nullptr) continue;
        // A handler's exception is logged here so that the remaining handlers and pointers still
        // get their events.
        try {
            deliver(*receiver);
        } catch (const std::exception& error) {
            Debug::LogException(error);
        }
    }
}

// Copied before delivery: a handler may destroy the event system they came from.
struct Thresholds {
    float mouseDrag;
    float mouseClick;
    float touchDrag;
    float touchClick;
};

// One pointer's input for this step. Both down and up may be set for the mouse, when the button
// went down and up within the step.
struct PointerInput {
    int32_t pointerId;
    Vector2 position;
    bool down;
    bool up;
};

// Finds the record by id or appends one. Appending may move the records in memory, so it must not
// happen while ProcessPointer holds a pointer to one.
PointerTouch& PointerRecord(Detail::ToolkitState& toolkit, int32_t pointerId, Vector2 position) {
    for (PointerTouch& touch : toolkit.pointers) {
        if (touch.pointerId == pointerId) return touch;
    }
    PointerTouch touch;
    touch.pointerId = pointerId;
    // Starting at the present position keeps the first delta at zero instead of a jump from the
    // origin.
    touch.position = position;
    touch.lastPosition = position;
    toolkit.pointers.push_back(touch);
    return toolkit.pointers.back();
}

// Runs one pointer through a step: hit test, hover, then press or movement, then release. The hit
// is taken once, before any event, and serves the whole step. Press and release are tested
// separately, so a down and an up in the same step deliver a full press, release and click.
void ProcessPointer(Detail::UiLoopState& state, const Thresholds& thresholds, size_t index, const PointerInput& input) {
    Detail::ToolkitState& toolkit = state.toolkit;
    // The records do not move while events are delivered (see ProcessToolkitInput).
    PointerTouch* touch = &toolkit.pointers[index];
    touch->lastPosition = touch->position;
    touch->position = input.position;
    touch->delta = touch->position - touch->lastPosition;

    Hit hit = RaycastAll(state, input.position);
    touch->current = Ref<Engine::GameObject>(hit.object);
    // A press keeps the camera it began under, so that a drag beyond every
    // collider still has one to follow the pointer with.
    if (input.down)
        touch->pressedCamera = Ref<Camera>(hit.camera != nullptr ? hit.camera : CameraAt(state, input.position));
    // Published before delivery, so that handlers can read the pointer through CurrentTouch() and
    // change its click notification.
    toolkit.currentTouch = touch;
    toolkit.currentCamera = hit.camera;
    // Over no collider, a held pointer goes on using the camera of its press, even outside that
    // camera's view; a free one takes whichever camera's view it is in.
    if (toolkit.currentCamera == nullptr) {
        toolkit.currentCamera =
            touch->isDown || input.down ? touch->pressedCamera.Get() : CameraAt(state, input.position);
    }
    // A miss leaves the last world point as it was.
    if (hit.object != nullptr) toolkit.lastWorldPosition = hit.point;
    // A pointer that rests does not overwrite the position, so with several fingers down it stays
    // that of the last one processed that moved, pressed or released.
    if (input.down || input.up || touch->delta != Vector2::Zero()) toolkit.lastPosition = input.position;

    // The mouse hovers while no button is held; a touch hovers what it is on.
    Engine::GameObject* previous = toolkit.hovered.Get();
    // isDown still holds the state before this step. On the step of a press the hover is therefore
    // updated first, and after a release the mouse hovers anew from the next step on. In between
    // the hovered object stays put, even when the drag leaves it.
    if (!touch->IsMouse() || !touch->isDown) toolkit.hovered = Ref<Engine::GameObject>(hit.object);
    // Touches set the hovered object but get no OnHover calls. The old object is told before the
    // new one.
    if (touch->IsMouse() && !touch->isDown && previous != hit.object) {
        Notify(previous, [](PointerHandler& handler) { handler.OnHover(false); });
        Notify(hit.object, [](PointerHandler& handler) { handler.OnHover(true); });
    }
    float dragThreshold = touch->IsMouse() ? thresholds.mouseDrag : thresholds.touchDrag;
    float clickThreshold = touch->IsMouse() ? thresholds.mouseClick : thresholds.touchClick;

    // The record is filled in before OnPress(true), so a click notification set by that handler is
    // not overwritten. A press over nothing still counts as down, with a null pressed object and
    // no events.
    if (input.down) {
        touch->isDown = true;
        touch->pressed = Ref<Engine::GameObject>(hit.object);
        touch->dragged = touch->pressed;
        touch->dragStarted = false;
        // Travel up to the press point must not count towards the drag or click threshold.
        touch->delta = Vector2::Zero();
        touch->totalDelta = Vector2::Zero();
        touch->clickNotification = ClickNotification::Always;
        touch->pressTime = Time::UnscaledTime();
        Notify(hit.object, [](PointerHandler& handler) { handler.OnPress(true); });
    } else if (touch->isDown && touch->delta != Vector2::Zero()) {
        touch->totalDelta += touch->delta;
        // This is the straight distance from the press point, not the length of the path: 3 pixels
        // right and 3 back give 0.
        float moved = touch->totalDelta.Magnitude();
        // With a mouse threshold of 4 and steps of 3 pixels, the first step (3 in all) does
        // nothing, the second (6) sends OnDragStart and OnDrag with 6, and the third sends OnDrag
        // with 3. Without the carried sum, the dragged content would lag behind the pointer by the
        // threshold.
        if (!touch->dragStarted && moved > dragThreshold) {
            touch->dragStarted = true;
            // The first drag step carries everything moved so far.
            touch->delta = touch->totalDelta;
            Notify(touch->dragged.Get(), [](PointerHandler& handler) { handler.OnDragStart(); });
        }
        if (touch->dragStarted) {
            Vector2 step = touch->delta;
            Notify(touch->dragged.Get(), [step](PointerHandler& handler) { handler.OnDrag(step); });
        }
        // Tested after OnDrag, so a handler that switches to BasedOnDelta is judged in the same
        // step. Once ruled out, the click does not come back when the pointer returns to its
        // start. Under Always, a drag that ends over the pressed object still clicks it.
        if (touch->clickNotification == ClickNotification::BasedOnDelta && moved > clickThreshold) {
            touch->clickNotification = ClickNotification::None;
        }
    }

    // The order is drag end, release, click. The isDown test ignores an up whose press was never
    // recorded.
    if (input.up && touch->isDown) {
        if (touch->dragStarted) {
            Notify(touch->dragged.Get(), [](PointerHandler& handler) { handler.OnDragEnd(); });
        }
        Notify(touch->pressed.Get(), [](PointerHandler& handler) { handler.OnPress(false); });
        // Read again: a release handler may have destroyed the pressed object (a button that
        // leaves the screen), which then takes no click.
        Engine::GameObject* pressed = touch->pressed.Get();
        // The null test matters because a press and a release both over empty space would
        // otherwise compare equal.
        if (touch->clickNotification != ClickNotification::None && pressed != nullptr && pressed == hit.object) {
            Notify(pressed, [](PointerHandler& handler) { handler.OnClick(); });
        }
        // Cleared after the events, so IsPressed() and IsDragging() still report the press while
        // the release and click handlers run. For a touch, this also marks the record for removal
        // at the end of ProcessToolkitInput.
        touch->isDown = false;
        touch->pressed.Reset();
        touch->dragged.Reset();
        touch->dragStarted = false;
        touch->pressedCamera.Reset();
    }
    toolkit.currentTouch = nullptr;
    toolkit.currentCamera = nullptr;
}

}  // namespace

EventSystem::EventSystem() = default;

EventSystem::~EventSystem() = default;

Camera* EventSystem::GetCamera() const { return GetComponent<Camera>(); }

void EventSystem::OnEnable() {
    if (Detail::UiLoopState* state = Detail::UiLoopState::Current()) {
        // Adding uniquely keeps one entry per system. The place in this list settles the order of
        // systems whose cameras have equal depth.
        Detail::AddUnique(state->toolkit.eventSystems, this);
    }
}

void EventSystem::OnDisable() {
    Detail::UiLoopState* state = Detail::UiLoopState::Existing();
    if (state == nullptr) return;
    // Removed before InputEnabled() is asked, so the answer depends on the other systems alone.
    Detail::Remove(state->toolkit.eventSystems, this);
    if (!InputEnabled()) {
        // Input is off: presses in progress end without a release. While
        // events are being delivered the records are dropped afterwards.
        if (state->toolkit.delivering) return;
        // Clearing during delivery would leave ProcessPointer with a pointer to a dropped record;
        // ProcessToolkitInput does this clean-up itself in that case.
        state->toolkit.pointers.clear();
        state->toolkit.hovered.Reset();
    }
}

// Evaluated from the list on each call, so it is right even in the middle of a delivery.
bool EventSystem::InputEnabled() {
    Detail::ToolkitState* toolkit = Toolkit();
    if (toolkit == nullptr) return false;
    return std::any_of(toolkit->eventSystems.begin(), toolkit->eventSystems.end(), [](const Ref<EventSystem>& entry) {
        EventSystem* system = entry.Get();
        return system != nullptr && system->IsActiveAndEnabled();
    });
}

Engine::GameObject* EventSystem::HoveredObject() {
    Detail::ToolkitState* toolkit = Toolkit();
    return toolkit != nullptr ? toolkit->hovered.Get() : nullptr;
}

bool EventSystem::IsPressed(const Engine::GameObject* gameObject) {
    Detail::ToolkitState* toolkit = Toolkit();
    // Null is refused up front, since a press over empty space has a null pressed object and would
    // match it.
    if (toolkit == nullptr || gameObject == nullptr) return false;
    for (const PointerTouch& touch : toolkit->pointers) {
        if (touch.isDown && touch.pressed.Get() == gameObject) return true;
    }
    return false;
}

bool EventSystem::IsDragging() {
    Detail::ToolkitState* toolkit = Toolkit();
    if (toolkit == nullptr) return false;
    for (const PointerTouch& touch : toolkit->pointers) {
        if (touch.isDown && touch.dragStarted) return true;
    }
    return false;
}

Vector2 EventSystem::LastInputPosition() {
    Detail::ToolkitState* toolkit = Toolkit();
    return toolkit != nullptr ? toolkit->lastPosition : Vector2::Zero();
}

Vector3 EventSystem::LastWorldPosition() {
    Detail::ToolkitState* toolkit = Toolkit();
    return toolkit != nullptr ? toolkit->lastWorldPosition : Vector3::Zero();
}

PointerTouch* EventSystem::CurrentTouch() {
    Detail::ToolkitState* toolkit = Toolkit();
    return toolkit != nullptr ? toolkit->currentTouch : nullptr;
}

Camera* EventSystem::CurrentCamera() {
    Detail::ToolkitState* toolkit = Toolkit();
    return toolkit != nullptr ? toolkit->currentCamera : nullptr;
}

// Returns copies: changing them does not affect tracking, whereas changes made through
// CurrentTouch() do.
std::vector<PointerTouch> EventSystem::Pointers() {
    Detail::ToolkitState* toolkit = Toolkit();
    return toolkit != nullptr ? toolkit->pointers : std::vector<PointerTouch>();
}

// Runs the same hit test as real input but leaves the hovered object and the pointer records
// alone.
Engine::GameObject* EventSystem::Raycast(Vector2 screenPosition) {
    Detail::UiLoopState* state = Detail::UiLoopState::Existing();
    return state != nullptr ? RaycastAll(*state, screenPosition).object : nullptr;
}

EventSystem* EventSystem::FindForLayer(int32_t layer) {
    Detail::ToolkitState* toolkit = Toolkit();
    if (toolkit == nullptr) return nullptr;
    // When several systems qualify, the one whose camera draws last is returned.
    for (EventSystem* system : EnabledSystems(*toolkit)) {
        Camera* camera = system->GetCamera();
        if (camera != nullptr && camera->RendersLayer(layer) && LayerMask::Contains(system->EventMask(), layer)) {
            return system;
        }
    }
    return nullptr;
}

}  // namespace Engine::Widgets

namespace Engine::Detail {

// One input step for all pointers. Every record is created before the first event and none is
// removed until the last is delivered, which is what lets ProcessPointer keep a pointer into the
// list.
void ProcessToolkitInput(UiLoopState& state) {
    using Widgets::EventSystem;
    using Widgets::PointerHandler;
    ToolkitState& toolkit = state.toolkit;
    std::vector<EventSystem*> systems = Widgets::EnabledSystems(toolkit);
    // With no system enabled, tracking is dropped, so a press in progress gets no release and a
    // button still held later does not resume it.
    if (systems.empty()) {
        toolkit.pointers.clear();
        toolkit.hovered.Reset();
        return;
    }
    // The system drawn last supplies the thresholds and the mouse and touch switches for every
    // pointer, including those that hit through another system's camera.
    EventSystem& settings = *systems.front();
    Widgets::Thresholds thresholds{settings.MouseDragThreshold(), settings.MouseClickThreshold(),
                                   settings.TouchDragThreshold(), settings.TouchClickThreshold()};
    // Copied because the wheel is handled after delivery, when a handler may have destroyed the
    // system that settings refers to.
    bool useMouse = settings.UseMouse();

    std::vector<Widgets::PointerInput> inputs;
    if (state.input.mousePresent && settings.UseMouse()) {
        // Presses come from mouse button 0 alone.
        inputs.push_back({Widgets::PointerTouch::kMouse, state.input.mousePosition, state.input.mouseDown[0],
                          state.input.mouseUp[0]});
    }
    if (settings.UseTouch()) {
        for (const Touch& touch : state.input.touches) {
            // A cancelled touch is released like one that ended, so its object is not left
            // pressed.
            bool ended = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
            inputs.push_back({touch.fingerId, touch.position, touch.phase == TouchPhase::Began, ended});
        }
    }
    // Records first, so that none moves while events are delivered.
    std::erase_if(toolkit.pointers, [&inputs](const Widgets::PointerTouch& touch) {
        // A record without input in this step is dropped with no release event, for instance when
        // the mouse is switched off in the middle of a press.
        return std::none_of(inputs.begin(), inputs.end(), [&touch](const Widgets::PointerInput& input) {
            return input.pointerId == touch.pointerId;
        });
    });
    for (const Widgets::PointerInput& input : inputs) Widgets::PointerRecord(toolkit, input.pointerId, input.position);

    // Marks the time in which OnDisable must leave the records alone. The destructor resets the
    // state on every way out, early returns and exceptions included.
    struct DeliveryScope {
        ToolkitState& toolkit;
        explicit DeliveryScope(ToolkitState& state) : toolkit(state) { toolkit.delivering = true; }
        ~DeliveryScope() {
            toolkit.delivering = false;
            toolkit.currentTouch = nullptr;
            toolkit.currentCamera = nullptr;
        }
    } scope(toolkit);
    for (const Widgets::PointerInput& input : inputs) {
        // A handler of the previous pointer may have turned input off; the remaining pointers then
        // get nothing.
        if (!EventSystem::InputEnabled()) break;
        // Looked up by id, because records stand in the order the pointers were first seen, which
        // need not be that of this step's inputs.
        auto found =
            std::find_if(toolkit.pointers.begin(), toolkit.pointers.end(),
                         [&input](const Widgets::PointerTouch& touch) { return touch.pointerId == input.pointerId; });
        if (found == toolkit.pointers.end()) break;
        Widgets::ProcessPointer(state, thresholds, static_cast<size_t>(found - toolkit.pointers.begin()), input);
    }
    // Does the clean-up that OnDisable put off during delivery.
    if (!EventSystem::InputEnabled()) {
        toolkit.pointers.clear();
        toolkit.hovered.Reset();
        return;
    }

    // The wheel comes after the pointer events, so it reaches the object hovered as of this step.
    // The current touch is already cleared by then, so CurrentTouch() is null inside OnScroll.
    float wheel = state.input.scrollDelta.y;
    if (wheel != 0.0f && useMouse) {
        Widgets::Notify(toolkit.hovered.Get(), [wheel](PointerHandler& handler) { handler.OnScroll(wheel); });
    }
    // A finished touch is forgotten; the mouse stays tracked.
    std::erase_if(toolkit.pointers,
                  [](const Widgets::PointerTouch& touch) { return !touch.IsMouse() && !touch.isDown; });
}

}  // namespace Engine::Detail
