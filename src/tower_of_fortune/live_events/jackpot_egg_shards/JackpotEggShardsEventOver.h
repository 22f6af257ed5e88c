#pragma once
// The end popup of the jackpot egg shards event as the start screen opens it: whether it should
// show (the event is in its grace period and the popup not seen yet), marking it seen, and showing
// it. The event's checker (`JackpotEggShardsEventOverPopupChecker`) implements it and its installer
// registers it in the service locator; without one the popup never shows.
//
// Main thread only.

#include "runtime/tasks/Task.h"

namespace Brask::Tezra::RezidEdUrereru {

class IJackpotEggShardsEventOverPopup {
public:
    virtual ~IJackpotEggShardsEventOverPopup() = default;
    virtual bool ShouldShow() = 0;
    virtual void SetSeen() = 0;
    // Creates, initialises and shows the popup; completes when it has closed.
    virtual Runtime::Task<void> ShowAndWaitUntilClosedAsync() = 0;
};

}  // namespace Brask::Tezra::RezidEdUrereru
