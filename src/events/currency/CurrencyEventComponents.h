#pragma once
// The parts of a running currency event that its reward is built with, over
// the event controller: the event's wallet (its data component), the event's
// currency icon from the downloaded event art, and a new analytics reporter.
//
// Main thread only.

#include <memory>
#include <string>

#include "rewards/ports/events/CurrencyEventServices.h"

namespace Brask::Tezra::GameStates {
class IEventManager;
}

namespace Brask::Tezra::Events {
class EventController;
class IEventAssetProvider;
}  // namespace Brask::Tezra::Events

namespace Brask::Tezra::Events::Currency {

// The "CurrencyIcon" of an event's art as an engine sprite (named after the key).
class CurrencyEventAssetProvider final : public ICurrencyEventAssetProvider {
public:
    static constexpr const char* CurrencyIconKey = "CurrencyIcon";

    explicit CurrencyEventAssetProvider(std::shared_ptr<IEventAssetProvider> assets);
    // The key when the event has the icon, else empty.
    std::string CurrencyIconSpriteName(const Runtime::Guid& eventId) override;
    std::shared_ptr<Engine::Sprite> CurrencyIcon(const Runtime::Guid& eventId) override;

private:
    std::shared_ptr<IEventAssetProvider> m_assets;
};

class CurrencyEventComponents final : public ICurrencyEventComponents {
public:
    // The bus is the one the wallets signal and the analytics report on (the service
    // locator's when null).
    CurrencyEventComponents(std::shared_ptr<EventController> controller,
                            std::shared_ptr<GameStates::IEventManager> events = nullptr);

    std::shared_ptr<ICurrencyEventData> GetCurrencyEventData(
        const GameServer::Common::Models::Events::Event& event) override;
    std::shared_ptr<ICurrencyEventAssetProvider> AssetProvider() override;
    std::shared_ptr<ICurrencyEventAnalytics> CreateAnalytics() override;

private:
    std::shared_ptr<EventController> m_controller;
    std::shared_ptr<GameStates::IEventManager> m_events;
};

}  // namespace Brask::Tezra::Events::Currency
