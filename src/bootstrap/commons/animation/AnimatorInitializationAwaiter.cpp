/*
 * Polls an animator's initialised flag, giving way to the main-thread queue between tests.
 */
#include "bootstrap/commons/animation/AnimatorInitializationAwaiter.h"

#include "runtime/tasks/MainThreadDispatcher.h"
#include "runtime/tasks/TaskCompletionSource.h"

namespace Brask::Tezra::Commons::Animations {

namespace {

// Resumes the caller from the next run of the main-thread queue.
Runtime::Task<> NextMainThreadRun() {
    Runtime::TaskCompletionSource<> source;
    // The lambda holds its own copy of the source, since the local one is gone by the time the
    // queue runs it.
    Runtime::MainThreadDispatcher::Post([source]() mutable { source.TrySetResult(); });
    return source.Task();
}

// A free function with the handle by value, so a wait under way does not need the awaiter object.
Runtime::Task<> AnimatorInitializationAwaiterWaitFor(Engine::Ref<Engine::Animator> animator) {
    // An animator that is ready already ends the wait without a pass through the queue. The handle
    // is dereferenced anew on each pass, which is how a destroyed animator is noticed.
    while (!animator->IsInitialized()) {
        Runtime::Task<> next = NextMainThreadRun();
        co_await next;
    }
}

}  // namespace

AnimatorInitializationAwaiter::AnimatorInitializationAwaiter(Engine::Animator* animator) : m_animator(animator) {}

Runtime::Task<> AnimatorInitializationAwaiter::WaitUntilInitialized() {
    return AnimatorInitializationAwaiterWaitFor(m_animator);
}

}  // namespace Brask::Tezra::Commons::Animations
