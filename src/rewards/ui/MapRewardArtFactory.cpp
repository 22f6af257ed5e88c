#include "rewards/ui/MapRewardArtFactory.h"

#include "rewards/ui/GameObjectTemplateAsset.h"
#include "runtime/Enum.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Rewards::UI {

Engine::GameObject* MapRewardArtFactory::Create(const IReward& reward) {
    auto art = m_assetLoader->Load<GameObjectTemplateAsset>("MapRewardArt/RewardArt_" + reward.RewardArtId() + "_Map");
    if (!art)
        throw Runtime::InvalidOperationException("Could not find MapRewardArt for " +
                                                 RewardModels::ToString(reward.RewardType()));
    return art->Instantiate();
}

}  // namespace Brask::Tezra::Rewards::UI
