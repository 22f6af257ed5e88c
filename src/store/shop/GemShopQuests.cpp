/*
 * Two separate helpers for the shop. The first turns a product id into progress on the current
 * season's matching quest by way of the quest action processor. The second lists the bundle ids
 * from the tweak data in order of their gems, with a factory that takes the tweak data from the
 * service locator. Both classes reject missing dependencies in their constructors, so their
 * methods use them unchecked.
 */
#include "store/shop/GemShopQuests.h"

#include <algorithm>
#include <utility>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "commons/system/ServiceLocator.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/ports/season_pass/QuestActions.h"
#include "runtime/Exception.h"
#include "store/ports/season_pass/SeasonQuests.h"

namespace Brask::Tezra::Shops::Gems::Subscription {

SubscriptionQuestHandler::SubscriptionQuestHandler(
    std::shared_ptr<::Brask::Tezra::SeasonPass::IQuestActionProcessor> questActionProcessor,
    std::shared_ptr<Store::SeasonPass::ICurrentSeasonQuests> seasonQuests)
    : m_questActionProcessor(std::move(questActionProcessor)), m_seasonQuests(std::move(seasonQuests)) {
    if (!m_questActionProcessor) throw Runtime::ArgumentNullException("questActionProcessor");
    if (!m_seasonQuests) throw Runtime::ArgumentNullException("seasonalBlueprintProvider");
}

Runtime::Task<void> SubscriptionQuestHandler::Handle(std::string productId) {
    // A local copy, so the quest found below stays valid while its action is being processed.
    const std::vector<Store::SeasonPass::SeasonQuest> quests = m_seasonQuests->CurrentSeasonQuests();
    // Stops at the first quest whose parameter equals the product id; further quests for the same
    // product are not processed. No match ends the task without an error.
    auto quest = std::find_if(quests.begin(), quests.end(),
                              [&](const Store::SeasonPass::SeasonQuest& q) { return q.QuestParam == productId; });
    if (quest == quests.end()) co_return;
    Runtime::Task<void> processing = m_questActionProcessor->ProcessAsync(quest->GameActionId, "1", 1, {});
    co_await processing;
}

}  // namespace Brask::Tezra::Shops::Gems::Subscription

namespace Brask::Tezra::Shop {

BundleIdsProvider::BundleIdsProvider(std::shared_ptr<TweakDataProvider> tweakData) : m_tweakData(std::move(tweakData)) {
    if (!m_tweakData) throw Runtime::ArgumentNullException("tweakDataConfigurationProvider");
}

std::vector<std::string> BundleIdsProvider::Get() {
    // One copy serves the whole call, so the filter and the sort work on the same configuration.
    const Configuration::TweakDataConfiguration tweak = m_tweakData->GetConfiguration();
    // Calling front on an empty vector is undefined, so no filters gives no ids. Only the first
    // filter is read below.
    if (tweak.ShopProductFilters.empty()) return {};
    std::vector<Configuration::ProductMetaData> bundles;
    for (const auto& metadata : tweak.ShopProductFilters.front().ProductMetaDatas) {
        if (metadata.Type == Configuration::TEZRAIAPType::Bundle) bundles.push_back(metadata);
    }
    // Ascending and stable: bundles with 500, 100 and 100 gems come out as the two with 100 in
    // their configured order, then the one with 500.
    std::stable_sort(bundles.begin(), bundles.end(),
                     [](const Configuration::ProductMetaData& a, const Configuration::ProductMetaData& b) {
                         return a.Gems < b.Gems;
                     });
    std::vector<std::string> ids;
    for (const auto& bundle : bundles) ids.push_back(bundle.Id);
    return ids;
}

std::shared_ptr<IBundleIdsProvider> BundleIdsProviderFactory::Get() {
    auto tweak = ::ServiceLocator<BundleIdsProvider::TweakDataProvider>::Service();
    // Checked here so that the error names the missing tweak data; the constructor would otherwise
    // report only a null argument.
    if (!tweak) throw Runtime::InvalidOperationException("The bundle ids need the tweak data");
    return std::make_shared<BundleIdsProvider>(std::move(tweak));
}

}  // namespace Brask::Tezra::Shop
