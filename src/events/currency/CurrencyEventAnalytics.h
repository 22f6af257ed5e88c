#pragma once
// The analytics of event currency: each operation sends one inventory change
// of the event currency (type 11) on the global event bus, with no original
// source and no context. Purchases are detailed by the reward's analytics
// name and carry the bare event id; evolution purchases and gains carry
// "currency_event_" + the event id.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "rewards/ports/events/CurrencyEventServices.h"

namespace Brask::Tezra::GameStates {
class IEventManager;
}

namespace Brask::Tezra::Events::Currency {

class CurrencyEventAnalytics final : public ICurrencyEventAnalytics {
public:
    // Sends on the given bus; with none, on the service locator's (nothing without one).
    explicit CurrencyEventAnalytics(std::shared_ptr<GameStates::IEventManager> events = nullptr);

    // BuyCostume for a costume, BuyDuplicateCostume for a duplicate costume,
    // otherwise CurrencyEventShop.
    void SendPurchaseAnalytics(int32_t cost, const Rewards::IReward& purchasedReward,
                               const Runtime::Guid& eventId) override;
    void SendGainedAnalytics(int32_t amount, const Runtime::Guid& eventId, Player::InventoryChangeType type) override;
    // UpgradeHatTier, detailed "<set id>_<tier name>".
    void SendCostumeEvolutionPurchaseAnalytics(
        int32_t cost, const Rewards::IReward& purchasedEvolution,
        GameServer::Common::Models::Costumes::CostumeEvolutionTier currentHatTier,
        const Runtime::Guid& eventId) override;

    // The analytics name of a reward: a feather reward's type name, "_" and
    // its identifier; a costume's "<set id>_<bird id>"; any other the type's
    // name; then "_" and the amount unless it is 1.
    static std::string GetRewardAnalytics(const Rewards::IReward& reward);

private:
    void Send(const Player::InventoryChangeEventArgs& change);

    std::shared_ptr<GameStates::IEventManager> m_events;
};

}  // namespace Brask::Tezra::Events::Currency
