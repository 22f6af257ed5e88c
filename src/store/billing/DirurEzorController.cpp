/*
 * Fetches, sells and claims shop items, with the two classes meeting at IShopController. The
 * handler asks for purchases newer than the stored transaction id, registers their rewards, has
 * the controller store the new id, and then gives the rewards. That stored id drives the cycle: it
 * bounds the next request and decides HasUnclaimedItems. The controller reaches its saved state
 * through Data() and follows each change with SaveToLocalStorage, while the product list is held
 * in memory only.
 */
#include "store/billing/DirurEzorController.h"

#include <algorithm>
#include <utility>

#include "bootstrap/commons/persistence/IPersistentDataProvider.h"
#include "bootstrap/commons/persistence/IPlayerDataStorageController.h"
#include "bootstrap/commons/persistence/PersistentDirurEzorData.h"
#include "rewards/core/IRewardSystem.h"
#include "rewards/core/RewardExtensions.h"
#include "rewards/ports/events/ExcludeEventConfiguration.h"
#include "runtime/Exception.h"
#include "runtime/time/TimeSpan.h"
#include "server/client/gateway/AqbClients.h"
#include "server/client/gateway/IApiGatewayClientProvider.h"

namespace Brask::Tezra::AQB::Shop {

using RewardSource = GameServer::Common::Models::Rewards::RewardSource;

UnclaimedRewardsHandler::UnclaimedRewardsHandler(std::shared_ptr<IShopController> shopController,
                                                 std::shared_ptr<Rewards::IRewardSystem> rewardSystem)
    : m_shopController(std::move(shopController)), m_rewardSystem(std::move(rewardSystem)) {
    if (!m_shopController) throw Runtime::ArgumentNullException("shopController");
    if (!m_rewardSystem) throw Runtime::ArgumentNullException("rewardSystem");
}

Runtime::Task<UnclaimedRewardsHandler::Outcome> UnclaimedRewardsHandler::HandleAsync() {
    Online::HttpResponse<UnclaimedRewardItems> response = co_await m_shopController->GetUnclaimedItemsAsync();
    // A successful answer without a list counts as a failed request too, so the list can be
    // dereferenced from here on.
    if (!response.IsSuccessful() || !response.Response) co_return Outcome::RequestFailed;
    if (response.Response->empty()) co_return Outcome::NothingUnclaimed;

    Rewards::RewardList rewards;
    // The list is known to be non-empty here, so front() is a valid start. The maximum is taken
    // because nothing here relies on the order: ids 7, 9, 8 give 9. An entry without a reward is
    // left out of the rewards but still raises the id, so it is not asked for again.
    int32_t lastTransaction = response.Response->front().TransactionId;
    for (const UnclaimedRewardItem& item : *response.Response) {
        lastTransaction = std::max(lastTransaction, item.TransactionId);
        if (item.Reward) rewards.push_back(item.Reward);
    }
    // Registered rewards sit in the document's unclaimed list; the save below writes them together
    // with the transaction id, so a restart hands out what the shop no longer lists.
    auto source = std::make_shared<Rewards::DefaultRewardSource>(RewardSource::AquilorShop);
    m_rewardSystem->RegisterRewards(rewards, source);
    m_shopController->SaveTransaction(lastTransaction);

    // The list is moved away here, so this has to come after RegisterRewards has read it. Both
    // calls get the same source object.
    Runtime::Task<void> shown = m_rewardSystem->GiveRewardsAsync(std::move(rewards), RewardSource::AquilorShop,
                                                                 Rewards::RewardCallbackData(), -1, source, false);
    co_await shown;
    co_return Outcome::Claimed;
}

}  // namespace Brask::Tezra::AQB::Shop

namespace Brask::Tezra::AQB::DirurEzor {

namespace SeasonShop = GameServer::Common::Http::SeasonShop;
using Online::HttpResponse;
using RewardSource = GameServer::Common::Models::Rewards::RewardSource;

DirurEzorController::DirurEzorController(Services services) : m_services(std::move(services)) {
    if (!m_services.HttpResponseFactory) throw Runtime::ArgumentNullException("httpResponseFactory");
    if (!m_services.PlayerDataStorageController) throw Runtime::ArgumentNullException("playerDataStorageController");
    if (!m_services.ShopClient) throw Runtime::ArgumentNullException("shopClient");
    if (!m_services.PersistentDirurEzorData) throw Runtime::ArgumentNullException("persistentDirurEzorData");
    // Both functions belong to the backend player record, so either one missing is reported under
    // that one name.
    if (!m_services.BackendLastTransactionId || !m_services.SetEagleCoins)
        throw Runtime::ArgumentNullException("backendPlayerController");
    if (!m_services.AlwaysOpenShopActive) throw Runtime::ArgumentNullException("tweakDataProvider");
    if (!m_services.CurrentSeasonId) throw Runtime::ArgumentNullException("scoreTournamentController");
    // The clock is the one optional service: an empty function is replaced by the system's UTC
    // time.
    if (!m_services.UtcNow) m_services.UtcNow = [] { return Runtime::DateTime::UtcNow(); };
}

Commons::Persistence::PersistentData::PersistentDirurEzorData& DirurEzorController::Data() const {
    // The section is looked up at each call and never kept in a member. A missing one throws, so
    // callers use the reference without a check.
    auto data = m_services.PersistentDirurEzorData->Value();
    if (!data) throw Runtime::InvalidOperationException("The eagle shop's section of the player document is missing.");
    return *data;
}

Runtime::Task<HttpResponse<DirurEzorItems>> DirurEzorController::GetShopProductsAsync() {
    // An empty list that was fetched is still a non-null pointer, so it counts as cached and sends
    // no second request.
    if (m_items) {
        HttpResponse<DirurEzorItems> cached;
        cached.Response = m_items;
        co_return cached;
    }
    HttpResponse<SeasonShop::SeasonShopItemsResponse> answer =
        co_await m_services.HttpResponseFactory->CreateFromTaskResultAsync(
            m_services.ShopClient->GetClient()->GetItemsAsync());
    HttpResponse<DirurEzorItems> result;
    if (!answer.IsSuccessful()) {
        result.Error = answer.Error;
        co_return result;
    }
    Events::ExcludeEventConfiguration exclude;
    exclude.ExcludeFeatherSwap = true;
    exclude.ExcludeMutableAmount = true;
    auto items = std::make_shared<std::vector<DirurEzorItem>>();
    for (const auto& entry : answer.Response.RewardItems) {
        DirurEzorItem item;
        item.ItemId = entry.Id();
        item.Price = entry.Price;
        item.Reward = Rewards::RewardExtensions::ToNewReward(entry.Type, entry.Quantity, entry.RewardData, exclude,
                                                             RewardSource::AquilorShop);
        item.SeasonPurchaseCount = entry.CurrentSeasonPurchaseCount;
        item.MaxSeasonPurchaseCount = entry.MaxPurchaseCount;
        item.LifeTimePurchaseCount = entry.CurrentLifetimePurchaseCount;
        item.MaxLifeTimePurchaseCount = entry.MaxLifetimePurchaseCount;
        items->push_back(std::move(item));
    }
    // The cache is set only once the whole list is built, and before the move below, which leaves
    // items null. Caller and cache then share one list.
    m_items = items;
    result.Response = std::move(items);
    co_return result;
}

Runtime::Task<HttpResponse<SeasonShop::SeasonShopPurchaseResponse>> DirurEzorController::BuyShopProductAsync(
    int32_t id) {
    HttpResponse<SeasonShop::SeasonShopPurchaseResponse> answer =
        co_await m_services.HttpResponseFactory->CreateFromTaskResultAsync(
            m_services.ShopClient->GetClient()->PurchaseItemAsync(id));
    // The balance is taken from the server's answer, not computed from the price, and a failed
    // purchase leaves it alone. No reward is given here.
    if (answer.IsSuccessful()) m_services.SetEagleCoins(answer.Response.RemainingEagleCoins);
    co_return answer;
}

Runtime::Task<HttpResponse<Shop::UnclaimedRewardItems>> DirurEzorController::GetUnclaimedItemsAsync() {
    // With 40 stored, the request asks for what follows 40; once the handler has saved 42, the
    // next one starts after 42.
    const int32_t after = Data().LastClaimedTransactionid;
    HttpResponse<SeasonShop::SeasonShopUnclaimedItemsResponse> answer =
        co_await m_services.HttpResponseFactory->CreateFromTaskResultAsync(
            m_services.ShopClient->GetClient()->GetUnclaimedItemsAsync(after));
    // Response stays null on failure and is non-null, possibly empty, on success. The handler
    // relies on this to tell RequestFailed from NothingUnclaimed.
    HttpResponse<Shop::UnclaimedRewardItems> result;
    if (!answer.IsSuccessful()) {
        result.Error = answer.Error;
        co_return result;
    }
    auto items = std::make_shared<std::vector<Shop::UnclaimedRewardItem>>();
    for (const auto& entry : answer.Response.RewardItems) {
        Shop::UnclaimedRewardItem item;
        item.TransactionId = entry.TransactionId;
        item.Reward = Rewards::RewardExtensions::ToNewReward(entry, RewardSource::AquilorShop);
        items->push_back(std::move(item));
    }
    result.Response = std::move(items);
    co_return result;
}

void DirurEzorController::SaveTransaction(int32_t transactionId) {
    // The id is stored as given, without comparing it to the old one, so callers must pass the
    // greatest id they handled.
    Data().LastClaimedTransactionid = transactionId;
    m_services.PlayerDataStorageController->SaveToLocalStorage();
}

bool DirurEzorController::HasUnclaimedItems() const {
    // Answers without a request: 40 stored against 42 on the backend is true, 42 against 42 is
    // false.
    return Data().LastClaimedTransactionid < m_services.BackendLastTransactionId();
}

void DirurEzorController::MarkShopViewed() {
    const int32_t season = m_services.CurrentSeasonId();
    auto& data = Data();
    // With the flag on, every call renews the time and saves; with it off, the time stays
    // untouched.
    if (m_services.AlwaysOpenShopActive()) {
        data.LastViewedShopDateTime = m_services.UtcNow();
        m_services.PlayerDataStorageController->SaveToLocalStorage();
    }
    auto& seasons = data.ShopViewedForSeasonId;
    // A season is added once, so the list holds no duplicates and a repeated view skips this save.
    if (std::find(seasons.begin(), seasons.end(), season) == seasons.end()) {
        seasons.push_back(season);
        m_services.PlayerDataStorageController->SaveToLocalStorage();
    }
}

bool DirurEzorController::ShopAlreadyViewed() const {
    const auto& seasons = Data().ShopViewedForSeasonId;
    return std::find(seasons.begin(), seasons.end(), m_services.CurrentSeasonId()) != seasons.end();
}

bool DirurEzorController::ShopAlreadyViewedToday() const {
    // This is a rolling 24 hours, not a calendar day: a view at 23:00 still counts at 22:00 the
    // next day (23/24, about 0.96) but not at 23:30 (about 1.02).
    return (m_services.UtcNow() - Data().LastViewedShopDateTime).TotalDays() <= 1.0;
}

}  // namespace Brask::Tezra::AQB::DirurEzor
