#pragma once
// The hat-coin shop's smaller pieces: its analytics values, its info popup launcher with the
// has-seen flag it shares with the chest's info popup, the repository of its items and the
// lookup of the running costume shop event.
//
// Main thread only.

#include <memory>
#include <vector>

#include "commons/persistence/IBoolRepository.h"
#include "commons/persistence/IRepository.h"
#include "costumes/costume_chest/info_popup/CostumeChestInfoPopupLauncherFactory.h"
#include "flock/ports/social/InfoPopups.h"
#include "runtime/tasks/Task.h"
#include "server/ports/store/ShopRecords.h"
#include "store/shop/ShopAnalytics.h"

namespace Brask::Tezra::Events {
class IEventFetcher;
}
namespace Brask::Tezra::Gateway::Clients {
class IShopClient;
}
namespace Brask::Tezra::GameServer::Common::Models::Events {
class CostumeShopEventConfiguration;
class Event;
}  // namespace Brask::Tezra::GameServer::Common::Models::Events

namespace Brask::Tezra::CostumeChest {

// The currency the shop sells for.
inline constexpr const char* CostumeChestShopCurrencyId = "DuplicateCostumeCoins";

class CostumeChestShopAnalyticsFactory {
public:
    static constexpr const char* ShopName = "CostumeCoinShop";
    static constexpr const char* ShopStatusEvent = "hatcoin_shop_status";

    // The shop's values; everything else from the service locator (InvalidOperationException
    // naming the first service it does not hold).
    std::shared_ptr<Shop::IShopAnalytics> Create();

    static Shop::AnalyticsValues Values();
};

class HasSeenCostumeChestShopInfoRepositoryFactory {
public:
    // The chest's own flag: the shop's info popup and the chest's share it.
    static constexpr const char* HasSeenKey = HasSeenCostumeChestInfoRepositoryFactory::HasSeenKey;

    // Over the Director's flag store; none: the service locator's at each Create.
    explicit HasSeenCostumeChestShopInfoRepositoryFactory(
        std::shared_ptr<Commons::Repositories::IRepository<bool>> director = nullptr);

    // InvalidOperationException without a flag store.
    std::shared_ptr<Commons::Repositories::IBoolRepository> Create() const;

private:
    std::shared_ptr<Commons::Repositories::IRepository<bool>> m_director;
};

class CostumeChestShopInfoPopupLauncherFactory {
public:
    static constexpr const char* TitleKey = "SeasonalGacha-Store-Info-Title";
    static constexpr const char* AnalyticsName = "costume_chest_shop_ftue";

    // For each collaborator not given, the service locator's when a launcher is created.
    explicit CostumeChestShopInfoPopupLauncherFactory(
        std::shared_ptr<Social::IMoreInfoPopups> popups = nullptr,
        std::shared_ptr<Commons::Repositories::IRepository<bool>> director = nullptr);

    // Shows the more-info popup CostumeChestShopInfo with its title, sets the has-seen flag once
    // shown and ends when closed. A launch without the popups or the flag store ends faulted.
    std::shared_ptr<Social::IInfoPopupLauncher> Create() const;
    std::shared_ptr<Commons::Repositories::IBoolRepository> CreateRepository() const;

private:
    std::shared_ptr<Social::IMoreInfoPopups> m_popups;
    std::shared_ptr<Commons::Repositories::IRepository<bool>> m_director;
};

// The items of the running costume shop event's shop, read from the game server by its ShopId.
// Items without a reward or without a price are dropped (each logged).
class CostumeChestShopItemRepository {
public:
    // ArgumentNullException for a missing collaborator.
    CostumeChestShopItemRepository(std::shared_ptr<Gateway::Clients::IShopClient> shopClient,
                                   std::shared_ptr<Events::IEventFetcher> eventController);

    // Empty without a running costume shop event; faults when the server cannot be read.
    Runtime::Task<std::vector<Shop::ShopItem>> GetAllAsync();

    // Whether the shop offers the item (a reward and a price).
    static bool IsValid(const Shop::ShopItem& item);

private:
    std::shared_ptr<Gateway::Clients::IShopClient> m_shopClient;
    std::shared_ptr<Events::IEventFetcher> m_eventController;
};

class CostumeChestShopEventExtensions {
public:
    // The first running costume shop event, or none.
    static std::shared_ptr<const GameServer::Common::Models::Events::Event> GetRunningCostumeShopEvent(
        Events::IEventFetcher& eventController);
    // Its configuration, or none.
    static std::shared_ptr<GameServer::Common::Models::Events::CostumeShopEventConfiguration>
    GetRunningCostumeShopEventConfiguration(Events::IEventFetcher& eventController);
};

}  // namespace Brask::Tezra::CostumeChest
