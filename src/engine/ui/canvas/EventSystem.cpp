/*
 * Turns mouse and touch input into pointer events for canvas objects. ProcessCanvasInput matches
 * each input to a pointer record kept between calls, finds the topmost graphic under it, and
 * delivers exit and enter, down, drag, up and click in that order. An event goes to the nearest
 * object, from the hit upwards, that has handlers for it. Handlers may switch input off or destroy
 * objects, so targets are held as Refs, records are worked on as copies, and input is checked
 * again between steps. Drags still running when a record is dropped are ended.
 */
#include "engine/ui/canvas/EventSystem.h"

#include <algorithm>
#include <exception>
#include <functional>

#include "engine/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/canvas/Graphic.h"
#include "engine/ui/canvas/PointerEvents.h"
#include "engine/ui/detail/UiLoopState.h"

namespace Engine::UI {

namespace {

// Returns the topmost raycast target under a screen position, or null. Only root canvases are
// collected, since the graphics of a nested canvas are found through its root.
Engine::GameObject* RaycastCanvases(Detail::CanvasState& canvasState, Vector2 position) {
    std::vector<Canvas*> canvases;
    for (const Ref<Canvas>& entry : canvasState.canvases) {
        Canvas* canvas = entry.Get();
        if (canvas != nullptr && canvas->IsActiveAndEnabled() && canvas->IsRootCanvas()) canvases.push_back(canvas);
    }
    // Highest sorting order first. The sort is stable, so canvases with equal orders keep their
    // order in the list: orders 0, 5, 0 are tested as 5, then the two zeros as listed.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->SortingOrder() > b->SortingOrder(); });
    for (Canvas* canvas : canvases) {
        std::vector<Graphic*> graphics = canvas->GetComponentsInChildren<Graphic>();
        // Drawn in hierarchy order, so the last one is on top.
        for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
            Graphic* graphic = *it;
            if (!graphic->RaycastTarget() || !graphic->IsActiveAndEnabled()) continue;
            if (!CanvasGroup::AllowsRaycasts(graphic->GameObject())) continue;
            Engine::Rect rect = graphic->ScreenRect();
            // All four edges count as inside. On an edge shared by two graphics, the one tested
            // first, later in the hierarchy, gets the hit.
            if (position.x >= rect.XMin() && position.x <= rect.XMax() && position.y >= rect.YMin() &&
                position.y <= rect.YMax()) {
                return graphic->GameObject();
            }
        }
    }
    return nullptr;
}

// The handlers of interface T on the first object from `start` upwards that
// has any (enabled behaviours of active objects only).
template <class T>
std::vector<Ref<T>> HandlersUpwards(Engine::GameObject* start, Engine::GameObject** owner) {
    for (Engine::Transform* at = start != nullptr ? start->Transform() : nullptr; at != nullptr; at = at->Parent()) {
        std::vector<Ref<T>> found;
        for (T* handler : at->GetComponents<T>()) {
            auto* behaviour = dynamic_cast<Behaviour*>(handler);
            // A handler that is not a Behaviour has no enabled state to check and is accepted.
            if (behaviour != nullptr && !behaviour->IsActiveAndEnabled()) continue;
            found.emplace_back(handler);
        }
        // The walk stops here, so objects further up do not get the event. An object whose
        // handlers are all disabled is passed over.
        if (!found.empty()) {
            if (owner != nullptr) *owner = at->GameObject();
            return found;
        }
    }
    if (owner != nullptr) *owner = nullptr;
    return {};
}

// Delivers an event to the handlers found from start upwards and returns the object that owns
// them, or null without any. The owner is returned even if a handler throws, so a press still has
// its target.
template <class T>
Engine::GameObject* Execute(Engine::GameObject* start, const std::function<void(T&)>& deliver) {
    Engine::GameObject* owner = nullptr;
    for (const Ref<T>& handler : HandlersUpwards<T>(start, &owner)) {
        T* receiver = handler.Get();
        // The list was gathered before the first delivery, so an earlier handler may have
        // destroyed this one.
        if (receiver == nullptr) continue;
        try {
            deliver(*receiver);
        } catch (const std::exception& error) {
            // Logged and not passed on, so that one failing handler does not keep the event from
            // the others or cut the input pass short.
            Debug::LogException(error);
        }
    }
    return owner;
}

// Finds who would receive an event without sending it.
template <class T>
Engine::GameObject* HandlerObject(Engine::GameObject* start) {
    Engine::GameObject* owner = nullptr;
    (void)HandlersUpwards<T>(start, &owner);
    return owner;
}

bool InputOn(Detail::CanvasState& canvasState) {
    EventSystem* current = canvasState.current.Get();
    return current != nullptr && current->IsActiveAndEnabled();
}

int32_t DragThreshold(Detail::CanvasState& canvasState) {
    EventSystem* current = canvasState.current.Get();
    return current != nullptr ? current->PixelDragThreshold() : EventSystem::kDefaultPixelDragThreshold;
}

// Ends the drag of a pointer record that is going away, so that its receiver
// does not stay in a drag forever.
void EndDrag(Detail::CanvasPointer& pointer) {
    if (!pointer.dragging) return;
    // The flag and the target are cleared before the handler runs, so a second call on the same
    // record does nothing.
    pointer.dragging = false;
    PointerEventData data;
    data.pointerId = pointer.pointerId;
    data.position = pointer.position;
    data.pressPosition = pointer.pressPosition;
    data.pointerDrag = pointer.drag;
    data.pointerEnter = pointer.enter;
    Engine::GameObject* target = pointer.drag.Get();
    pointer.drag.Reset();
    Execute<IEndDragHandler>(target, [&data](IEndDragHandler& h) { h.OnEndDrag(data); });
}

void DropPointers(Detail::CanvasState& canvasState) {
    std::vector<Detail::CanvasPointer> dropped;
    // The records are swapped out first, so the shared list is already empty when the end-drag
    // handlers run and may change it.
    dropped.swap(canvasState.pointers);
    for (Detail::CanvasPointer& pointer : dropped) EndDrag(pointer);
}

}  // namespace

EventSystem::EventSystem() = default;

EventSystem::~EventSystem() = default;

void EventSystem::Awake() {
    if (Detail::UiLoopState* state = Detail::UiLoopState::Current()) {
        // Awake only registers the system; it becomes the current one in OnEnable.
        Detail::AddUnique(state->canvas.eventSystems, this);
    }
}

void EventSystem::OnEnable() {
    if (Detail::UiLoopState* state = Detail::UiLoopState::Current()) {
        Detail::AddUnique(state->canvas.eventSystems, this);
        // The system enabled last takes over as current, replacing one that is still enabled.
        state->canvas.current = Ref<EventSystem>(this);
    }
}

void EventSystem::OnDestroy() {
    Detail::UiLoopState* state = Detail::UiLoopState::Existing();
    if (state == nullptr) return;
    Detail::Remove(state->canvas.eventSystems, this);
    // A current system that is already gone is replaced as well. The first live entry in the list
    // takes over, enabled or not; while it is disabled, InputOn reports false.
    if (state->canvas.current.Get() == this || state->canvas.current.Get() == nullptr) {
        state->canvas.current.Reset();
        for (const Ref<EventSystem>& entry : state->canvas.eventSystems) {
            if (entry.Get() != nullptr) {
                state->canvas.current = entry;
                break;
            }
        }
    }
}

EventSystem* EventSystem::Current() {
    Detail::UiLoopState* state = Detail::UiLoopState::Existing();
    return state != nullptr ? state->canvas.current.Get() : nullptr;
}

Engine::GameObject* EventSystem::Raycast(Vector2 screenPosition) {
    Detail::UiLoopState* state = Detail::UiLoopState::Existing();
    return state != nullptr ? RaycastCanvases(state->canvas, screenPosition) : nullptr;
}

}  // namespace Engine::UI

namespace Engine::Detail {

// Runs one input pass: gather the inputs, drop records whose pointer has vanished, handle each
// input, then drop the records of lifted fingers.
void ProcessCanvasInput(UiLoopState& state) {
    using namespace Engine::UI;
    CanvasState& canvasState = state.canvas;
    if (!InputOn(canvasState)) {
        DropPointers(canvasState);
        return;
    }
    struct Input {
        int32_t pointerId;
        Vector2 position;
        bool down;
        bool up;
    };
    std::vector<Input> inputs;
    if (state.input.mousePresent) {
        // The mouse has the id -1 and only its button 0 is used. The negative id is what later
        // tells it from fingers.
        inputs.push_back({-1, state.input.mousePosition, state.input.mouseDown[0], state.input.mouseUp[0]});
    }
    for (const Touch& touch : state.input.touches) {
        bool ended = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
        inputs.push_back({touch.fingerId, touch.position, touch.phase == TouchPhase::Began, ended});
    }
    {
        std::vector<CanvasPointer> gone;
        // Gone records are collected and ended only after the erase, because a handler called
        // inside it could change the list being erased from.
        std::erase_if(canvasState.pointers, [&inputs, &gone](const CanvasPointer& pointer) {
            bool missing = std::none_of(inputs.begin(), inputs.end(), [&pointer](const Input& input) {
                return input.pointerId == pointer.pointerId;
            });
            if (missing) gone.push_back(pointer);
            return missing;
        });
        for (CanvasPointer& pointer : gone) EndDrag(pointer);
    }

    for (const Input& input : inputs) {
        // An earlier input's handler may have switched input off.
        if (!InputOn(canvasState)) break;
        auto found =
            std::find_if(canvasState.pointers.begin(), canvasState.pointers.end(),
                         [&input](const CanvasPointer& pointer) { return pointer.pointerId == input.pointerId; });
        if (found == canvasState.pointers.end()) {
            CanvasPointer pointer;
            pointer.pointerId = input.pointerId;
            // Starting at the input's own position makes the first delta zero instead of a jump.
            pointer.position = input.position;
            canvasState.pointers.push_back(pointer);
            found = canvasState.pointers.end() - 1;
        }
        // A copy: handlers may switch input off, which clears the records.
        CanvasPointer pointer = *found;
        PointerEventData data;
        data.pointerId = input.pointerId;
        data.delta = input.position - pointer.position;
        data.position = input.position;
        pointer.position = input.position;
        Engine::GameObject* hit = RaycastCanvases(canvasState, input.position);
        data.pointerEnter = Ref<Engine::GameObject>(hit);

        // Compares the hit objects, not their handlers: moving between two children of one button
        // sends that button an exit and then an enter.
        if (pointer.enter.Get() != hit) {
            Engine::GameObject* left = pointer.enter.Get();
            pointer.enter = Ref<Engine::GameObject>(hit);
            Execute<IPointerExitHandler>(left, [&data](IPointerExitHandler& h) { h.OnPointerExit(data); });
            Execute<IPointerEnterHandler>(hit, [&data](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
        }
        if (input.down) {
            pointer.pressPosition = input.position;
            data.pressPosition = input.position;
            Engine::GameObject* pressed =
                Execute<IPointerDownHandler>(hit, [&data](IPointerDownHandler& h) { h.OnPointerDown(data); });
            // An object with only a click handler can then still be pressed and clicked.
            if (pressed == nullptr) pressed = HandlerObject<IPointerClickHandler>(hit);
            pointer.press = Ref<Engine::GameObject>(pressed);
            // Looked up on its own, so the drag target may be another object than the pressed one,
            // such as a scrolling parent of a button.
            pointer.drag = Ref<Engine::GameObject>(HandlerObject<IDragHandler>(hit));
            pointer.dragging = false;
        } else if (pointer.drag) {
            data.pressPosition = pointer.pressPosition;
            data.pointerPress = pointer.press;
            data.pointerDrag = pointer.drag;
            if (!pointer.dragging) {
                Vector2 moved = input.position - pointer.pressPosition;
                auto threshold = static_cast<float>(DragThreshold(canvasState));
                // Measured from the press position, not the last one, so slow movement adds up.
                // Squares save the root: with a threshold of 10, a move of (6, 8) gives 100 >= 100
                // and starts the drag.
                if (moved.x * moved.x + moved.y * moved.y >= threshold * threshold) {
                    pointer.dragging = true;
                    Engine::GameObject* pressed = pointer.press.Get();
                    // When another object takes over the drag, the pressed one gets its up now and
                    // the press is forgotten, so the release does not click it. If both are the
                    // same object, the press stays and a click can still follow the drag.
                    if (pressed != nullptr && pressed != pointer.drag.Get()) {
                        Execute<IPointerUpHandler>(pressed, [&data](IPointerUpHandler& h) { h.OnPointerUp(data); });
                        pointer.press.Reset();
                        data.pointerPress.Reset();
                    }
                    data.dragging = true;
                    Execute<IBeginDragHandler>(pointer.drag.Get(),
                                               [&data](IBeginDragHandler& h) { h.OnBeginDrag(data); });
                }
            }
            data.dragging = pointer.dragging;
            // A held but still pointer sends no OnDrag. The pass that begins a drag also sends the
            // first OnDrag if the pointer moved in it.
            if (pointer.dragging && (data.delta.x != 0.0f || data.delta.y != 0.0f) && InputOn(canvasState)) {
                Execute<IDragHandler>(pointer.drag.Get(), [&data](IDragHandler& h) { h.OnDrag(data); });
            }
        }
        // Not an else of the press branch: a press and release within one pass gives down, up and
        // click together.
        if (input.up) {
            Engine::GameObject* pressed = pointer.press.Get();
            data.pressPosition = pointer.pressPosition;
            data.pointerPress = pointer.press;
            Execute<IPointerUpHandler>(pressed, [&data](IPointerUpHandler& h) { h.OnPointerUp(data); });
            Engine::GameObject* clickTarget = HandlerObject<IPointerClickHandler>(hit);
            // A click needs the release to lead to the same object as the press. Pressing one
            // button and releasing over another clicks neither.
            if (pressed != nullptr && clickTarget == pressed && InputOn(canvasState)) {
                Execute<IPointerClickHandler>(pressed, [&data](IPointerClickHandler& h) { h.OnPointerClick(data); });
            }
            pointer.press.Reset();
            EndDrag(pointer);
            // EndDrag returns early when no drag had begun, so the target of a press that stayed
            // under the threshold is cleared here.
            pointer.drag.Reset();
            // A finger that lifts leaves what it was on.
            if (input.pointerId >= 0 && pointer.enter) {
                Engine::GameObject* left = pointer.enter.Get();
                pointer.enter.Reset();
                Execute<IPointerExitHandler>(left, [&data](IPointerExitHandler& h) { h.OnPointerExit(data); });
            }
        }
        // Kept before the input check, so that a drag begun here still ends
        // when input has just been switched off.
        auto again = std::find_if(canvasState.pointers.begin(), canvasState.pointers.end(),
                                  [&input](const CanvasPointer& entry) { return entry.pointerId == input.pointerId; });
        // Searched again because handlers may have changed the list, which makes the earlier
        // iterator unusable. If the record is gone, the copy is not put back.
        if (again != canvasState.pointers.end()) *again = pointer;
        if (!InputOn(canvasState)) break;
    }
    if (!InputOn(canvasState)) {
        // Also reached after a break above, and ends the drags of all the records still kept.
        DropPointers(canvasState);
        return;
    }
    std::vector<CanvasPointer> lifted;
    std::erase_if(canvasState.pointers, [&state, &lifted](const CanvasPointer& pointer) {
        // The mouse record stays between presses, so hover and delta carry on.
        if (pointer.pointerId < 0) return false;
        const Touch* touch = state.input.FindTouch(pointer.pointerId);
        bool ended = touch == nullptr || touch->phase == TouchPhase::Ended || touch->phase == TouchPhase::Canceled;
        // Removing an ended touch lets a later finger with the same id start with a new record.
        if (ended) lifted.push_back(pointer);
        return ended;
    });
    // Normally does nothing, as the release above has already ended the drag.
    for (CanvasPointer& pointer : lifted) EndDrag(pointer);
}

}  // namespace Engine::Detail
