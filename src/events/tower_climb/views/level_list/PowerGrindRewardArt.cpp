/*
 * Turns the tower-climb widgets' requests for reward pictures into calls on one shared RewardArt,
 * which is required at construction, so the making methods use it without checking. Each of those
 * methods passes on the caller's reward, size and render queue and fills in the remaining
 * arguments with fixed values, the default display context among them. Nothing is cached here: a
 * repeated request goes to RewardArt again.
 */
#include "events/tower_climb/views/level_list/PowerGrindRewardArt.h"

#include <optional>
#include <utility>

#include "commons/system/ServiceLocator.h"
#include "rewards/screens/HandoutServices.h"
#include "rewards/screens/RewardArt.h"
#include "rewards/screens/RewardContainer.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Events::PowerGrind::UI {

PowerGrindRewardArt::PowerGrindRewardArt(std::shared_ptr<Rewards::Screens::RewardArt> rewardArt)
    : m_rewardArt(std::move(rewardArt)) {
    if (!m_rewardArt) throw Runtime::ArgumentNullException("rewardArt");
}

std::shared_ptr<IPowerGrindRewardArt> PowerGrindRewardArt::FromServiceLocator() {
    // The locator hands out the interface, while this class stores the concrete RewardArt. The
    // cast gives null both for an empty registration and for another implementation of IRewardArt,
    // so either one ends in the exception below.
    auto art = std::dynamic_pointer_cast<Rewards::Screens::RewardArt>(
        ::ServiceLocator<Rewards::Screens::IRewardArt>::Service());
    if (!art) throw Runtime::InvalidOperationException("No reward art is registered for the tower climb's screen.");
    return std::make_shared<PowerGrindRewardArt>(std::move(art));
}

Rewards::Screens::RewardContainer* PowerGrindRewardArt::CreateContainer(Rewards::RewardPtr reward, Rewards::Size size,
                                                                        Rewards::RewardContainerType containerType,
                                                                        int32_t renderQueue) {
    // The template is looked up by the same size and container type that are passed on with it, so
    // the two calls have to stay in step.
    auto containerTemplate = m_rewardArt->GetRewardContainerTemplate(size, containerType);
    return m_rewardArt->CreateContainer(reward, size, containerType, false, renderQueue, nullptr,
                                        Rewards::Screens::RewardArt::DefaultDisplayContext(), "", std::nullopt, "",
                                        *containerTemplate);
}

Rewards::Screens::RewardContainer* PowerGrindRewardArt::CreateContainerFromTemplate(
    Rewards::RewardPtr reward, Rewards::Size size, const Rewards::Screens::RewardContainer& containerTemplate,
    int32_t renderQueue) {
    return m_rewardArt->CreateContainerWithAmountLabel(reward, size, containerTemplate, false, renderQueue, nullptr,
                                                       Rewards::Screens::RewardArt::DefaultDisplayContext(), "",
                                                       std::nullopt, "");
}

Engine::GameObject* PowerGrindRewardArt::CreateRewardArt(Rewards::RewardPtr reward, Rewards::Size size,
                                                         int32_t renderQueue) {
    return m_rewardArt->CreateRewardArt(reward, size, renderQueue,
                                        Rewards::Screens::RewardArt::DefaultDisplayContext());
}

}  // namespace Brask::Tezra::Events::PowerGrind::UI
