#pragma once
// The purchase ledger: the one record of which store receipts were delivered, what each granted,
// whether its voucher was consumed and whether its contents were shown. A receipt recorded here
// is never granted again, by billing or by an offer claim. It lives in the delayed-purchase
// section of the player document (saved with the document's next save) and works whether the
// delayed-purchase flow is on or off.
//
// Records consumed, presented and taken by the game server are dropped at start-up once they were
// delivered more than SettledRecordDays days ago; any other record stays (an unconsumed one keeps
// its receipt guarding, an unreported one is sent again).
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "player/sections/store/billing/DelayedPurchasePersistentData.h"

namespace Brask::Tezra::Commons::Persistence {
template <class T>
class IPersistentDataProvider;
}
namespace Brask::Tezra::Commons::ServerTime {
class IServerTime;
}

namespace Core::BillingSystem::DelayedPurchase {

using DeliveredPurchase = ::Brask::Tezra::Store::Billing::DeliveredPurchase;

class PurchaseLedger {
public:
    static constexpr int32_t SettledRecordDays = 30;

    using Section = ::Brask::Tezra::Commons::Persistence::IPersistentDataProvider<
        ::Brask::Tezra::Store::Billing::DelayedPurchasePersistentData>;
    using Dependencies =
        std::tuple<std::shared_ptr<Section>, std::shared_ptr<::Brask::Tezra::Commons::ServerTime::IServerTime>>;

    // ArgumentNullException for a null argument.
    PurchaseLedger(std::shared_ptr<Section> delayedPurchasesData,
                   std::shared_ptr<::Brask::Tezra::Commons::ServerTime::IServerTime> serverTime);

    std::optional<DeliveredPurchase> Find(const std::string& receiptId) const;
    // Appends the record unless its receipt is known; true when it was appended.
    // ArgumentException for an empty receipt id.
    bool Record(DeliveredPurchase record);
    // False when the receipt is not recorded.
    bool MarkConsumed(const std::string& receiptId);
    bool MarkPresented(const std::string& receiptId);
    bool MarkReported(const std::string& receiptId);
    // Every record the game server has not taken yet, in the ledger's order.
    std::vector<DeliveredPurchase> Unreported() const;
    // The unpresented record of the product delivered first (the first recorded of equal times).
    std::optional<DeliveredPurchase> OldestUnpresented(const std::string& productId) const;
    // Whether a receipt other than the one named was recorded for the product (the saved document's
    // records: a product delivered before, also in an earlier run, whether or not the game server
    // has taken the record yet).
    bool RecordedBefore(const std::string& productId, const std::string& receiptId) const;
    // Every unpresented record, in the ledger's order.
    std::vector<DeliveredPurchase> Unpresented() const;
    // Drops the settled records (see above); answers how many went.
    int32_t RemoveSettledRecords();

private:
    std::vector<DeliveredPurchase>& Records() const;
    DeliveredPurchase* Recorded(const std::string& receiptId) const;

    std::shared_ptr<Section> m_delayedPurchasesData;
    std::shared_ptr<::Brask::Tezra::Commons::ServerTime::IServerTime> m_serverTime;
};

}  // namespace Core::BillingSystem::DelayedPurchase
