#pragma once
// The currency event as the reward model and the screens see it: the event's
// wallet, its currency icon, the analytics of its currency, the parts of a
// running currency event an event-currency reward is built with, and the
// signal of every change of the displayed event currency. The currency event
// subsystem (events/currency/) implements them.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "player/controller/InventoryChange.h"
#include "rewards/core/IReward.h"
#include "runtime/Guid.h"
#include "server/model/costumes/CostumeId.h"
#include "server/model/events/Event.h"

namespace Engine {
class Sprite;
}

namespace Brask::Tezra::Events::Currency {

// The wallet of one currency event: the currency held and the purchases per
// shop item.
class ICurrencyEventData {
public:
    virtual ~ICurrencyEventData() = default;
    virtual int32_t CurrencyAmount() = 0;
    // Adds whatever it is given and sends no signal: the caller announces the
    // change first.
    virtual void AddCurrencyAmount(int32_t amount) = 0;
    // Spends the price of one purchase of the item: false (nothing changed or
    // sent) when the amount is above the wallet; otherwise signals the new
    // amount (before it changes), lowers it and counts the purchase.
    virtual bool Consume(int32_t itemId, int32_t amount) = 0;
    // Sets the amount to 0; sends no signal.
    virtual void RemoveAllCurrency() = 0;
    // 0 for an item never bought.
    virtual int32_t GetItemPurchasedCount(int32_t itemId) = 0;
};

class ICurrencyEventAssetProvider {
public:
    virtual ~ICurrencyEventAssetProvider() = default;
    // The name of the event's "CurrencyIcon" sprite; empty when there is none.
    virtual std::string CurrencyIconSpriteName(const Runtime::Guid& eventId) = 0;
    // The event's "CurrencyIcon" sprite; null when there is none.
    virtual std::shared_ptr<Engine::Sprite> CurrencyIcon(const Runtime::Guid& eventId) = 0;
};

// Gains and spending of event currency, each sent as one inventory change of
// the event currency on the global event bus.
class ICurrencyEventAnalytics {
public:
    virtual ~ICurrencyEventAnalytics() = default;
    virtual void SendPurchaseAnalytics(int32_t cost, const Rewards::IReward& purchasedReward,
                                       const Runtime::Guid& eventId) = 0;
    virtual void SendGainedAnalytics(int32_t amount, const Runtime::Guid& eventId,
                                     Player::InventoryChangeType type) = 0;
    virtual void SendCostumeEvolutionPurchaseAnalytics(
        int32_t cost, const Rewards::IReward& purchasedEvolution,
        GameServer::Common::Models::Costumes::CostumeEvolutionTier currentHatTier, const Runtime::Guid& eventId) = 0;
};

// The parts of a running currency event its reward is built with.
class ICurrencyEventComponents {
public:
    virtual ~ICurrencyEventComponents() = default;
    // The event's wallet (made on first use).
    virtual std::shared_ptr<ICurrencyEventData> GetCurrencyEventData(
        const GameServer::Common::Models::Events::Event& event) = 0;
    // The event controller's asset provider.
    virtual std::shared_ptr<ICurrencyEventAssetProvider> AssetProvider() = 0;
    // A new analytics reporter.
    virtual std::shared_ptr<ICurrencyEventAnalytics> CreateAnalytics() = 0;
};

// Sent on the global event bus at every change of the displayed event
// currency.
struct EventCurrencyChanged {
    // The amount to show.
    int32_t NewValue = 0;
    // The event's currency icon when the sender knows it.
    std::shared_ptr<Engine::Sprite> EventCurrencySprite;
    // Whether the shown number counts towards NewValue.
    bool Animate = false;

    EventCurrencyChanged() = default;
    EventCurrencyChanged(int32_t oldValue, int32_t newValue, std::shared_ptr<Engine::Sprite> sprite = nullptr)
        : NewValue(newValue), EventCurrencySprite(std::move(sprite)), Animate(oldValue != newValue) {}
};

}  // namespace Brask::Tezra::Events::Currency
