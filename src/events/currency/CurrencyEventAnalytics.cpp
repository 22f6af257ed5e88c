/*
 * Turns spending and gaining of event currency into inventory change events and sends them on an
 * event bus. Each public send method starts from one helper that fills the shared fields, adds its
 * own details and event id, and ends in Send, which picks the bus. Spending is reported as a
 * negative delta and gains with the amount as given.
 */
#include "events/currency/CurrencyEventAnalytics.h"

#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "rewards/core/RewardExtensions.h"
#include "runtime/Enum.h"
#include "runtime/text/Format.h"

namespace Brask::Tezra::Events::Currency {

namespace {

using ::Brask::Tezra::GameServer::Common::Models::Rewards::RewardType;
using ::Brask::Tezra::Player::InventoryChangeCurrencyType;
using ::Brask::Tezra::Player::InventoryChangeEventArgs;
using ::Brask::Tezra::Player::InventoryChangeType;

std::string CurrencyEventAnalyticsPrefixed(const Runtime::Guid& eventId) {
    return "currency_event_" + eventId.ToString();
}

// The amount travels in HardCurrencyDelta even though it is event currency; CurrencyType is what
// tells the two apart. Details and CurrencyDetails are left for the caller to fill.
InventoryChangeEventArgs CurrencyEventAnalyticsChange(int32_t delta, InventoryChangeType type) {
    InventoryChangeEventArgs change;
    change.HardCurrencyDelta = delta;
    change.Type = type;
    change.CurrencyType = InventoryChangeCurrencyType::EventCurrency;
    change.OriginalSource = "";
    return change;
}

}  // namespace

CurrencyEventAnalytics::CurrencyEventAnalytics(std::shared_ptr<GameStates::IEventManager> events)
    : m_events(std::move(events)) {}

void CurrencyEventAnalytics::Send(const InventoryChangeEventArgs& change) {
    // The locator is asked at every send when no bus was injected, so one registered after
    // construction is still found. With neither, the change is dropped silently.
    std::shared_ptr<GameStates::IEventManager> events =
        m_events ? m_events : ::ServiceLocator<GameStates::IEventManager>::Service();
    if (events) events->Send(change);
}

void CurrencyEventAnalytics::SendPurchaseAnalytics(int32_t cost, const Rewards::IReward& purchasedReward,
                                                   const Runtime::Guid& eventId) {
    InventoryChangeType type = InventoryChangeType::CurrencyEventShop;
    if (purchasedReward.RewardType() == RewardType::Costume) type = InventoryChangeType::BuyCostume;
    if (purchasedReward.RewardType() == RewardType::DuplicateCostume) type = InventoryChangeType::BuyDuplicateCostume;
    // Callers pass the cost as a positive number: a cost of 50 is reported as -50.
    InventoryChangeEventArgs change = CurrencyEventAnalyticsChange(-cost, type);
    change.Details = GetRewardAnalytics(purchasedReward);
    change.CurrencyDetails = eventId.ToString();
    Send(change);
}

void CurrencyEventAnalytics::SendGainedAnalytics(int32_t amount, const Runtime::Guid& eventId,
                                                 InventoryChangeType type) {
    InventoryChangeEventArgs change = CurrencyEventAnalyticsChange(amount, type);
    change.CurrencyDetails = CurrencyEventAnalyticsPrefixed(eventId);
    Send(change);
}

void CurrencyEventAnalytics::SendCostumeEvolutionPurchaseAnalytics(
    int32_t cost, const Rewards::IReward& purchasedEvolution,
    GameServer::Common::Models::Costumes::CostumeEvolutionTier currentHatTier, const Runtime::Guid& eventId) {
    InventoryChangeEventArgs change = CurrencyEventAnalyticsChange(-cost, InventoryChangeType::UpgradeHatTier);
    // Only the set id of the part is used. The tier comes from the caller's argument, not from the
    // reward.
    const Costumes::CostumePartId part = Rewards::CostumeRewardExtensions::GetCostumePartId(purchasedEvolution);
    change.Details = Runtime::Format("{0}_{1}", part.SetId, Runtime::EnumToString(currentHatTier));
    change.CurrencyDetails = CurrencyEventAnalyticsPrefixed(eventId);
    Send(change);
}

std::string CurrencyEventAnalytics::GetRewardAnalytics(const Rewards::IReward& reward) {
    std::string name;
    const RewardType type = reward.RewardType();
    if (type == RewardType::Feathers) {
        const auto* identified = dynamic_cast<const Rewards::IRewardWithIdentifier*>(&reward);
        // A feather reward without the identifier interface still gets the underscore, with
        // nothing after it.
        name = Runtime::EnumToString(type) + "_" + (identified ? identified->Identifier() : std::string());
    } else if (type == RewardType::Costume) {
        const Costumes::CostumePartId part = Rewards::CostumeRewardExtensions::GetCostumePartId(reward);
        name = part.SetId + "_" + part.BirdId;
    } else {
        // Duplicate costumes land here as well, so their name carries no set or bird id.
        name = Runtime::EnumToString(type);
    }
    // An amount of 1 is implied by the missing suffix. A costume of set S for bird B gives "S_B"
    // at amount 1 and "S_B_3" at amount 3; an amount of 0 is written out as "_0".
    if (reward.Amount() == 1) return name;
    return name + "_" + std::to_string(reward.Amount());
}

}  // namespace Brask::Tezra::Events::Currency
