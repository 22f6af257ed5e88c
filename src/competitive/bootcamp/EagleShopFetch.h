#pragma once
// The eagle shop as the bootcamp frame opens it: items bought earlier but not handed out yet are
// granted first, then the shop's items are fetched. The client implements it over the eagle shop
// controller (which lives in the store) and puts it on the service locator.
//
// Main thread only.

#include "runtime/tasks/Task.h"

namespace Brask::Tezra::ScoreTournament {

class IEagleShopFetch {
public:
    virtual ~IEagleShopFetch() = default;
    // True when the shop's items were fetched.
    virtual Runtime::Task<bool> GrantUnclaimedAndFetchAsync() = 0;
};

}  // namespace Brask::Tezra::ScoreTournament
