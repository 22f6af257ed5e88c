#pragma once
// Tickers call their OnTick subscribers at a pace of their own until stopped.
// Subscribing gives a connection; dropping or disconnecting it unsubscribes.

#include "runtime/Event.h"

namespace Brask::Tezra::Commons::Tick {

class ITicker {
public:
    virtual ~ITicker() = default;
    virtual Runtime::EventSource<>& OnTick() = 0;
    virtual bool IsTicking() const = 0;
    // Nothing when not ticking.
    virtual void StopTick() = 0;
};

class ITimeTicker : public ITicker {
public:
    // Ticks every `seconds` of real time, the first time `seconds` after this
    // call. InvalidOperationException while already ticking.
    virtual void StartTick(float seconds) = 0;
};

}  // namespace Brask::Tezra::Commons::Tick
