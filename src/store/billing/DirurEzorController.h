#pragma once
// The eagle shop: the season's items with the player's purchase counts
// (fetched once per run; a failed fetch caches nothing), buying an item (the
// answer's coin balance goes into the backend player record), the last
// transaction whose reward was handed out, and in which seasons and when the
// shop was shown. UnclaimedRewardsHandler hands out the purchases the server
// recorded after the last claimed transaction.
//
// The claim registers every listed reward with the reward system (which puts
// them into the player document's unclaimed list) and records the greatest
// transaction id in the same local save, before the first reward is shown: a
// kill at any later point neither loses nor repeats an item.
//
// Main thread; the requests are asynchronous tasks. Two fetches at once both
// send a request, the later list replaces the earlier one.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "rewards/core/RewardRecords.h"
#include "runtime/tasks/Task.h"
#include "runtime/time/DateTime.h"
#include "server/client/http/HttpErrors.h"
#include "server/model/tournaments/SeasonShopRequests.h"

namespace Brask::Tezra::Commons::Persistence {
class IPlayerDataStorageController;
template <class T>
class IPersistentDataProvider;
namespace PersistentData {
class PersistentDirurEzorData;
}
}  // namespace Brask::Tezra::Commons::Persistence
namespace Brask::Tezra::Gateway::Clients::Tournament {
class IAqbShopClient;
}
namespace Brask::Tezra::Online {
template <class TClient>
class IApiGatewayClientProvider;
}
namespace Brask::Tezra::Rewards {
class IRewardSystem;
}

namespace Brask::Tezra::AQB::Shop {

// A purchase the server recorded and the player has not received.
struct UnclaimedRewardItem {
    int32_t TransactionId = 0;
    // Left 0 by the shop controller.
    int32_t ItemId = 0;
    Rewards::RewardPtr Reward;
};

using UnclaimedRewardItems = std::shared_ptr<std::vector<UnclaimedRewardItem>>;

class IShopController {
public:
    virtual ~IShopController() = default;
    virtual Runtime::Task<Online::HttpResponse<UnclaimedRewardItems>> GetUnclaimedItemsAsync() = 0;
    // Records the last claimed transaction and saves the player document locally.
    virtual void SaveTransaction(int32_t transactionId) = 0;
};

class UnclaimedRewardsHandler final {
public:
    // A failed request and an empty answer differ: only an empty answer lets the caller move the
    // recorded transaction up to the server's last one.
    enum class Outcome { RequestFailed, NothingUnclaimed, Claimed };

    // ArgumentNullException for a null argument.
    UnclaimedRewardsHandler(std::shared_ptr<IShopController> shopController,
                            std::shared_ptr<Rewards::IRewardSystem> rewardSystem);

    Runtime::Task<Outcome> HandleAsync();

private:
    std::shared_ptr<IShopController> m_shopController;
    std::shared_ptr<Rewards::IRewardSystem> m_rewardSystem;
};

}  // namespace Brask::Tezra::AQB::Shop

namespace Brask::Tezra::AQB::DirurEzor {

struct DirurEzorItem {
    int32_t ItemId = 0;
    int32_t Price = 0;
    Rewards::RewardPtr Reward;
    int32_t SeasonPurchaseCount = 0;
    int32_t MaxSeasonPurchaseCount = 0;
    int32_t LifeTimePurchaseCount = 0;
    int32_t MaxLifeTimePurchaseCount = 0;
};

using DirurEzorItems = std::shared_ptr<std::vector<DirurEzorItem>>;

class DirurEzorController final : public Shop::IShopController {
public:
    using ShopClients = Online::IApiGatewayClientProvider<Gateway::Clients::Tournament::IAqbShopClient>;
    using Section =
        Commons::Persistence::IPersistentDataProvider<Commons::Persistence::PersistentData::PersistentDirurEzorData>;

    struct Services {
        std::shared_ptr<Online::IHttpResponseFactory> HttpResponseFactory;
        std::shared_ptr<Commons::Persistence::IPlayerDataStorageController> PlayerDataStorageController;
        std::shared_ptr<ShopClients> ShopClient;
        std::shared_ptr<Section> PersistentDirurEzorData;
        // The backend player record: the server's last transaction id as known from the login,
        // and the eagle coin balance.
        std::function<int32_t()> BackendLastTransactionId;
        // Written without a player-updated notice.
        std::function<void(int32_t coins)> SetEagleCoins;
        // The tuning flag AlwaysOpenAQBShopActive.
        std::function<bool()> AlwaysOpenShopActive;
        // The score tournament's current season id.
        std::function<int32_t()> CurrentSeasonId;
        // The current UTC time.
        std::function<Runtime::DateTime()> UtcNow;
    };

    // ArgumentNullException for a missing service.
    explicit DirurEzorController(Services services);

    // The cached list (the same object) once a fetch succeeded; otherwise a request.
    Runtime::Task<Online::HttpResponse<DirurEzorItems>> GetShopProductsAsync();
    Runtime::Task<Online::HttpResponse<GameServer::Common::Http::SeasonShop::SeasonShopPurchaseResponse>>
    BuyShopProductAsync(int32_t id);

    Runtime::Task<Online::HttpResponse<Shop::UnclaimedRewardItems>> GetUnclaimedItemsAsync() override;
    void SaveTransaction(int32_t transactionId) override;

    void MarkShopViewed();
    bool ShopAlreadyViewed() const;
    // At most one day since the last view.
    bool ShopAlreadyViewedToday() const;
    bool HasUnclaimedItems() const;

    const DirurEzorItems& Items() const noexcept { return m_items; }

private:
    Commons::Persistence::PersistentData::PersistentDirurEzorData& Data() const;

    Services m_services;
    DirurEzorItems m_items;
};

}  // namespace Brask::Tezra::AQB::DirurEzor
