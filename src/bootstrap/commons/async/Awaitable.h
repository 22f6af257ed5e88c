#pragma once
// Awaitable: a frame wait that both styles of asynchronous code can use. A
// frame routine yields it (it is an enumerator); a standard-task coroutine
// co_awaits it, which runs it on the shared routine helper and resumes the
// coroutine once it has ended (see RoutineHelper.h for what such a wait does
// when the helper is gone). Made only by its factories.
//
// Main thread only.

#include <memory>

#include "engine/routines/IEnumerator.h"
#include "engine/routines/YieldInstruction.h"
#include "runtime/tasks/Cancellation.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Commons::Async {

class Awaitable final : public Engine::IEnumerator {
public:
    // Resumes on the next frame. The token is not used.
    static Awaitable NextFrameAsync(Runtime::CancellationToken cancellationToken = {});
    // Resumes at the end of the current frame. The token is not used.
    static Awaitable EndOfFrameAsync(Runtime::CancellationToken cancellationToken = {});
    // Waits `seconds` of scaled game time (never ends while the time scale is
    // 0), or until the token is cancelled; a cancelled wait ends normally.
    static Awaitable WaitForSecondsAsync(float seconds, Runtime::CancellationToken cancellationToken = {});
    // Waits `seconds` of unscaled time.
    static Awaitable WaitForSecondsRealtimeAsync(float seconds);

    bool MoveNext() override;
    Engine::YieldInstruction Current() const override;
    // The waits cannot be reset: NotSupportedException.
    void Reset() override;

private:
    explicit Awaitable(std::shared_ptr<Engine::IEnumerator> wrappedEnumerator);

    std::shared_ptr<Engine::IEnumerator> m_wrappedEnumerator;
};

// `co_await Awaitable::NextFrameAsync()` inside a standard-task coroutine.
Runtime::Detail::TaskAwaiter<void> operator co_await(Awaitable awaitable);

}  // namespace Brask::Tezra::Commons::Async
