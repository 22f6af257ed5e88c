/*
 * Passes the tower's calls on to its live events in list order, behind one activation flag. The
 * flag starts false and the constructor does not set it, so until Initialize or SetIsActivated
 * turns it on, calls give back false or nothing and leave cards and loot alone. Once it is on,
 * each call asks the events again whether they run and finds their abilities by dynamic cast.
 * Changes and exit rewards go through all matching events, while the configuration id and the
 * repick are settled by one.
 */
#include "tower_of_fortune/live_events/LiveEventRunner.h"

#include <algorithm>
#include <utility>

#include "runtime/tasks/Task.h"

namespace Brask::Tezra::RezidEdUrereru::LiveEvents {

// The list entries and the provider must not be null, as they are dereferenced without a check.
LiveEventRunner::LiveEventRunner(std::vector<std::shared_ptr<ILiveEvent>> liveEventRunners,
                                 std::shared_ptr<ConfigurationProvider> configurationProvider)
    : m_liveEventRunners(std::move(liveEventRunners)), m_configurationProvider(std::move(configurationProvider)) {}

void LiveEventRunner::Initialize() {
    // An empty list gives false. An event already in its grace period cannot turn the flag on, but
    // if another event does, both are served, since the later calls test IsRunning.
    m_isActivated =
        std::any_of(m_liveEventRunners.begin(), m_liveEventRunners.end(),
                    [](const std::shared_ptr<ILiveEvent>& liveEvent) { return liveEvent->IsRunningNotInGrace(); });
}

std::shared_ptr<ILiveEventCardsModifier> LiveEventRunner::RunningCardsModifier(
    const std::shared_ptr<ILiveEvent>& liveEvent) {
    if (!liveEvent->IsRunning()) return nullptr;
    // Null covers both an event that is not running and one that does not modify cards, so callers
    // need a single test.
    return std::dynamic_pointer_cast<ILiveEventCardsModifier>(liveEvent);
}

void LiveEventRunner::ShowIntroContent(Engine::GameObject& introPopup,
                                       std::shared_ptr<Brask::Tezra::UI::UIInteractionLayer> layer) {
    if (!m_isActivated) return;
    for (const std::shared_ptr<ILiveEvent>& liveEvent : m_liveEventRunners)
        if (liveEvent->IsRunning()) liveEvent->ShowIntroContent(introPopup, layer);
}

bool LiveEventRunner::TryGetDataDrivenConfigId(std::optional<std::string>& dataDrivenToFConfigName) {
    if (!m_isActivated) {
        dataDrivenToFConfigName = std::string();
        return false;
    }
    // Clears what the caller passed in, so an old id cannot survive when no event runs.
    dataDrivenToFConfigName.reset();
    for (const std::shared_ptr<ILiveEvent>& liveEvent : m_liveEventRunners) {
        if (!liveEvent->IsRunning()) continue;
        dataDrivenToFConfigName = liveEvent->GetDataDrivenToFConfig();
        // The first running event decides even when its id is empty: with "" first and "x" second
        // the result is false and "x" is not looked at.
        break;
    }
    return dataDrivenToFConfigName && !dataDrivenToFConfigName->empty();
}

Rewards::RewardList LiveEventRunner::GetRewardsOnExit(int32_t floorsClimbed) {
    Rewards::RewardList rewards;
    if (!m_isActivated) return rewards;
    // Limits from above only: with 50 floors configured, 57 becomes 50 and 12 stays 12.
    const int32_t capped = std::min(floorsClimbed, m_configurationProvider->GetConfiguration().AmountOfFloors);
    for (const std::shared_ptr<ILiveEvent>& liveEvent : m_liveEventRunners) {
        if (!liveEvent->IsRunning()) continue;
        auto provider = std::dynamic_pointer_cast<ILiveEventRewardsProvider>(liveEvent);
        if (!provider) continue;
        Rewards::RewardList eventRewards = provider->GetRewardsOnExit(capped);
        rewards.insert(rewards.end(), eventRewards.begin(), eventRewards.end());
    }
    return rewards;
}

bool LiveEventRunner::CanRepick(CardSelectionContext& cardSelectionContext, int32_t floorNumber) {
    if (!m_isActivated) return false;
    for (const std::shared_ptr<ILiveEvent>& liveEvent : m_liveEventRunners) {
        std::shared_ptr<ILiveEventCardsModifier> modifier = RunningCardsModifier(liveEvent);
        // A yes ends the loop, so later modifiers are not asked about this pick.
        if (modifier && modifier->CanRepick(cardSelectionContext, floorNumber)) return true;
    }
    return false;
}

Runtime::Task<bool> LiveEventRunner::HandleRepickAsync(const Cards::CardList& cards, int32_t continueCost) {
    if (m_isActivated) {
        for (const std::shared_ptr<ILiveEvent>& liveEvent : m_liveEventRunners) {
            std::shared_ptr<ILiveEventCardsModifier> modifier = RunningCardsModifier(liveEvent);
            if (!modifier) continue;
            Runtime::Task<bool> task = modifier->HandleRepickAsync(cards, continueCost);
            if (task.IsValid()) return task;
            // An invalid task does not pass the offer on to the next modifier; it falls through to
            // the completed false.
            break;
        }
    }
    return Runtime::FromResult(false);
}

void LiveEventRunner::ModifyLootTable(std::vector<FloorRewardInfo>& lootTableEntries) {
    if (!m_isActivated) return;
    // The modifiers work one after another on the same list, so each sees the changes of those
    // before it and registration order matters.
    for (const std::shared_ptr<ILiveEvent>& liveEvent : m_liveEventRunners)
        if (std::shared_ptr<ILiveEventCardsModifier> modifier = RunningCardsModifier(liveEvent))
            modifier->ModifyLootTable(lootTableEntries);
}

void LiveEventRunner::ModifyCardSelection(int32_t floor, CardSelectionContext& cardSelection) {
    if (!m_isActivated) return;
    for (const std::shared_ptr<ILiveEvent>& liveEvent : m_liveEventRunners)
        if (std::shared_ptr<ILiveEventCardsModifier> modifier = RunningCardsModifier(liveEvent))
            modifier->ModifyCardSelection(floor, cardSelection);
}

}  // namespace Brask::Tezra::RezidEdUrereru::LiveEvents
