#pragma once
// The run's info bar as the climb's pickups drive it: the generic run info bar of the player-info
// display shows the old total with the reward's icon and counts up to the new one. Icons are made
// once per reward kind (not per reward id) and kept hidden until shown.
//
// Main thread only; lives for one run. Without a player-info display or a run info bar in it the
// bar updates are skipped (logged).

#include <map>
#include <memory>

#include "engine/scene/Ref.h"
#include "events/tower_climb/runs/PowerGrindRunPickupCollectedHandler.h"
#include "server/model/rewards/RewardType.h"

namespace Brask::Tezra::UI {
class IUICore;
}
namespace Brask::Tezra::Run {
class GenericRunInfoBarView;
}
namespace Brask::Tezra::Rewards::Mapping {
class RewardMapper;
}
namespace Brask::Tezra::Events::PowerGrind::UI {
class IPowerGrindRewardArt;
}

namespace Brask::Tezra::PowerGrind {

class PowerGrindRunPickupInfoBarPresenter final : public IPowerGrindRunPickupInfoBar {
public:
    // ArgumentNullException without a mapper. No UI core: the service locator's, asked at each
    // use; no art: the service locator's, asked at the first icon.
    PowerGrindRunPickupInfoBarPresenter(
        std::shared_ptr<::Brask::Tezra::UI::IUICore> uiCore,
        std::shared_ptr<Rewards::Mapping::RewardMapper> rewardMapper,
        std::shared_ptr<Events::PowerGrind::UI::IPowerGrindRewardArt> rewardArt = nullptr);

    void UpdateBarValue(int32_t previousValue, int32_t newValue,
                        const GameServer::Common::Models::Rewards::RewardQuantity& rewardQuantity) override;
    // Null, logged, for a reward the mapper does not know.
    Engine::GameObject* CreateIconArt(
        const GameServer::Common::Models::Rewards::RewardQuantity& rewardQuantity) override;
    Engine::Transform* CounterLabelTransform() const override;

private:
    Run::GenericRunInfoBarView* InfoBar() const;
    void UpdateIcon(Run::GenericRunInfoBarView& bar,
                    const GameServer::Common::Models::Rewards::RewardQuantity& rewardQuantity);

    std::shared_ptr<::Brask::Tezra::UI::IUICore> m_uiCore;
    std::shared_ptr<Rewards::Mapping::RewardMapper> m_rewardMapper;
    std::shared_ptr<Events::PowerGrind::UI::IPowerGrindRewardArt> m_rewardArt;
    std::map<GameServer::Common::Models::Rewards::RewardType, Engine::Ref<Engine::GameObject>> m_infoBarArt;
    Engine::Ref<Engine::GameObject> m_currentIconArt;
};

}  // namespace Brask::Tezra::PowerGrind
