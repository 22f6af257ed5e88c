#pragma once
// What the late start-up step asks of the store's purchase history: start it for the player of
// the backend session. The store's purchase-history service implements it over the backend
// session (store/shop/PurchaseHistoryService.h).

namespace Brask::Tezra::Shop {

class IPurchaseHistoryStart {
public:
    virtual ~IPurchaseHistoryStart() = default;
    virtual void InitWithSessionPlayer() = 0;
};

}  // namespace Brask::Tezra::Shop
