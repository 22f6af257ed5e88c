#pragma once
// Assembles the shop of one currency event for one opening: the shop's view of the event, its
// controller over the wallet and the player's services, its asset provider and the presenter
// with the screens' services, all from the service locator.
//
// Main thread only.

#include <memory>
#include <utility>

#include "server/model/events/Event.h"

namespace Brask::Tezra::Events::Currency {
class ICurrencyEventData;
}

namespace Brask::Tezra::Events::Currency::Shop {

class IEventShopPresenter;
class IReadOnlyCurrencyShopEvent;
struct EventShopScreenServices;

class EventShopBuilder {
public:
    // Null when the event's configuration is not a currency event's (logged).
    static std::shared_ptr<IEventShopPresenter> BuildPresenter(
        const GameServer::Common::Models::Events::Event& currencyEvent, std::shared_ptr<ICurrencyEventData> eventData);
    // Null when the event's configuration is not a currency event's.
    static std::shared_ptr<IReadOnlyCurrencyShopEvent> GetCurrencyShopEvent(
        const GameServer::Common::Models::Events::Event& currencyEvent);
    // The screens' services of the service locator: texts, locale, the information popup, the
    // conversion by id, the reward types' special descriptions.
    static EventShopScreenServices ScreenServicesFromServiceLocator();
};

class IEventShopBuilderAdapter {
public:
    virtual ~IEventShopBuilderAdapter() = default;
    virtual std::shared_ptr<IEventShopPresenter> BuildPresenter(
        const GameServer::Common::Models::Events::Event& currencyEvent,
        std::shared_ptr<ICurrencyEventData> eventData) = 0;
    virtual std::shared_ptr<IReadOnlyCurrencyShopEvent> GetCurrencyShopEvent(
        const GameServer::Common::Models::Events::Event& currencyEvent) = 0;
};

class EventShopBuilderAdapter final : public IEventShopBuilderAdapter {
public:
    std::shared_ptr<IEventShopPresenter> BuildPresenter(const GameServer::Common::Models::Events::Event& currencyEvent,
                                                        std::shared_ptr<ICurrencyEventData> eventData) override {
        return EventShopBuilder::BuildPresenter(currencyEvent, std::move(eventData));
    }
    std::shared_ptr<IReadOnlyCurrencyShopEvent> GetCurrencyShopEvent(
        const GameServer::Common::Models::Events::Event& currencyEvent) override {
        return EventShopBuilder::GetCurrencyShopEvent(currencyEvent);
    }
};

}  // namespace Brask::Tezra::Events::Currency::Shop
