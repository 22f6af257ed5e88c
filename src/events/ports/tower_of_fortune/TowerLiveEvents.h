#pragma once
// The Tower of Fortune as the live events use it: the opener of the tower. The tower's live-event
// contracts are the tower's own (tower_of_fortune/live_events/LiveEvents.h). Owned by the Tower of
// Fortune, which takes this declaration over.
//
// Main thread only.

#include "runtime/tasks/Fwd.h"

namespace Brask::Tezra::RezidEdUrereru {

class ITowerOpenableFeature {
public:
    virtual ~ITowerOpenableFeature() = default;
    virtual Runtime::Task<void> OpenAsync() = 0;
};

}  // namespace Brask::Tezra::RezidEdUrereru
