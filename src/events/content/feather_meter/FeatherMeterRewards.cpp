/*
 * Builds feather-meter rewards along two paths. One packs a feather count and a bird id into
 * reward data and hands it to the reward factory; the other converts the configuration's bonus
 * rewards one by one as a caller walks them, and the bonus feather amount is found by walking that
 * same sequence. Both paths use the source FeatherMeter and exclude all events.
 */
#include "events/content/feather_meter/FeatherMeterRewards.h"

#include <utility>
#include <vector>

#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "player/sections/events/content/FeatherMeterPlayerData.h"
#include "rewards/conversion/RewardConverterFactories.h"
#include "rewards/core/IRewardFactory.h"
#include "rewards/core/RewardData.h"
#include "rewards/ports/events/ExcludeEventConfiguration.h"
#include "runtime/Enum.h"
#include "runtime/Exception.h"
#include "server/model/events/GameplayEventConfigurations.h"
#include "server/model/rewards/RewardSource.h"

namespace Brask::Tezra::Events::FeatherMeter {

namespace {

using Rewards::RewardData;
using Rewards::RewardPtr;
namespace FeatherMeterRewardModels = GameServer::Common::Models::Rewards;

Rewards::RewardSequence FeatherMeterRewardsConverted(std::shared_ptr<Rewards::IBackendRewardConverter> converter,
                                                     std::vector<FeatherMeterRewardModels::Reward> rewards) {
    return [converter = std::move(converter), rewards = std::move(rewards)]() -> Runtime::Generator<RewardPtr> {
        // The generator gets its own copies as coroutine parameters, because captures would live
        // in the lambda object and not in the coroutine frame. GetFeatherRewardAmount walks the
        // generator of a temporary sequence, so captured values could be gone by the first reward.
        return [](std::shared_ptr<Rewards::IBackendRewardConverter> converter,
                  std::vector<FeatherMeterRewardModels::Reward> rewards) -> Runtime::Generator<RewardPtr> {
            for (const FeatherMeterRewardModels::Reward& reward : rewards)
                co_yield converter->Convert(reward, FeatherMeterRewardModels::RewardSource::FeatherMeter,
                                            ExcludeEventConfiguration::CreateExcludeAll());
        }(converter, rewards);
    };
}

}  // namespace

FeatherMeterRewardProvider::FeatherMeterRewardProvider(std::shared_ptr<Rewards::IRewardFactory> rewardFactory)
    : m_rewardFactory(std::move(rewardFactory)) {}

Rewards::RewardList FeatherMeterRewardProvider::CreateRewards(const Content::FeatherMeterEventData& eventData,
                                                              const std::string& birdId) {
    // The amount is not checked: a record with 0 feathers still asks for one reward, of amount 0.
    return {CreateFeatherReward(eventData.FeathersAccumulated, birdId)};
}

RewardPtr FeatherMeterRewardProvider::CreateFeatherReward(int32_t amount, const std::string& birdId) {
    if (!m_rewardFactory) throw Runtime::InvalidOperationException("There is no reward factory for feather rewards.");
    RewardData data;
    data.insert_or_assign(Rewards::RewardDataKeys::RewardType,
                          Rewards::Box(Runtime::EnumToString(FeatherMeterRewardModels::RewardType::Feathers)));
    data.insert_or_assign(Rewards::RewardDataKeys::Amount, Rewards::Box(amount));
    data.insert_or_assign(Rewards::RewardDataKeys::Identifier, Rewards::Box(birdId));
    // The exclusion travels inside the data in its dictionary form, since this path has no
    // separate argument for it as the converter has.
    data.insert_or_assign(Rewards::RewardDataKeys::ExcludeEvents,
                          Rewards::Box(ExcludeEventConfiguration::CreateExcludeAll().ToDictionary()));
    return m_rewardFactory->CreateReward(data, FeatherMeterRewardModels::RewardSource::FeatherMeter);
}

std::shared_ptr<IFeatherMeterRewardProvider> FeatherMeterRewardProviderFactory::Create() {
    return std::make_shared<FeatherMeterRewardProvider>(::ServiceLocator<Rewards::IRewardFactory>::Service());
}

FeatherMeterBonusRewardProvider::FeatherMeterBonusRewardProvider(
    std::shared_ptr<Rewards::IBackendRewardConverter> converter)
    : m_converter(std::move(converter)) {}

Rewards::RewardSequence FeatherMeterBonusRewardProvider::GetRewards(const FeatherMeterConfiguration& configuration) {
    return FeatherMeterRewardsConverted(m_converter, configuration.BonusRewards);
}

int32_t FeatherMeterBonusRewardProvider::GetFeatherRewardAmount(const FeatherMeterConfiguration& configuration) {
    // Stops at the first match, so later rewards are not even converted. With feathers of another
    // bird (5), then feathers of the configured bird (30 and 10), the result is 30, not 40.
    for (const RewardPtr& reward : GetRewards(configuration)()) {
        if (!reward || reward->RewardType() != FeatherMeterRewardModels::RewardType::Feathers) continue;
        const auto* withIdentifier = dynamic_cast<const Rewards::IRewardWithIdentifier*>(reward.get());
        if (withIdentifier && withIdentifier->Identifier() == configuration.BirdIdentifier) return reward->Amount();
    }
    // A configuration without such a reward is reported but does not throw, so callers must accept
    // 0.
    Engine::Debug::LogError("No " + configuration.BirdIdentifier + " feather reward available.");
    return 0;
}

}  // namespace Brask::Tezra::Events::FeatherMeter
