#pragma once
// A bought item that the store still holds as undelivered, and the contract of the
// components that deliver such items themselves before the store is told they were
// delivered.
//
// Main thread only.

#include <functional>
#include <string>

#include "player/ports/PlayerDataNeighbours.h"

namespace Brask::Tezra::Payment {

using VoucherSourceType = Player::Ports::VoucherSourceType;

struct Voucher {
    // The store's purchase identifier; becomes the receipt identifier once consumed.
    std::string VoucherId;
    // The store's product identifier.
    std::string ProductId;
    VoucherSourceType Source = VoucherSourceType::Purchase;
};

class IVoucherProcessor {
public:
    virtual ~IVoucherProcessor() = default;
    // Whether this processor delivers the voucher's product.
    virtual bool CanProcess(const Voucher& voucher) = 0;
    // Delivers the voucher's item; calls exactly one of the two callbacks once.
    virtual void ProcessOutstandingVoucher(const Voucher& voucher, std::function<void()> onSuccess,
                                           std::function<void()> onError) = 0;
};

}  // namespace Brask::Tezra::Payment
