#pragma once
// Internal: what the input layer, the widget toolkit and the canvas UI keep
// per EngineLoop. It is made on first use while a loop runs and dropped (and
// made anew) once that loop is gone, so no state leaks from one loop into the
// next. Its one hook on the loop is InputUpdate, where it refreshes the input
// state from the input source and then lets the toolkit and the canvas UI
// deliver their pointer events, in that order.
//
// Only engine sources include this header. Main thread only.

#include <algorithm>
#include <array>
#include <cstdint>
#include <unordered_set>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Input.h"
#include "engine/ui/widgets/EventSystem.h"
#include "runtime/Event.h"

namespace Engine {

class Camera;
class Collider;
class EngineLoop;
class GameObject;
class ScriptedInput;

namespace Widgets {
class Panel;
}
namespace UI {
class Canvas;
class EventSystem;
}  // namespace UI

namespace Detail {

struct InputData {
    bool mousePresent = false;
    Vector2 mousePosition;
    std::array<bool, 3> mouseHeld{};
    std::array<bool, 3> mouseDown{};
    std::array<bool, 3> mouseUp{};
    Vector2 scrollDelta;
    std::vector<Touch> touches;
    std::unordered_set<int32_t> keysHeld;
    std::unordered_set<int32_t> keysDown;
    std::unordered_set<int32_t> keysUp;
    bool gamepadConnected = false;
    std::array<bool, kGamepadButtonCount> gamepadHeld{};
    std::array<bool, kGamepadButtonCount> gamepadDown{};

    // Ends the previous frame: clears what held for one frame only and drops
    // touches that ended.
    void BeginFrame();
    Touch* FindTouch(int32_t fingerId);
};

struct ToolkitState {
    std::vector<Ref<Widgets::EventSystem>> eventSystems;
    std::vector<Ref<Widgets::Panel>> panels;
    // Render queues are assigned over every panel at once; any change that
    // can move a queue marks them stale.
    bool renderQueuesDirty = true;
    int32_t drawnFrame = -1;
    // Pointers being tracked: the mouse (kMouse) and touches.
    std::vector<Widgets::PointerTouch> pointers;
    Ref<GameObject> hovered;
    Vector2 lastPosition;
    Vector3 lastWorldPosition;
    // Set while pointer events are delivered, and the pointer of the one
    // being delivered.
    bool delivering = false;
    Widgets::PointerTouch* currentTouch = nullptr;
    Camera* currentCamera = nullptr;
};

struct CanvasPointer {
    int32_t pointerId = 0;
    Ref<GameObject> press;  // the object that took the press
    Ref<GameObject> enter;  // the object under the pointer
    Ref<GameObject> drag;   // the object that takes a drag of this press
    bool dragging = false;
    Vector2 pressPosition;
    Vector2 position;
};

struct CanvasState {
    std::vector<Ref<UI::EventSystem>> eventSystems;
    Ref<UI::EventSystem> current;
    std::vector<Ref<UI::Canvas>> canvases;
    std::vector<CanvasPointer> pointers;
};

class UiLoopState {
public:
    // The state of the running loop, made when missing; null without a loop.
    static UiLoopState* Current();
    // The same, but never makes one.
    static UiLoopState* Existing();

    UiLoopState(const UiLoopState&) = delete;
    UiLoopState& operator=(const UiLoopState&) = delete;
    ~UiLoopState();

    InputData input;
    ScriptedInput* source = nullptr;
    std::vector<Ref<Camera>> cameras;
    std::vector<Ref<Collider>> colliders;
    ToolkitState toolkit;
    CanvasState canvas;

private:
    UiLoopState() = default;
    void OnInputUpdate();
    bool Belongs(const EngineLoop* loop) const;

    EngineLoop* m_loop = nullptr;
    Runtime::Connection m_inputConnection;
};

// Adds `item` once; empty handles are dropped on the way.
template <class T>
void AddUnique(std::vector<Ref<T>>& list, T* item) {
    std::erase_if(list, [](const Ref<T>& entry) { return entry.Get() == nullptr; });
    for (const Ref<T>& entry : list) {
        if (entry.Get() == item) return;
    }
    list.emplace_back(item);
}

template <class T>
void Remove(std::vector<Ref<T>>& list, const T* item) {
    std::erase_if(list, [item](const Ref<T>& entry) { return entry.Get() == nullptr || entry.Get() == item; });
}

// Delivery entry points, defined beside the event systems.
void ProcessToolkitInput(UiLoopState& state);
void ProcessCanvasInput(UiLoopState& state);

}  // namespace Detail
}  // namespace Engine
