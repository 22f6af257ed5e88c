#pragma once
// The client's part of the tower screen's services: the configuration readers over the game data,
// the screen's popups and views, the tutorial and the card dealer, bound into the record the
// screen's set-up gathers from the service locator.
//
// Main thread only.

#include <functional>
#include <memory>

#include "store/shop/EventShopHelper.h"
#include "tower_of_fortune/screen/EntryViewServices.h"

namespace Brask::Frameworks::Security::Cryptography {
class IAesKeyStore;
}
namespace Brask::Tezra::Pet {
class IFoodController;
}
namespace Brask::Tezra::Flock {
class IBirdLocalization;
}
namespace Brask::Tezra::Frameworks::Localization {
class ILocalizationAdapter;
}
namespace Brask::Tezra::Player {
class IGameCardAvailabilityEvaluator;
class IGameDataProvider;
class IPlayerDataCloudSync;
class IPlayerDataProvider;
}
namespace Brask::Tezra::Commons::Repositories {
template <class T>
class IRepository;
}
namespace Brask::Tezra::Commons::ServerTime {
class IServerTime;
}
namespace Brask::Tezra::Costumes {
class ICostumeControllerScoreMultiplier;
class ICostumeEventController;
class ICostumeLoader;
class IReadOnlyCostumeInventoryController;
class ICostumeTierProvider;
}
namespace Brask::Tezra::GameStates {
class IEventManager;
}
namespace Brask::Tezra::Events {
class IEventController;
class IEventFetcher;
}
namespace Brask::Tezra::Rewards {
class IRewardFactory;
}
namespace Brask::Tezra::Rewards::Mapping {
class ResourceMapper;
}
namespace Brask::Tezra::RezidEdUrereru {
class ITowerCostumeEventHats;
class RezidEdUrereruTutorialController;
}
namespace Brask::Tezra::RezidEdUrereru::Cards::DataDrivenCardDealer::Configuration {
class ITowerConfigProvider;
}

namespace Brask::Tezra::Client {

// What the binder takes from the container; each may be null.
struct TowerScreenClientServices {
    // Without game data the readers stay empty (the screen then uses default sections).
    std::shared_ptr<Player::IGameDataProvider> GameData;
    // The card dealer's collaborators: without the cards, the reward factory or the resource
    // mapper the screen gets no dealer (its set-up then fails with its own message); without the
    // score multipliers or the costume section an owned costume cannot be replaced.
    std::shared_ptr<Player::IGameCardAvailabilityEvaluator> Cards;
    std::shared_ptr<Rewards::IRewardFactory> RewardFactory;
    std::shared_ptr<Rewards::Mapping::ResourceMapper> ResourceMapper;
    std::shared_ptr<Costumes::ICostumeControllerScoreMultiplier> ScoreMultipliers;
    std::shared_ptr<Commons::ServerTime::IServerTime> ServerTime;
    // The data-driven dealer: it is switched on by the configuration and the key store; it deals
    // from the tower blueprints with the capped cards counted in the running costume event (over
    // the event controller) and the hatchling food. Without one of them there is no data-driven
    // dealer, and a screen whose switch is on fails its set-up with its own message.
    std::shared_ptr<::Brask::Frameworks::Security::Cryptography::IAesKeyStore> KeyStore;
    std::shared_ptr<RezidEdUrereru::Cards::DataDrivenCardDealer::Configuration::ITowerConfigProvider> TowerConfigs;
    std::shared_ptr<Costumes::ICostumeEventController> CostumeEvents;
    std::shared_ptr<Events::IEventController> EventController;
    std::shared_ptr<Pet::IFoodController> Food;
    // The game model's player side: the player document (its progress section, where the free
    // entry is counted) and its cloud synchronisation.
    std::shared_ptr<Player::IPlayerDataProvider> PlayerData;
    std::shared_ptr<Player::IPlayerDataCloudSync> CloudSync;
    // The hat event's intro: the running tower hat event (from the costume events above), its
    // rows' hat powers (the score multipliers above), owned marks and bird names.
    std::shared_ptr<Costumes::IReadOnlyCostumeInventoryController> OwnedHats;
    std::shared_ptr<Flock::IBirdLocalization> BirdNames;
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> Localization;
    // The cards' and loot table's views.
    std::shared_ptr<RezidEdUrereru::ITowerCostumeEventHats> EventHats;
    std::shared_ptr<Costumes::ICostumeTierProvider> CostumeTiers;
    std::shared_ptr<GameStates::IEventManager> Events;
    // The intro reports the open currency event: the running events and the event currency
    // section its shop's opening hours come from.
    std::shared_ptr<Events::IEventFetcher> EventFetcher;
    std::shared_ptr<::EventShopHelper::EventCurrencyConfigurationProvider> CurrencyConfiguration;
    // The intro's figures of a hat event stand at its set's tower line-up places.
    std::shared_ptr<Costumes::ICostumeLoader> CostumeLoader;
    // The tutorial run and its played flag (kept in the tutorials' flag store).
    std::shared_ptr<RezidEdUrereru::RezidEdUrereruTutorialController> TutorialController;
    std::shared_ptr<Commons::Repositories::IRepository<bool>> TutorialFlags;
};

class TowerScreenServicesBinder final : public RezidEdUrereru::UI::IEntryViewServicesBinder {
public:
    explicit TowerScreenServicesBinder(TowerScreenClientServices services);
    void Bind(RezidEdUrereru::UI::EntryViewServices& services,
              std::function<std::shared_ptr<RezidEdUrereru::RezidEdUrereruGameModel>()> runningGame,
              Engine::GameObject* screen) override;

private:
    // The switch between the dealers, the game model's side of it and the capped-card cache.
    void BindDataDrivenSwitch(RezidEdUrereru::UI::EntryViewServices& services) const;
    // The running tower hat event and its intro rows' services.
    void BindHatEventIntro(RezidEdUrereru::UI::EntryViewServices& services) const;

    TowerScreenClientServices m_services;
};

}  // namespace Brask::Tezra::Client
