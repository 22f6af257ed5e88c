#include "bootstrap/commons/animation/AnimationEventAwaiter.h"

#include "bootstrap/commons/async/PendingCompletion.h"

namespace Brask::Tezra::Commons::Animations {

namespace {

// Static, with the collaborators by value, so that dropping the awaiter
// during a wait leaves the coroutine nothing dangling.
Runtime::Task<> WaitFor(std::shared_ptr<IAnimationEventProvider> provider,
                        std::shared_ptr<IAnimatorInitializationAwaiter> initialization, std::string target) {
    Runtime::Task<> initialized = initialization->WaitUntilInitialized();
    co_await initialized;
    // Held by the callback alone: when the signal sources go before the signal
    // came (or there are none), the wait ends cancelled.
    auto completion = std::make_shared<Async::PendingCompletion<bool>>();
    Runtime::Task<bool> signalled = completion->Task();
    IAnimationEventProvider::Callback callback = [completion, target](const std::string& name) {
        if (name == target) completion->SetResult(true);
    };
    AnimationEventRegistration registration = provider->Register(std::move(callback));
    completion.reset();
    co_await signalled;
    registration.Disconnect();
}

}  // namespace

AnimationEventAwaiter::AnimationEventAwaiter(std::shared_ptr<IAnimationEventProvider> eventReceiver,
                                             std::shared_ptr<IAnimatorInitializationAwaiter> initializationAwaiter)
    : m_eventReceiver(std::move(eventReceiver)), m_initializationAwaiter(std::move(initializationAwaiter)) {}

Runtime::Task<> AnimationEventAwaiter::WaitUntilAnimationEvent(std::string targetEventName) {
    return WaitFor(m_eventReceiver, m_initializationAwaiter, std::move(targetEventName));
}

}  // namespace Brask::Tezra::Commons::Animations
