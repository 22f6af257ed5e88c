/*
 * Makes Signal callable by name once Awake has run; without a handler, a signal does nothing.
 */
#include "events/tower_climb/views/AnimationEventSignal.h"

namespace Brask::Tezra::PowerGrind::Animation {

void AnimationEventSignal::Awake() { RegisterInvokable(SignalMethod, &AnimationEventSignal::Signal); }

void AnimationEventSignal::Signal() {
    if (OnSignal) OnSignal();
}

}  // namespace Brask::Tezra::PowerGrind::Animation
