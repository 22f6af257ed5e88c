#pragma once
// The lives-energy timer's ticks, sent by the saga's energy timer once a
// second and heard by the energy bar below it. The timer sends the same tick
// objects again and again, refilled before every send: a reader that keeps a
// time left copies it.

#include "runtime/time/TimeSpan.h"

namespace Brask::Tezra::Saga {

struct EnergyTimeTickEventArgs {
    // Until the next lives-energy point.
    Runtime::TimeSpan TimeLeft;
    void Set(Runtime::TimeSpan timeLeft) { TimeLeft = timeLeft; }
};

struct InfiniteEnergyTimeTickEventArgs {
    Runtime::TimeSpan TimeLeft;
    // Set on the first tick of an infinite-energy period only.
    bool Activate = false;
    void Set(Runtime::TimeSpan timeLeft, bool activate) {
        TimeLeft = timeLeft;
        Activate = activate;
    }
};

}  // namespace Brask::Tezra::Saga
