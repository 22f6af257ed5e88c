/*
 * Decides whether a hat counts as offered in the arena shop by passing it through a chain of
 * tests, in which a forced set answers true at once and any later failing test answers false. The
 * factory joins the handler to its services, and the handler reads the hat provider's cached list
 * only as the last test. The provider can also turn shop items into hat parts by mapping their
 * rewards and keeping the costume ones, but neither of its list reads goes through that path.
 */
#include "costumes/hat_shop/ArenaShopLocationHandler.h"

#include <algorithm>

#include "backend/compliance/FeatureAccess.h"
#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "commons/system/ServiceLocator.h"
#include "costumes/CostumeController.h"
#include "game/deck/ports/social/FeatureUnlocks.h"
#include "player/controller/ConfigurationDataProvider.h"
#include "player/sections/competitive/config/ArenaConfiguration.h"
#include "rewards/core/IReward.h"
#include "rewards/core/RewardExtensions.h"
#include "rewards/mapping/RewardMapper.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"
#include "server/ports/store/ShopRecords.h"

namespace Brask::Tezra::HatShop::CostumePurchase {

namespace ArenaShopLocationRewards = GameServer::Common::Models::Rewards;

// A null mapper is accepted here, because both list reads work without one; only
// GetCostumesFromShopItem raises for it.
HatsInArenaShopProvider::HatsInArenaShopProvider(std::shared_ptr<Rewards::Mapping::RewardMapper> rewardMapper)
    : m_rewardMapper(std::move(rewardMapper)) {}

Runtime::Task<std::vector<Costumes::CostumePartId>> HatsInArenaShopProvider::GetAsync() {
    return Runtime::FromResult(std::vector<Costumes::CostumePartId>{});
}

std::vector<Costumes::CostumePartId> HatsInArenaShopProvider::GetCached() { return {}; }

std::vector<Costumes::CostumePartId> HatsInArenaShopProvider::GetCostumesFromShopItem(
    const std::vector<Shop::ShopItem>& shopItems) {
    // Tested before the loop, so a missing mapper raises even for an empty list of items.
    if (!m_rewardMapper) throw Runtime::InvalidOperationException("The arena shop's hats need a reward mapper.");
    std::vector<std::shared_ptr<Rewards::IReward>> rewards;
    rewards.reserve(shopItems.size());
    // Adds one entry per item, so the rewards keep the items' order; a null result is left for the
    // filter to drop.
    for (const Shop::ShopItem& item : shopItems)
        rewards.push_back(
            m_rewardMapper->Map(item.ExchangeRewardQuantity, ArenaShopLocationRewards::RewardSource::ArenaShop));
    return FilterCostumeRewards(rewards);
}

std::vector<Costumes::CostumePartId> HatsInArenaShopProvider::FilterCostumeRewards(
    const std::vector<std::shared_ptr<Rewards::IReward>>& rewards) {
    std::vector<Costumes::CostumePartId> parts;
    for (const auto& reward : rewards) {
        // The type is tested before GetCostumePartId, which is therefore asked about costume
        // rewards only. Duplicates stay: costume A, null, a reward of another type, costume A
        // gives A, A.
        if (!reward || reward->RewardType() != ArenaShopLocationRewards::RewardType::Costume) continue;
        parts.push_back(Rewards::CostumeRewardExtensions::GetCostumePartId(*reward));
    }
    return parts;
}

ArenaShopLocationHandler::ArenaShopLocationHandler(
    std::shared_ptr<Costumes::CostumeController> costumes,
    std::shared_ptr<ArenaConfigurationProvider> arenaConfiguration,
    std::shared_ptr<Backend::Compliance::IFeatureAccessController> featureAccess,
    std::shared_ptr<Saga::IFeatureUnlockData> featureUnlocks, std::shared_ptr<IHatsInArenaShopProvider> hatsInArenaShop)
    : m_costumes(std::move(costumes)),
      m_arenaConfiguration(std::move(arenaConfiguration)),
      m_featureAccess(std::move(featureAccess)),
      m_featureUnlocks(std::move(featureUnlocks)),
      m_hatsInArenaShop(std::move(hatsInArenaShop)) {
    // The tests read the members because the parameters have already been moved from.
    if (!m_costumes) throw Runtime::ArgumentNullException("costumes");
    if (!m_arenaConfiguration) throw Runtime::ArgumentNullException("arenaConfiguration");
    if (!m_featureAccess) throw Runtime::ArgumentNullException("featureAccess");
    if (!m_featureUnlocks) throw Runtime::ArgumentNullException("featureUnlocks");
    if (!m_hatsInArenaShop) throw Runtime::ArgumentNullException("hatsInArenaShop");
}

bool ArenaShopLocationHandler::IsCostumePartAvailableOnArena(const Costumes::CostumePartId& partId) {
    // Held as a local copy, so that the reference to its forced sets stays valid during the search
    // whatever GetConfiguration returns.
    const Competitive::ArenaShopConfiguration shop = m_arenaConfiguration->GetConfiguration().ArenaShopConfiguration;
    const auto& forced = shop.HatSetsToForceOnArena;
    // Compares the set id alone, so the bird makes no difference. It has to stand before the tests
    // below: a forced set is offered even while the shop is disabled or the player has no access
    // to the arena.
    if (std::find(forced.begin(), forced.end(), partId.SetId) != forced.end()) return true;
    if (!shop.IsEnabled) return false;
    if (!m_featureAccess->HasAccess(Backend::Compliance::ArenaFeature::Arena)) return false;
    if (!m_featureUnlocks->IsFeatureAlreadyUnlocked(FeatureUnlock::FeatureUnlock::Arena)) return false;
    // A set of another tier ends here, even if the hat list holds the part.
    if (m_costumes->GetTierIdByCostumeName(partId.SetId) != GameServer::Common::Models::Costumes::CostumeTierId::Vaunty)
        return false;
    const std::vector<Costumes::CostumePartId> hats = m_hatsInArenaShop->GetCached();
    // Matches by part id, whereas the forced sets above match by set id.
    return std::find(hats.begin(), hats.end(), partId) != hats.end();
}

std::shared_ptr<IArenaShopLocationHandler> ArenaShopLocationHandlerFactory::Create(
    std::shared_ptr<IHatsInArenaShopProvider> hatsInArenaShop) {
    auto masterData = ::ServiceLocator<Player::IGameMasterDataProvider>::Service();
    // The master data needs its own test because it disappears into the configuration provider
    // built below, and the handler's constructor would see only that provider, which is not null.
    // The other services and the hat list are passed on as they are and tested by that
    // constructor.
    if (!masterData) throw Runtime::ArgumentNullException("gameMasterDataProvider");
    return std::make_shared<ArenaShopLocationHandler>(
        ::ServiceLocator<Costumes::CostumeController>::Service(),
        std::make_shared<Player::ConfigurationDataProvider<Competitive::ArenaConfiguration>>(std::move(masterData)),
        ::ServiceLocator<Backend::Compliance::IFeatureAccessController>::Service(),
        ::ServiceLocator<Saga::IFeatureUnlockData>::Service(), std::move(hatsInArenaShop));
}

}  // namespace Brask::Tezra::HatShop::CostumePurchase
