#pragma once
// A sellable store product: the store's price record of it joined with the configured metadata
// that says what it grants and where it is shown. Built once per matching pair by the payment
// controller and shared by every screen; the player state records its purchases, which is why
// it is declared down here rather than with the billing subsystem that builds it.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "player/config/TuningRecords.h"
#include "server/model/rewards/RewardType.h"

namespace Brask::Tezra::Payment::InAppPurchaseProduct {

// The store's description of one product, filled from the store catalogue.
struct Product {
    std::string ProductId;
    // US dollars; what products are ordered and compared by.
    float ReferencePrice = 0.0f;
    // Formatted by the store, e.g. "$5.99".
    std::string Price;
    std::string CurrencyCode;
};

}  // namespace Brask::Tezra::Payment::InAppPurchaseProduct

namespace Brask::Tezra::Store {

class PaymentProduct {
public:
    static constexpr const char* SUBSCRIPTION_REWARD_AMOUNT_KEY = "Amount";
    static constexpr const char* SUBSCRIPTION_REWARD_REWARD_TYPE_KEY = "RewardType";

    using RewardList = std::vector<Configuration::RewardDictionary>;

    // An empty product: no store record and empty metadata of its own.
    PaymentProduct();
    // Copies the metadata's plain fields; `Food`, `FromFoodShop`, the metadata's `Id` and
    // `Metadata` are not taken over. The reward lists stay the metadata's own objects, so a
    // change inside them shows through both. Null metadata raises ArgumentNullException.
    PaymentProduct(std::shared_ptr<Configuration::ProductMetaData> metaData,
                   Payment::InAppPurchaseProduct::Product info);
    virtual ~PaymentProduct() = default;
    PaymentProduct(const PaymentProduct&) = default;
    PaymentProduct& operator=(const PaymentProduct&) = default;

    const std::string& Id() const noexcept { return m_info.ProductId; }
    float ReferencePrice() const noexcept { return m_info.ReferencePrice; }
    const std::string& Price() const noexcept { return m_info.Price; }
    const std::string& CurrencyCode() const noexcept { return m_info.CurrencyCode; }
    const Payment::InAppPurchaseProduct::Product& Info() const noexcept { return m_info; }

    // Sets `Gems` to the base amount (a subscription product raises it first).
    virtual void SetGemAmountFromBaseAmount(int32_t baseAmount);

    // The integer under "Amount" of the subscription reward; KeyNotFoundException when missing,
    // InvalidCastException when it holds no integer.
    int32_t GetSubscriptionRewardAmount() const;
    // The reward type named under "RewardType" of the subscription reward; KeyNotFoundException
    // when missing, ArgumentException for a text that names no reward type.
    GameServer::Common::Models::Rewards::RewardType GetSubscriptionRewardType() const;

    Configuration::TEZRAIAPType Type = Configuration::TEZRAIAPType::GemsPurchase;
    int32_t Gems = 0;
    int32_t SecondaryCurrency = 0;
    Configuration::ProductArtId ArtId = Configuration::ProductArtId::PileOfGems;
    std::string UITag;
    std::string GemCurrencyLocalizationKey;
    Configuration::ProductDisplayGroup DisplayGroup = Configuration::ProductDisplayGroup::Hidden;
    int32_t LoyaltyPoints = 0;
    // Filled in on delivery from the game server's food amount.
    int32_t Food = 0;
    // Set by the pet food shop for the products it lists, cleared by the offer screens.
    bool FromFoodShop = false;
    // Never null; shared with the metadata the product was built from.
    std::shared_ptr<RewardList> RewardsData;
    std::shared_ptr<RewardList> FirstPurchaseRewardData;
    std::shared_ptr<Configuration::RewardDictionary> SubscriptionRewardData;

private:
    Payment::InAppPurchaseProduct::Product m_info;
};

}  // namespace Brask::Tezra::Store
