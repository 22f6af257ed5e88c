#pragma once
// Sent by the store when a gem-shop purchase ends; declared here so that the
// info bars below the store can hear it.

#include <string>

#include "player/ports/store/PaymentProduct.h"

namespace Brask::Tezra::Billing {

// A gem-shop purchase ended, with or without success; `Product` is the product bought.
struct HardCurrencyPurchaseCompletedEvent {
    bool Successful = false;
    std::string ReceiptId;
    std::string StatusCode;
    std::string OfferId;
    std::string ActiveBundleInfo;
    Store::PaymentProduct Product;
};

}  // namespace Brask::Tezra::Billing
