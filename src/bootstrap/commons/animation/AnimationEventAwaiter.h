#pragma once
// AnimationEventAwaiter: waits, once the animator is initialised, for the
// first signal of a given name from a provider (clip events or state
// changes). The callback is unregistered once the wait is over; a matching
// signal that arrives before then completes nothing again. When the signal
// sources go during the wait (the receiver component or the animator's state
// reporters destroyed), or there are none, the wait ends cancelled; an
// error of the initialisation wait (the animator destroyed) reaches the
// awaiting caller. Main thread only.

#include <memory>
#include <string>

#include "bootstrap/commons/animation/IAnimationEventAwaiter.h"
#include "bootstrap/commons/animation/IAnimationEventProvider.h"
#include "bootstrap/commons/animation/IAnimatorInitializationAwaiter.h"

namespace Brask::Tezra::Commons::Animations {

class AnimationEventAwaiter final : public IAnimationEventAwaiter {
public:
    AnimationEventAwaiter(std::shared_ptr<IAnimationEventProvider> eventReceiver,
                          std::shared_ptr<IAnimatorInitializationAwaiter> initializationAwaiter);

    Runtime::Task<> WaitUntilAnimationEvent(std::string targetEventName) override;

private:
    std::shared_ptr<IAnimationEventProvider> m_eventReceiver;
    std::shared_ptr<IAnimatorInitializationAwaiter> m_initializationAwaiter;
};

}  // namespace Brask::Tezra::Commons::Animations
