/*
 * Each provider resolves its interface inside its own call and keeps no copy, so a service
 * registered or replaced later is seen by the next Get.
 */
#include "rewards/core/RewardServiceProviders.h"

#include "commons/system/ServiceLocator.h"

namespace Brask::Tezra::Rewards {

std::shared_ptr<IRewardFactory> RewardFactoryProvider::Get() { return ServiceLocator<IRewardFactory>::Service(); }

std::shared_ptr<IRewardSystem> RewardSystemProvider::Get() { return ServiceLocator<IRewardSystem>::Service(); }

std::shared_ptr<JackpotEgg::IJackpotEggController> JackpotEggProvider::Get() {
    return ServiceLocator<JackpotEgg::IJackpotEggController>::Service();
}

}  // namespace Brask::Tezra::Rewards
