#pragma once
// The gem letter's season-pass quest: the evaluator that accepts every "ClaimGemLetter" action,
// and the handler that, when a subscription is bought or its daily reward collected, counts the
// action of the current season's first quest whose parameter is the product id. Also the ids of
// the configured bundles, cheapest in gems first.
//
// Main thread only.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "rewards/ports/season_pass/QuestActionEvaluators.h"
#include "runtime/tasks/Task.h"
#include "store/billing/SubscriptionController.h"

namespace Brask::Tezra::SeasonPass {
class IQuestActionProcessor;
}
namespace Brask::Tezra::Store::SeasonPass {
class ICurrentSeasonQuests;
}
namespace Brask::Tezra::Configuration {
struct TweakDataConfiguration;
}
namespace Brask::Tezra::Commons::Configuration {
template <class T>
class IConfigurationDataProvider;
}

namespace Brask::Tezra::Shops::Gems::Subscription {

class SubscriptionQuestEvaluator final : public ::Brask::Tezra::SeasonPass::QuestActionEvaluatorBase {
public:
    static constexpr const char* GAME_ACTION_ID = "ClaimGemLetter";
    SubscriptionQuestEvaluator() : QuestActionEvaluatorBase(GAME_ACTION_ID) {}
    bool CanComplete(const std::optional<std::string>&, const std::optional<std::string>&) override { return true; }
};

class SubscriptionQuestHandler final : public ISubscriptionQuestHandler {
public:
    // ArgumentNullException for a null argument.
    SubscriptionQuestHandler(std::shared_ptr<::Brask::Tezra::SeasonPass::IQuestActionProcessor> questActionProcessor,
                             std::shared_ptr<Store::SeasonPass::ICurrentSeasonQuests> seasonQuests);
    // Completes at once when no quest of the current season has the product as its parameter.
    Runtime::Task<void> Handle(std::string productId) override;

private:
    std::shared_ptr<::Brask::Tezra::SeasonPass::IQuestActionProcessor> m_questActionProcessor;
    std::shared_ptr<Store::SeasonPass::ICurrentSeasonQuests> m_seasonQuests;
};

}  // namespace Brask::Tezra::Shops::Gems::Subscription

namespace Brask::Tezra::Shop {

class IBundleIdsProvider {
public:
    virtual ~IBundleIdsProvider() = default;
    virtual std::vector<std::string> Get() = 0;
};

// The bundles of tweak data's first shop product filter, by gems ascending (stable); none without
// a filter.
class BundleIdsProvider final : public IBundleIdsProvider {
public:
    using TweakDataProvider = Commons::Configuration::IConfigurationDataProvider<Configuration::TweakDataConfiguration>;
    // ArgumentNullException for a null provider.
    explicit BundleIdsProvider(std::shared_ptr<TweakDataProvider> tweakData);
    std::vector<std::string> Get() override;

private:
    std::shared_ptr<TweakDataProvider> m_tweakData;
};

class BundleIdsProviderFactory {
public:
    // Over the service locator's tweak data provider; InvalidOperationException without one.
    static std::shared_ptr<IBundleIdsProvider> Get();
};

}  // namespace Brask::Tezra::Shop
