#pragma once
// How the tower-climb screen's widgets make reward pictures: containers of a kind, containers
// copied from a template of the screen, and bare reward art. The real one is the rewards model's
// RewardArt; the widgets take it from the service locator unless they are given one.
//
// Main thread only. What it makes belongs to the scene (callers reparent it).

#include <cstdint>
#include <memory>

#include "rewards/core/IReward.h"
#include "rewards/core/RewardContainerType.h"

namespace Engine {
class GameObject;
}
namespace Brask::Tezra::Rewards::Screens {
class RewardArt;
class RewardContainer;
}  // namespace Brask::Tezra::Rewards::Screens

namespace Brask::Tezra::Events::PowerGrind::UI {

class IPowerGrindRewardArt {
public:
    virtual ~IPowerGrindRewardArt() = default;
    // A container with the reward's amount (no prefix, no locale, the plain display context, the
    // reward's own amount, no suffix).
    virtual Rewards::Screens::RewardContainer* CreateContainer(Rewards::RewardPtr reward, Rewards::Size size,
                                                               Rewards::RewardContainerType containerType,
                                                               int32_t renderQueue) = 0;
    // The same, copied from `containerTemplate`.
    virtual Rewards::Screens::RewardContainer* CreateContainerFromTemplate(
        Rewards::RewardPtr reward, Rewards::Size size, const Rewards::Screens::RewardContainer& containerTemplate,
        int32_t renderQueue) = 0;
    // The reward's picture alone, in the plain display context.
    virtual Engine::GameObject* CreateRewardArt(Rewards::RewardPtr reward, Rewards::Size size, int32_t renderQueue) = 0;
};

class PowerGrindRewardArt final : public IPowerGrindRewardArt {
public:
    // ArgumentNullException without one.
    explicit PowerGrindRewardArt(std::shared_ptr<Rewards::Screens::RewardArt> rewardArt);
    // The service locator's reward art; InvalidOperationException when none is registered.
    static std::shared_ptr<IPowerGrindRewardArt> FromServiceLocator();

    Rewards::Screens::RewardContainer* CreateContainer(Rewards::RewardPtr reward, Rewards::Size size,
                                                       Rewards::RewardContainerType containerType,
                                                       int32_t renderQueue) override;
    Rewards::Screens::RewardContainer* CreateContainerFromTemplate(
        Rewards::RewardPtr reward, Rewards::Size size, const Rewards::Screens::RewardContainer& containerTemplate,
        int32_t renderQueue) override;
    Engine::GameObject* CreateRewardArt(Rewards::RewardPtr reward, Rewards::Size size, int32_t renderQueue) override;

private:
    std::shared_ptr<Rewards::Screens::RewardArt> m_rewardArt;
};

}  // namespace Brask::Tezra::Events::PowerGrind::UI
