/*
 * Hands out the feathers of an expired meter in two steps that share m_unlock. ConditionPassed
 * looks the bird up and keeps the result, then Execute turns the kept record into a reward list
 * and yields to the reward system's handout. Execute does no lookup of its own, so without a
 * successful ConditionPassed before it, it logs an error and ends.
 */
#include "events/content/feather_meter/startup/ActionFeatherMeterUnlock.h"

#include <string>
#include <utility>

#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "events/content/feather_meter/FeatherMeterRewards.h"
#include "player/sections/events/content/FeatherMeterPlayerData.h"
#include "rewards/core/IRewardSystem.h"
#include "server/model/rewards/RewardSource.h"

namespace Brask::Tezra::Events::FeatherMeter::Startup {

bool ActionFeatherMeterUnlock::ConditionPassed() {
    m_unlock = FeatherMeterExpiredUnlockerFactory::Create()->GetExpiredUnlock();
    return m_unlock.has_value();
}

Engine::Routine ActionFeatherMeterUnlock::Execute(std::shared_ptr<StartScreen::StartupActionContext>) {
    std::shared_ptr<Rewards::IRewardSystem> rewardSystem = ::ServiceLocator<Rewards::IRewardSystem>::Service();
    // A filled m_unlock can still carry a null EventData, and the CreateRewards call below
    // dereferences it, so both are tested before anything is given.
    if (!m_unlock || !m_unlock->EventData || !rewardSystem) {
        Engine::Debug::LogError("The expired feather meter cannot be handed out: " +
                                std::string(!rewardSystem ? "there is no reward system." : "no bird was found."));
        co_return;
    }
    std::shared_ptr<IFeatherMeterRewardProvider> rewards = FeatherMeterRewardProviderFactory::Create();
    Rewards::RewardList list = rewards->CreateRewards(*m_unlock->EventData, m_unlock->BirdId);
    co_yield rewardSystem->GiveRewards(std::move(list), GameServer::Common::Models::Rewards::RewardSource::FeatherMeter,
                                       {}, -1, nullptr, true);
}

}  // namespace Brask::Tezra::Events::FeatherMeter::Startup
