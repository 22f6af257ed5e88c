#pragma once
// AsyncOperation: the progress of work the engine finishes on a later frame
// (a scene load or unload). A routine can yield it (it is a wait condition
// that holds until the work is done); other code subscribes to completion.
//
// Threads: main thread only.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/routines/CustomYieldInstruction.h"
#include "runtime/Event.h"

namespace Engine {

class AsyncOperation : public CustomYieldInstruction {
public:
    AsyncOperation() = default;

    bool IsDone() const noexcept { return m_isDone; }
    // 0..1; a scene load held back by SetAllowSceneActivation(false) stops at 0.9.
    float Progress() const noexcept { return m_progress; }
    bool AllowSceneActivation() const noexcept { return m_allowSceneActivation; }
    void SetAllowSceneActivation(bool allow) noexcept { m_allowSceneActivation = allow; }
    int32_t Priority() const noexcept { return m_priority; }
    void SetPriority(int32_t priority) noexcept { m_priority = priority; }

    // Runs `handler` once the operation completes; at once when it already
    // has (then the returned connection is empty).
    Runtime::Connection SubscribeCompleted(std::function<void(AsyncOperation&)> handler);

    bool KeepWaiting() override { return !m_isDone; }

    // For the engine and operations derived from this one.
    void SetProgress(float progress) noexcept { m_progress = progress; }
    // Marks the work done and raises the completion handlers.
    void Complete();

private:
    bool m_isDone = false;
    float m_progress = 0.0f;
    bool m_allowSceneActivation = true;
    int32_t m_priority = 0;
    Runtime::Event<AsyncOperation&> m_completed;
};

}  // namespace Engine
