/*
 * Turns a one-frame routine into a task: WaitUntilNextTick takes the task from a pending
 * completion, then moves the completion into a routine on the host, which resolves it after its
 * single yield.
 */
#include "bootstrap/commons/tick/FrameAwaiter.h"

#include "bootstrap/commons/async/PendingCompletion.h"
#include "engine/Time.h"
#include "engine/routines/Routine.h"

namespace Brask::Tezra::Commons::Tick {

namespace {

Engine::Routine CompleteOnNextFrame(Async::PendingCompletion<float> completion, bool useUnscaledTime) {
    co_yield nullptr;
    // Read after the yield, so the value belongs to the frame that resumed the routine.
    completion.SetResult(useUnscaledTime ? Engine::Time::UnscaledDeltaTime() : Engine::Time::DeltaTime());
}

}  // namespace

FrameAwaiter::FrameAwaiter(Engine::Behaviour* hostComponent, bool useUnscaledTime)
    : m_hostComponent(hostComponent), m_useUnscaledTime(useUnscaledTime) {}

Runtime::Task<float> FrameAwaiter::WaitUntilNextTick() {
    Async::PendingCompletion<float> completion;
    // Taken first, as the completion is moved away below.
    Runtime::Task<float> task = completion.Task();
    if (Engine::Behaviour* host = m_hostComponent.Get()) {
        host->StartCoroutine(CompleteOnNextFrame(std::move(completion), m_useUnscaledTime));
    }
    return task;
}

}  // namespace Brask::Tezra::Commons::Tick
