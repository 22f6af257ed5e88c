#pragma once
// Outcomes of the payment flow, sent on the event bus for analytics. The
// final store outcome of a purchase is Billing::PurchaseOutcomeEventArgs
// (backend/partners/ports/MilestoneEvents.h).

#include <string>

#include "player/controller/InventoryChange.h"
#include "player/ports/store/PaymentProduct.h"
#include "player/ports/store/PurchaseCompletedEvent.h"

namespace Brask::Tezra::Billing {

// A consumable purchase was consumed (or failed to be) on the payment service.
struct ConsumeOutcomeEventArgs {
    std::string PurchaseId;
    std::string ProductName;
    Player::PurchaseStatus Status = Player::PurchaseStatus::Success;
};

// A purchase that was pending completed.
struct PendingPurchaseSuccessEventArgs {
    std::string PurchaseId;
    std::string ProductName;
};

// The wait for a pending purchase gave up.
struct PendingPurchaseTimeoutEventArgs {
    std::string PurchaseId;
    std::string ProductName;
    // Seconds waited.
    float TimeoutSeconds = 0.0f;
    Player::PurchaseStatus Status = Player::PurchaseStatus::Pending;
};

}  // namespace Brask::Tezra::Billing
