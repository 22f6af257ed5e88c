/*
 * Translates server reward quantities into client rewards and feeds them to the stash view.
 * SetStash and UpdateStash both rebuild the whole stash: they clear it, add one entry per mapped
 * quantity in list order, then set the description. They differ only in the number an entry starts
 * counting from. Flights are passed straight to the view and leave the entries alone.
 */
#include "events/tower_climb/views/stash/PowerGrindStashWidgetPresenter.h"

#include <utility>

#include "engine/Debug.h"
#include "events/core/controller/EventDataComponents.h"
#include "events/tower_climb/data/PowerGrindEventDataExtensions.h"
#include "rewards/mapping/RewardMapper.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Events::PowerGrind::UI::Stash {

PowerGrindStashWidgetPresenter::PowerGrindStashWidgetPresenter(
    Engine::Ref<IPowerGrindStashWidgetView> view, std::shared_ptr<Rewards::Mapping::RewardMapper> rewardMapper)
    : m_view(std::move(view)), m_rewardMapper(std::move(rewardMapper)) {
    if (!m_view) throw Runtime::ArgumentNullException("view");
    if (!m_rewardMapper) throw Runtime::ArgumentNullException("rewardMapper");
}

Rewards::RewardPtr PowerGrindStashWidgetPresenter::CreateReward(const RewardQuantity& quantity) {
    return m_rewardMapper->Map(quantity, GameServer::Common::Models::Rewards::RewardSource::PowerGrind);
}

// Converts first and then uses the overload above, so both kinds of quantity are mapped with the
// same source.
Rewards::RewardPtr PowerGrindStashWidgetPresenter::CreateReward(const Events::PersistentRewardQuantity& quantity) {
    return CreateReward(::Brask::Tezra::PowerGrind::PersistentRewardQuantityExtensions::ToRewardQuantity(quantity));
}

void PowerGrindStashWidgetPresenter::SetStash(const std::vector<RewardQuantity>& rewards) {
    m_view->ClearStash();
    for (const RewardQuantity& quantity : rewards) {
        Rewards::RewardPtr reward = CreateReward(quantity);
        if (!reward) {
            Engine::Debug::LogWarning("The tower climb's stash holds a reward the client does not know: " +
                                      quantity.Id.ToString());
            continue;
        }
        // Read before the call, because the order in which arguments are evaluated is not fixed
        // and the move could empty the pointer first. Start and end are equal, so the number
        // stands still.
        const int32_t amount = reward->Amount();
        m_view->AddRewardToStash(std::move(reward), amount);
    }
    UpdateStashDescription(rewards);
}

void PowerGrindStashWidgetPresenter::UpdateStash(const std::vector<RewardQuantity>& fromRewards,
                                                 const std::vector<RewardQuantity>& toRewards) {
    m_view->ClearStash();
    for (const RewardQuantity& quantity : toRewards) {
        // Sums all earlier quantities with the same Id. With 30 and 20 before and an entry of 80
        // now, it counts from 50 to 80; a reward that was not there before counts from 0. A reward
        // found only in the earlier list gets no entry.
        int32_t countStart = 0;
        for (const RewardQuantity& earlier : fromRewards)
            if (earlier.Id == quantity.Id) countStart += earlier.Quantity;
        // A negative sum starts at 0 instead.
        if (countStart < 0) countStart = 0;
        Rewards::RewardPtr reward = CreateReward(quantity);
        if (!reward) {
            Engine::Debug::LogWarning("The tower climb's stash holds a reward the client does not know: " +
                                      quantity.Id.ToString());
            continue;
        }
        m_view->AddRewardToStash(std::move(reward), countStart);
    }
    UpdateStashDescription(toRewards);
}

Runtime::Task<void> PowerGrindStashWidgetPresenter::AnimateRewardToStashAsync(
    Rewards::RewardPtr reward, Engine::Ref<LevelList::IPowerGrindLevelListItemView> previousLevelView) {
    return m_view->AnimateRewardToStashAsync(std::move(reward), std::move(previousLevelView));
}

void PowerGrindStashWidgetPresenter::UpdateStashDescription(const std::vector<RewardQuantity>& rewards) {
    // Goes by the quantities given, not by the entries made: a list holding only unknown rewards
    // still hides the text.
    m_view->SetStashDescriptionEnabled(rewards.empty());
}

}  // namespace Brask::Tezra::Events::PowerGrind::UI::Stash
