/*
 * Holds the one UI state of the process and ties it to the running engine loop. Existing discards
 * a state whose loop is gone, Current builds on it to make a new one, and the subscription made
 * there drives OnInputUpdate, which ages the input data, lets the source write to it and then
 * delivers events from it.
 */
#include "engine/ui/detail/UiLoopState.h"

#include <exception>
#include <memory>

#include "engine/Debug.h"
#include "engine/EngineLoop.h"
#include "engine/Time.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Collider.h"
#include "engine/ui/ScriptedInput.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/EventSystem.h"
#include "engine/ui/widgets/Panel.h"

namespace Engine::Detail {

namespace {

std::unique_ptr<UiLoopState>& Slot() {
    static std::unique_ptr<UiLoopState> state;
    return state;
}

}  // namespace

void InputData::BeginFrame() {
    mouseDown.fill(false);
    mouseUp.fill(false);
    scrollDelta = Vector2::Zero();
    keysDown.clear();
    keysUp.clear();
    gamepadDown.fill(false);
    // Erased before the loop below resets the phases; otherwise an ended touch would turn
    // stationary and never be dropped. It thus stays visible for the frame in which it ended.
    std::erase_if(touches, [](const Touch& touch) {
        return touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
    });
    float frameTime = Time::UnscaledDeltaTime();
    for (Touch& touch : touches) {
        touch.phase = TouchPhase::Stationary;
        touch.deltaPosition = Vector2::Zero();
        touch.deltaTime = frameTime;
    }
}

Touch* InputData::FindTouch(int32_t fingerId) {
    for (Touch& touch : touches) {
        if (touch.fingerId == fingerId) return &touch;
    }
    return nullptr;
}

UiLoopState::~UiLoopState() = default;

bool UiLoopState::Belongs(const EngineLoop* loop) const {
    // A loop made where a destroyed one lived has the same address; the
    // subscription to the old loop's event tells them apart.
    return m_loop == loop && m_inputConnection.Connected();
}

UiLoopState* UiLoopState::Existing() {
    std::unique_ptr<UiLoopState>& slot = Slot();
    EngineLoop* loop = EngineLoop::Current();
    // Asking for the state is also what discards a stale one, so pointers to it should not be kept
    // across loops.
    if (slot && (loop == nullptr || !slot->Belongs(loop))) slot.reset();
    return slot.get();
}

UiLoopState* UiLoopState::Current() {
    UiLoopState* existing = Existing();
    if (existing != nullptr) return existing;
    EngineLoop* loop = EngineLoop::Current();
    if (loop == nullptr) return nullptr;
    std::unique_ptr<UiLoopState>& slot = Slot();
    // The constructor is private, which rules out std::make_unique.
    slot.reset(new UiLoopState());
    slot->m_loop = loop;
    // The handler looks the state up again instead of capturing a pointer, so it cannot reach one
    // that has been replaced.
    slot->m_inputConnection = loop->InputUpdate().Subscribe([] {
        if (UiLoopState* state = Existing()) state->OnInputUpdate();
    });
    return slot.get();
}

void UiLoopState::OnInputUpdate() {
    input.BeginFrame();
    if (source != nullptr) {
        // If the source throws, both stages still run on whatever it had written by then.
        try {
            source->Apply(Time::FrameCount(), input);
        } catch (const std::exception& error) {
            Debug::LogException(error);
        }
    }
    // Each stage logs what its own handlers throw; this catches only the
    // stage's own faults, so that one cannot keep the other from running.
    try {
        ProcessToolkitInput(*this);
    } catch (const std::exception& error) {
        Debug::LogException(error);
    }
    try {
        ProcessCanvasInput(*this);
    } catch (const std::exception& error) {
        Debug::LogException(error);
    }
}

}  // namespace Engine::Detail
