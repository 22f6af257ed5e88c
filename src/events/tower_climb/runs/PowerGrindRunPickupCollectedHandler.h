#pragma once
// The climb's receiver of a run's reward pickups: it keeps the run's totals per reward id, moves the
// run's info bar from the old total to the new one at each collection and sends the collected
// reward flying from the pickup to the bar's counter. The flight is not waited for; its failure
// ends only the flight and is logged. A pickup without rewards is ignored.
//
// Main thread only; lives for one run (the totals start empty).

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "game/level/RunPickups.h"
#include "runtime/tasks/Task.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace Brask::Tezra::PowerGrind {

// The run's info bar as the pickups drive it.
class IPowerGrindRunPickupInfoBar {
public:
    virtual ~IPowerGrindRunPickupInfoBar() = default;
    // Shows `previousValue`, the reward's icon, then counts up to `newValue`.
    virtual void UpdateBarValue(int32_t previousValue, int32_t newValue,
                                const GameServer::Common::Models::Rewards::RewardQuantity& rewardQuantity) = 0;
    // The icon of the reward's kind, made once per kind and kept hidden until shown.
    virtual Engine::GameObject* CreateIconArt(
        const GameServer::Common::Models::Rewards::RewardQuantity& rewardQuantity) = 0;
    virtual Engine::Transform* CounterLabelTransform() const = 0;
};

// A reward flying from a pickup to the bar's counter, on an instance of the flying-reward template.
class IPowerGrindFlyingRewardAnimator {
public:
    virtual ~IPowerGrindFlyingRewardAnimator() = default;
    static constexpr const char* FLYING_REWARDS_TEMPLATE = "Events/Content/PowerGrind/FlyingRewardFeatherStash";
    // Loads the template when it is not loaded yet.
    virtual void LoadTemplate() = 0;
    // Ends when the reward has arrived and the instance is gone.
    virtual Runtime::Task<void> AnimateRewards(GameServer::Common::Models::Rewards::RewardQuantity reward,
                                               Engine::Ref<Engine::Transform> pickupTransform,
                                               Engine::Ref<Engine::Transform> target) = 0;
};

class PowerGrindRunPickupCollectedHandler final : public Run::IRunPickupCollectedHandler {
public:
    // ArgumentNullException without an info bar; no animator: nothing flies.
    PowerGrindRunPickupCollectedHandler(std::shared_ptr<IPowerGrindRunPickupInfoBar> infoBar,
                                        std::shared_ptr<IPowerGrindFlyingRewardAnimator> animator);

    // Loads the flight's template and makes the icon of every reward of the room, so that the
    // first pickup of a kind makes no art.
    void InitRoom(const std::vector<Run::PickupRewardQuantity>& rewardsInRoom) override;
    // The first reward of the pickup counts; the flight starts from the pickup when it still exists.
    void OnPickupCollected(const Run::RunPickupSettings& pickupData, Engine::Transform* pickupTransform) override;

    // The running total of the reward id; 0 when none was collected.
    int32_t Total(const GameServer::Common::Models::Rewards::RewardId& id) const;

private:
    std::shared_ptr<IPowerGrindRunPickupInfoBar> m_infoBarPresenter;
    std::shared_ptr<IPowerGrindFlyingRewardAnimator> m_animator;
    std::map<std::string, GameServer::Common::Models::Rewards::RewardQuantity> m_totalRewards;
};

}  // namespace Brask::Tezra::PowerGrind
