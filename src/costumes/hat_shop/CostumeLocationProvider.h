#pragma once
// Every place where a hat can be obtained, as `CostumeLocationType` flags: all seven sources are
// tested on every call, in a fixed order, and the bits of those that pass are added to
// `HatShop`.
//
// Main thread only. Keeps no state between calls: every call reads the current configuration,
// events and inventory.

#include <memory>

#include "costumes/hat_shop/CostumeLocationType.h"
#include "ui/ports/costumes/CostumePartId.h"

namespace Brask::Tezra::Commons::Configuration {
template <class T>
class IConfigurationDataProvider;
}
namespace Brask::Tezra::Costumes {
class CostumeController;
}
namespace Brask::Tezra::Events {
struct EventCurrencyConfiguration;
}
namespace Brask::Tezra::Rewards::Screens {
class IGachaController;
}

namespace Brask::Tezra::HatShop::CostumePurchase {

class AdventureHatEventProvider;
class IArenaShopLocationHandler;
class IHatsInEventShopProvider;

class ICostumeLocationProvider {
public:
    virtual ~ICostumeLocationProvider() = default;
    virtual CostumeLocationType GetCostumeLocationType(const Costumes::CostumePartId& partId) = 0;
};

class CostumeLocationProvider final : public ICostumeLocationProvider {
public:
    using EventCurrencyConfigurationProvider =
        Commons::Configuration::IConfigurationDataProvider<Events::EventCurrencyConfiguration>;

    // ArgumentNullException for a missing collaborator.
    CostumeLocationProvider(std::shared_ptr<Costumes::CostumeController> costumes,
                            std::shared_ptr<IHatsInEventShopProvider> hatsInEventShop,
                            std::shared_ptr<EventCurrencyConfigurationProvider> eventCurrencyConfiguration,
                            std::shared_ptr<IArenaShopLocationHandler> arenaShop,
                            std::shared_ptr<Rewards::Screens::IGachaController> gachas,
                            std::shared_ptr<AdventureHatEventProvider> adventures);

    // In this order: arena shop, event shop, Tower of Fortune, bootcamp (`Vaunty` tier), saga,
    // gacha, adventure. An exception of a source propagates.
    CostumeLocationType GetCostumeLocationType(const Costumes::CostumePartId& partId) override;

private:
    bool IsArenaShopCostume(const Costumes::CostumePartId& partId);
    bool IsEventCostume(const Costumes::CostumePartId& partId);
    bool IsTofCostume(const Costumes::CostumePartId& partId);
    bool IsAqbCostume(const Costumes::CostumePartId& partId);
    bool IsSagaCostume(const Costumes::CostumePartId& partId);
    bool IsAvailableInGacha(const Costumes::CostumePartId& partId);
    bool IsAvailableInAdventure(const Costumes::CostumePartId& partId);

    std::shared_ptr<Costumes::CostumeController> m_costumes;
    std::shared_ptr<IHatsInEventShopProvider> m_hatsInEventShop;
    std::shared_ptr<EventCurrencyConfigurationProvider> m_eventCurrencyConfiguration;
    std::shared_ptr<IArenaShopLocationHandler> m_arenaShop;
    std::shared_ptr<Rewards::Screens::IGachaController> m_gachas;
    std::shared_ptr<AdventureHatEventProvider> m_adventures;
};

}  // namespace Brask::Tezra::HatShop::CostumePurchase
