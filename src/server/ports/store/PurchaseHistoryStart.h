#pragma once
// What the late start-up step asks of the store's purchase history: start it for the player of
// the backend session. The store subsystem implements it over its purchase-history service and
// the backend services' hub (the composition root binds it); until the store builds that service
// the stand-in in rest/RestWiring.h answers.

namespace Brask::Tezra::Shop {

class IPurchaseHistoryStart {
public:
    virtual ~IPurchaseHistoryStart() = default;
    virtual void InitWithSessionPlayer() = 0;
};

}  // namespace Brask::Tezra::Shop
