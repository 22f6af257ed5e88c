/*
 * Joins a store record with configured metadata and reads the subscription reward out of it on
 * demand. Plain fields are copied at construction, while the three reward objects stay inside the
 * metadata and are shared with it. The subscription getters parse the reward's JSON on each call,
 * so a later change to it shows in their next result.
 */
#include "player/ports/store/PaymentProduct.h"

#include <limits>

#include <nlohmann/json.hpp>

#include "runtime/Exception.h"

namespace Brask::Tezra::Store {

namespace {

const nlohmann::ordered_json& Entry(const Configuration::RewardDictionary& reward, const char* key) {
    return reward.at(key).Get();
}

}  // namespace

// Delegating with fresh metadata leaves the three reward pointers non-null here too.
PaymentProduct::PaymentProduct()
    : PaymentProduct(std::make_shared<Configuration::ProductMetaData>(), Payment::InAppPurchaseProduct::Product{}) {}

PaymentProduct::PaymentProduct(std::shared_ptr<Configuration::ProductMetaData> metaData,
                               Payment::InAppPurchaseProduct::Product info)
    : m_info(std::move(info)) {
    // Must come before the field reads below, which dereference the pointer.
    if (!metaData) throw Runtime::ArgumentNullException("metaData");
    Type = metaData->Type;
    Gems = metaData->Gems;
    SecondaryCurrency = metaData->SecondaryCurrency;
    ArtId = metaData->ArtId;
    UITag = metaData->UITag;
    GemCurrencyLocalizationKey = metaData->GemCurrencyLocalizationKey;
    DisplayGroup = metaData->DisplayGroup;
    LoyaltyPoints = metaData->LoyaltyPoints;
    // Each pointer aliases a member but shares ownership of the whole metadata object, which
    // therefore lives as long as any of them, copies of this product included.
    RewardsData = std::shared_ptr<RewardList>(metaData, &metaData->RewardsData);
    FirstPurchaseRewardData = std::shared_ptr<RewardList>(metaData, &metaData->FirstPurchaseRewardData);
    SubscriptionRewardData =
        std::shared_ptr<Configuration::RewardDictionary>(metaData, &metaData->SubscriptionRewardData);
}

void PaymentProduct::SetGemAmountFromBaseAmount(int32_t baseAmount) { Gems = baseAmount; }

int32_t PaymentProduct::GetSubscriptionRewardAmount() const {
    // The constructors leave this pointer set; only a later assignment to the public field can
    // make it null.
    if (!SubscriptionRewardData) throw Runtime::NullReferenceException();
    const nlohmann::ordered_json& amount = Entry(*SubscriptionRewardData, SUBSCRIPTION_REWARD_AMOUNT_KEY);
    // A number stored as 5.0 is a float in JSON terms and is refused, as is the text "5".
    if (!amount.is_number_integer()) throw Runtime::InvalidCastException();
    const int64_t value = amount.get<int64_t>();
    // Read at 64 bits first so that 2147483648 raises instead of wrapping to a negative amount in
    // the cast.
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
        throw Runtime::OverflowException();
    return static_cast<int32_t>(value);
}

GameServer::Common::Models::Rewards::RewardType PaymentProduct::GetSubscriptionRewardType() const {
    if (!SubscriptionRewardData) throw Runtime::NullReferenceException();
    const nlohmann::ordered_json& type = Entry(*SubscriptionRewardData, SUBSCRIPTION_REWARD_REWARD_TYPE_KEY);
    if (!type.is_string()) throw Runtime::InvalidCastException();
    return Runtime::EnumParse<GameServer::Common::Models::Rewards::RewardType>(type.get<std::string>());
}

}  // namespace Brask::Tezra::Store
