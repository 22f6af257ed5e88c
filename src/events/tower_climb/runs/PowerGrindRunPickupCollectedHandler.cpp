/*
 * Turns each collected pickup into a new total, a bar update and, where possible, a flying reward.
 * InitRoom prepares template and icons ahead of time, while OnPickupCollected does the counting.
 * The totals map is the state that links one pickup to the next. Total and bar are brought up to
 * date before the flight is launched, so they do not depend on it.
 */
#include "events/tower_climb/runs/PowerGrindRunPickupCollectedHandler.h"

#include <exception>
#include <utility>

#include "engine/Debug.h"
#include "engine/scene/Transform.h"
#include "runtime/Exception.h"
#include "runtime/tasks/FireAndForget.h"

namespace Brask::Tezra::PowerGrind {

namespace {

// The flight, its failure logged here so that it ends nothing else.
Runtime::Task<void> PowerGrindRunPickupFlight(std::shared_ptr<IPowerGrindFlyingRewardAnimator> animator,
                                              GameServer::Common::Models::Rewards::RewardQuantity reward,
                                              Engine::Ref<Engine::Transform> pickupTransform,
                                              Engine::Ref<Engine::Transform> target) {
    try {
        // The animator is held through a shared pointer parameter, so it stays alive for the
        // length of the flight even if the handler is released first.
        Runtime::Task<void> flight = animator->AnimateRewards(std::move(reward), pickupTransform, target);
        co_await flight;
    } catch (const std::exception& error) {
        Engine::Debug::LogError(std::string("The flying reward of a tower-climb pickup failed: ") + error.what());
    }
}

}  // namespace

PowerGrindRunPickupCollectedHandler::PowerGrindRunPickupCollectedHandler(
    std::shared_ptr<IPowerGrindRunPickupInfoBar> infoBar, std::shared_ptr<IPowerGrindFlyingRewardAnimator> animator)
    : m_infoBarPresenter(std::move(infoBar)), m_animator(std::move(animator)) {
    // Both InitRoom and OnPickupCollected use the bar without a null check, so it is required
    // here.
    if (!m_infoBarPresenter) throw Runtime::ArgumentNullException("infoBar");
}

void PowerGrindRunPickupCollectedHandler::InitRoom(const std::vector<Run::PickupRewardQuantity>& rewardsInRoom) {
    if (m_animator) m_animator->LoadTemplate();
    // The returned icons are ignored; the call is made for the presenter's cache, which
    // UpdateBarValue draws on later.
    for (const auto& reward : rewardsInRoom) m_infoBarPresenter->CreateIconArt(reward);
}

int32_t PowerGrindRunPickupCollectedHandler::Total(const GameServer::Common::Models::Rewards::RewardId& id) const {
    const auto found = m_totalRewards.find(id.ToString());
    return found == m_totalRewards.end() ? 0 : found->second.Quantity;
}

void PowerGrindRunPickupCollectedHandler::OnPickupCollected(const Run::RunPickupSettings& pickupData,
                                                            Engine::Transform* pickupTransform) {
    if (pickupData.RewardQuantities.empty()) return;
    const auto& reward = pickupData.RewardQuantities.front();
    // A default-constructed id stands for no reward, so it gets neither a total nor a bar update.
    if (reward.Id == GameServer::Common::Models::Rewards::RewardId()) return;

    // Has to be read before the map changes. With pickups of 5 and then 3 of one id, the first
    // call gives previous 0 and current 5, the second previous 5 and current 8.
    const int32_t previous = Total(reward.Id);
    // The first pickup of an id stores the reward with its quantity, so the addition below applies
    // just to later ones; otherwise the first would count twice.
    auto [entry, added] = m_totalRewards.try_emplace(reward.Id.ToString(), reward);
    if (!added) entry->second.Quantity += reward.Quantity;
    const int32_t current = entry->second.Quantity;
    m_infoBarPresenter->UpdateBarValue(previous, current, reward);

    // Without an animator or a transform the pickup has still been counted and shown; just the
    // flight is left out.
    if (!m_animator || !pickupTransform) return;
    // The transforms are wrapped in Refs because the flight can outlast this call. With no bar
    // there is no label to fly to; the animator then refuses the flight, which is logged.
    Runtime::Forget(
        PowerGrindRunPickupFlight(m_animator, reward, Engine::Ref<Engine::Transform>(pickupTransform),
                                  Engine::Ref<Engine::Transform>(m_infoBarPresenter->CounterLabelTransform())));
}

}  // namespace Brask::Tezra::PowerGrind
