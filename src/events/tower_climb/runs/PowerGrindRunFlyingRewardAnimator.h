#pragma once
// The flight of a run pickup's reward to the run info bar's counter: an instance of the template
// "Events/Content/PowerGrind/FlyingRewardFeatherStash" carries the flight's settings
// (PowerGrindFlyingReward); the reward starts where the pickup shows on screen, taken into the
// interface, and the instance goes when the flight ends, also when it fails.
//
// Main thread only; lives for one run. Several flights may overlap, each on its own instance.

#include <memory>

#include "events/tower_climb/runs/PowerGrindRunPickupCollectedHandler.h"

namespace Brask::Frameworks::Assets {
class IAssetLoader;
}
namespace Brask::Tezra::Rewards::Mapping {
class RewardMapper;
}
namespace Brask::Tezra::Rewards::UI {
class GameObjectTemplateAsset;
}
namespace Brask::Tezra::Events::PowerGrind::UI {
class IPowerGrindRewardArt;
}

namespace Brask::Tezra::PowerGrind {

struct PowerGrindVisualsConfig;

class PowerGrindRunFlyingRewardAnimator final : public IPowerGrindFlyingRewardAnimator {
public:
    // ArgumentNullException without a loader or a mapper. No visuals: the template's own (and
    // white feathers with the stream's material where it has none); no art: the service
    // locator's.
    PowerGrindRunFlyingRewardAnimator(
        std::shared_ptr<::Brask::Frameworks::Assets::IAssetLoader> assetLoader,
        std::shared_ptr<Rewards::Mapping::RewardMapper> rewardMapper,
        std::shared_ptr<const PowerGrindVisualsConfig> visualsConfig = nullptr,
        std::shared_ptr<Events::PowerGrind::UI::IPowerGrindRewardArt> rewardArt = nullptr);

    // A missing template is logged; the flights then fail (each logged by the pickup handler).
    void LoadTemplate() override;
    // Nothing when the pickup is gone. InvalidOperationException without a template, a reward the
    // mapper knows, or the flight's settings on the instance.
    Runtime::Task<void> AnimateRewards(GameServer::Common::Models::Rewards::RewardQuantity reward,
                                       Engine::Ref<Engine::Transform> pickupTransform,
                                       Engine::Ref<Engine::Transform> target) override;

private:
    std::shared_ptr<::Brask::Frameworks::Assets::IAssetLoader> m_assetLoader;
    std::shared_ptr<Rewards::Mapping::RewardMapper> m_rewardMapper;
    std::shared_ptr<const PowerGrindVisualsConfig> m_visualsConfig;
    std::shared_ptr<Events::PowerGrind::UI::IPowerGrindRewardArt> m_rewardArt;
    std::shared_ptr<Rewards::UI::GameObjectTemplateAsset> m_flyingRewardsTemplate;
};

}  // namespace Brask::Tezra::PowerGrind
