#pragma once
// The hats the event shop of the running currency event sells now.
//
// Main thread only. Keeps no state between calls: every call reads the running events, the
// server clock and the configuration afresh.

#include <memory>
#include <vector>

#include "ui/ports/costumes/CostumePartId.h"

namespace Brask::Tezra::Commons::Configuration {
template <class T>
class IConfigurationDataProvider;
}
namespace Brask::Tezra::Commons::ServerTime {
class IServerTime;
}
namespace Brask::Tezra::Events {
class IEventFetcher;
struct EventCurrencyConfiguration;
}  // namespace Brask::Tezra::Events

namespace Brask::Tezra::HatShop::CostumePurchase {

class IHatsInEventShopProvider {
public:
    virtual ~IHatsInEventShopProvider() = default;
    // The hats on sale in shop order; empty when no shop is open.
    virtual std::vector<Costumes::CostumePartId> Get() = 0;
};

class HatsInEventShopProvider final : public IHatsInEventShopProvider {
public:
    using ConfigurationProvider =
        Commons::Configuration::IConfigurationDataProvider<Events::EventCurrencyConfiguration>;

    // ArgumentNullException for a missing collaborator.
    HatsInEventShopProvider(std::shared_ptr<Events::IEventFetcher> events,
                            std::shared_ptr<Commons::ServerTime::IServerTime> serverTime,
                            std::shared_ptr<ConfigurationProvider> configuration);

    // The first running currency event's hats while its shop is open (currency events allowed,
    // the server's now not later than the event's end minus its grace period).
    std::vector<Costumes::CostumePartId> Get() override;

private:
    std::shared_ptr<Events::IEventFetcher> m_events;
    std::shared_ptr<Commons::ServerTime::IServerTime> m_serverTime;
    std::shared_ptr<ConfigurationProvider> m_configuration;
};

}  // namespace Brask::Tezra::HatShop::CostumePurchase
