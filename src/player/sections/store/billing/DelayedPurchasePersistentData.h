#pragma once
// The delayed purchases and the purchase ledger of the player document (section
// "DelayedPurchasePersistentData").
//
// - DelayedPurchases: what each store purchase left pending is to deliver, in the order cached; a
//   product may be cached more than once.
// - SuccessfulDelayedPurchases: product ids confirmed and waiting for delivery, oldest first;
//   duplicates stay.
// - DeliveredPurchases: the purchase ledger, one record per delivered receipt; a receipt in it is
//   never granted again. Older copies have none and read it empty.
//
// Members this version does not know are kept through load, save and merge.
//
// Threads: main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bootstrap/commons/persistence/PersistedRecord.h"
#include "player/config/TuningRecords.h"
#include "runtime/Enum.h"
#include "runtime/time/DateTime.h"

namespace Brask::Tezra::Store::Billing {

// What happens after a delayed purchase is claimed.
enum class DelayedPurchaseType : int32_t { Normal = 0, GemLetter = 1, PiggyBank = 2, OfferSet = 3 };
TEZRA_ENUM(DelayedPurchaseType, Normal, GemLetter, PiggyBank, OfferSet)

struct DelayedPurchaseData {
    DelayedPurchaseType PurchaseType = DelayedPurchaseType::Normal;
    // The product's rewards, each as the reward factory reads it.
    std::optional<std::vector<Configuration::RewardDictionary>> RewardConfigurations;
    int32_t Gems = 0;
    int32_t LoyaltyPoints = 0;
    std::string ProductId;
    std::optional<std::string> OfferSetId;
    // Server time when the purchase was cached.
    Runtime::DateTime PurchaseTimestamp;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("PurchaseType", s.PurchaseType);
        v("RewardConfigurations", s.RewardConfigurations);
        v("Gems", s.Gems);
        v("LoyaltyPoints", s.LoyaltyPoints);
        v("ProductId", s.ProductId);
        v("OfferSetId", s.OfferSetId);
        v("PurchaseTimestamp", s.PurchaseTimestamp);
    }
};

// One delivered receipt and what it granted.
struct DeliveredPurchase {
    // The voucher's id.
    std::string ReceiptId;
    std::string ProductId;
    Configuration::ProductDisplayGroup DisplayGroup = Configuration::ProductDisplayGroup::Hidden;
    int32_t Gems = 0;
    std::vector<Configuration::RewardDictionary> RewardsData;
    std::vector<Configuration::RewardDictionary> FirstPurchaseRewardData;
    int32_t LoyaltyPoints = 0;
    // Server time of the delivery.
    Runtime::DateTime DeliveredAt;
    // Its voucher was consumed at the store.
    bool Consumed = false;
    // Its contents were shown to the player.
    bool Presented = false;
    // The game server has taken its record of the purchase (older copies read false, and the
    // record is sent again: the server keeps one record per receipt).
    bool Reported = false;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("ReceiptId", s.ReceiptId);
        v("ProductId", s.ProductId);
        v("DisplayGroup", s.DisplayGroup);
        v("Gems", s.Gems);
        v("RewardsData", s.RewardsData);
        v("FirstPurchaseRewardData", s.FirstPurchaseRewardData);
        v("LoyaltyPoints", s.LoyaltyPoints);
        v("DeliveredAt", s.DeliveredAt);
        v("Consumed", s.Consumed);
        v("Presented", s.Presented);
        v("Reported", s.Reported);
    }
};

class DelayedPurchasePersistentData final : public Commons::Persistence::PersistedRecord {
public:
    std::vector<DelayedPurchaseData> DelayedPurchases;
    std::vector<std::string> SuccessfulDelayedPurchases;
    std::vector<DeliveredPurchase> DeliveredPurchases;

    // A new record: this copy's pending purchases, then the other's of products this one lacks;
    // the distinct confirmed ids of this copy, then the other's not yet listed; the ledgers joined
    // by receipt id (this copy's first), each flag set when either copy has it; the kept members
    // of both (this copy's first). Another kind of record leaves this copy unchanged.
    std::shared_ptr<ConflictHandlingData> Resolve(const std::shared_ptr<ConflictHandlingData>& otherObject) override;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("DelayedPurchases", s.DelayedPurchases);
        v("SuccessfulDelayedPurchases", s.SuccessfulDelayedPurchases);
        v("DeliveredPurchases", s.DeliveredPurchases);
        v.ExtensionData(s.m_unknownData);
    }
};

}  // namespace Brask::Tezra::Store::Billing
