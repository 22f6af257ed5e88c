#pragma once
// What the online-state refresh asks of the jetpack-run event: claim its food rewards without
// converting tickets. Declared here because live-event content builds on the backend; the
// jetpack run's reward claim implements it.

#include "runtime/tasks/Fwd.h"

namespace Brask::Tezra::Events {

class IJetpackRunFoodClaim {
public:
    virtual ~IJetpackRunFoodClaim() = default;
    virtual Runtime::Task<void> ClaimFoodAsync() = 0;
};

}  // namespace Brask::Tezra::Events
