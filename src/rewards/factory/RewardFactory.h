#pragma once
// The reward factory: validates the two mandatory entries of reward data, lets
// the replacement controller swap the description, and hands it to the inner
// factory registered for the reward type, with the multipliers in force.
// Merge and subtract build through the same inner factories with factor 1.
//
// Exactly one inner factory per reward type, fixed at construction. Main
// thread only; nothing is caught.

#include <memory>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "rewards/core/IRewardFactory.h"
#include "rewards/core/RewardMultiplierControllers.h"
#include "rewards/ports/events/ExcludeEventConfiguration.h"
#include "rewards/replacement/IRewardReplacementController.h"
#include "rewards/ui/IInnerRewardFactory.h"

namespace Brask::Tezra::Rewards {

class ExcludeEventConfigurationRewardProvider {
public:
    ExcludeEventConfigurationRewardProvider() = delete;
    // The flags of "ExcludeEvents" (which must be a boxed RewardData:
    // InvalidCastException otherwise); all false without the key.
    static Events::ExcludeEventConfiguration GetExcludeEventConfiguration(const RewardData& rewardConfiguration);
};

class RewardFactory final : public IRewardFactory {
public:
    using Interfaces = std::tuple<IRewardFactory>;

    // Null entries of `innerRewardFactories` are skipped; two factories
    // claiming one type raise ArgumentException "Can't register <new> for
    // <type>, <registered> was already registered.".
    RewardFactory(std::shared_ptr<Core::Rewards::IRewardReplacementController> rewardReplacementController,
                  const std::vector<std::shared_ptr<UI::IInnerRewardFactory>>& innerRewardFactories);

    RewardPtr CreateReward(const RewardData& metadata, RewardModels::RewardSource source) override;
    RewardPtr CreateReward(RewardModels::RewardType type, int32_t amount, RewardModels::RewardSource source,
                           const RewardData* metadata = nullptr) override;
    RewardPtr CreateRewardAndApplyReplacements(RewardModels::RewardType type, int32_t amount,
                                               RewardModels::RewardSource source,
                                               const RewardData* metadata = nullptr) override;
    RewardPtr CreateRewardIgnoringEventCurrencyReplacements(RewardModels::RewardType type, int32_t amount,
                                                            RewardModels::RewardSource source,
                                                            const RewardData* metadata = nullptr) override;
    RewardPtr CreateRewardIgnoringReplacements(RewardModels::RewardType type, int32_t amount,
                                               RewardModels::RewardSource source,
                                               RewardData* metadata = nullptr) override;
    RewardList CreateRewards(const std::vector<RewardData>& data, RewardModels::RewardSource source) override;
    bool TryCreateReward(const std::string& rewardTypeString, int32_t amount, RewardModels::RewardSource source,
                         const RewardData* data, RewardPtr& reward) override;
    void AddRewardMultipliers(std::shared_ptr<IRewardMultiplierProvider> rewardMultiplierProvider) override;
    void RemoveRewardMultipliers(const std::shared_ptr<IRewardMultiplierProvider>& rewardMultiplierProvider) override;
    RewardPtr MergeRewards(const RewardPtr& left, const RewardPtr& right, RewardModels::RewardSource source,
                           bool excludeEventRewards) override;
    RewardPtr SubtractFromReward(const RewardPtr& reward, int32_t amount, RewardModels::RewardSource source,
                                 bool excludeEventRewards) override;

    // The type and amount of reward data, checked in this order: a missing
    // "RewardType", a missing "Amount", a "RewardType" that is neither a
    // boxed RewardType nor text naming one, an "Amount" that is not a boxed
    // int32_t. InvalidOperationException for the first three, the unboxing
    // error for the last.
    static std::pair<RewardModels::RewardType, int32_t> ValidateAmountAndRewardType(const RewardData& data);

private:
    RewardPtr CreateRewardInternal(RewardModels::RewardType type, int32_t amount, const RewardData& data,
                                   RewardModels::RewardSource source,
                                   IRewardMultiplierProvider& rewardMultiplierProvider);
    RewardPtr CreateValidated(const RewardData& data, RewardModels::RewardSource source,
                              IRewardMultiplierProvider& rewardMultiplierProvider);

    std::shared_ptr<Core::Rewards::IRewardReplacementController> m_rewardReplacementController;
    std::unordered_map<RewardModels::RewardType, std::shared_ptr<UI::IInnerRewardFactory>> m_innerRewardFactories;
    DefaultRewardMultiplierController m_defaultRewardMultiplierController;
    AggregateRewardMultiplierController m_rewardMultiplierController;
};

}  // namespace Brask::Tezra::Rewards
