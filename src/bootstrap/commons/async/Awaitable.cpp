/*
 * Builds each frame wait as a small engine routine and wraps it in an Awaitable, whose enumerator
 * methods forward to that routine. The routine advances only when something steps it: a frame
 * routine that yields the Awaitable, or the shared routine helper after a co_await. Cancellation
 * is polled by the timed wait alone.
 */
#include "bootstrap/commons/async/Awaitable.h"

#include "bootstrap/commons/async/AwaitableExtensions.h"
#include "bootstrap/commons/async/RoutineHelper.h"
#include "engine/Time.h"
#include "engine/routines/Routine.h"

namespace Brask::Tezra::Commons::Async {

namespace {

Engine::Routine NextFrame() { co_yield nullptr; }

Engine::Routine EndOfFrame() { co_yield Engine::WaitForEndOfFrame{}; }

// The frame's duration is added at each step, the step that starts the wait
// included; `scaled` picks the game clock or the unscaled one.
Engine::Routine WaitSeconds(float seconds, Runtime::CancellationToken cancellationToken, bool scaled) {
    float elapsed = 0.0f;
    // With 0.05 seconds and frames of 0.02, elapsed goes 0.02, 0.04, 0.06: three yields, then the
    // end. A duration of zero or less ends without yielding. Cancellation is noticed at the next
    // step, not in between.
    while (elapsed < seconds && !cancellationToken.IsCancellationRequested()) {
        elapsed += scaled ? Engine::Time::DeltaTime() : Engine::Time::UnscaledDeltaTime();
        co_yield nullptr;
    }
}

std::shared_ptr<Engine::IEnumerator> Share(Engine::Routine routine) {
    return std::make_shared<Engine::Routine>(std::move(routine));
}

}  // namespace

Awaitable::Awaitable(std::shared_ptr<Engine::IEnumerator> wrappedEnumerator)
    : m_wrappedEnumerator(std::move(wrappedEnumerator)) {}

Awaitable Awaitable::NextFrameAsync(Runtime::CancellationToken) { return Awaitable(Share(NextFrame())); }

Awaitable Awaitable::EndOfFrameAsync(Runtime::CancellationToken) { return Awaitable(Share(EndOfFrame())); }

Awaitable Awaitable::WaitForSecondsAsync(float seconds, Runtime::CancellationToken cancellationToken) {
    return Awaitable(Share(WaitSeconds(seconds, std::move(cancellationToken), true)));
}

Awaitable Awaitable::WaitForSecondsRealtimeAsync(float seconds) {
    // The empty token leaves elapsed time as the only thing that ends this wait.
    return Awaitable(Share(WaitSeconds(seconds, {}, false)));
}

// Moving an Awaitable leaves the source without an enumerator, so a moved-from one must not be
// stepped.
bool Awaitable::MoveNext() { return m_wrappedEnumerator->MoveNext(); }

Engine::YieldInstruction Awaitable::Current() const { return m_wrappedEnumerator->Current(); }

void Awaitable::Reset() { m_wrappedEnumerator->Reset(); }

Runtime::Detail::TaskAwaiter<void> operator co_await(Awaitable awaitable) {
    return AwaitableExtensions::GetAwaiter(std::move(awaitable)).GetAwaiter();
}

}  // namespace Brask::Tezra::Commons::Async
