#pragma once
// The store's notice that a purchase screen finished buying something, sent by the saga's
// out-of-energy popup after a refill. Owned by the store subsystem, which hears it and takes
// this declaration over.

namespace Brask::Tezra::Shop {

struct OnPurchaseCompleteEventArgs {
    bool Success = false;
};

}  // namespace Brask::Tezra::Shop
