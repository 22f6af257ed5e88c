/*
 * Decides when a capped reward must be swapped and keeps the counts on which that decision rests.
 * Picked cards wait in the cache until SavePickedCards adds them to the running costume event's
 * data, and the checker reads the same data back when later hands are built. Until that save, a
 * pick does not count towards its cap.
 */
#include "tower_of_fortune/data_driven/dealer/CapacityResources.h"

#include <utility>

#include "rewards/ports/costumes/CostumeServices.h"
#include "rewards/ports/events/EventServices.h"

namespace Brask::Tezra::RezidEdUrereru::Cards::DataDrivenCardDealer {

namespace {

std::shared_ptr<Events::ITofCostumeEventData> RunningCostumeEventData(
    Costumes::ICostumeEventController& costumeController, Events::IEventController& eventFetcher) {
    Events::LiveEventPtr costumeEvent = costumeController.GetRunningTOFCostumeEvent();
    if (!costumeEvent) return nullptr;
    return eventFetcher.GetTofCostumeEventData(*costumeEvent);
}

}  // namespace

CapacityResourceChecker::CapacityResourceChecker(std::shared_ptr<Costumes::ICostumeEventController> costumeController,
                                                 std::shared_ptr<Events::IEventController> eventFetcher)
    : m_costumeController(std::move(costumeController)), m_eventFetcher(std::move(eventFetcher)) {}

bool CapacityResourceChecker::IsOverCapacity(const TowerRewardConfig& reward) {
    // This test comes before the Cap test: a reward without a replacement has nothing to be
    // swapped for, so even a Cap of 0 leaves it as it is.
    if (reward.ReplacementSpec.empty()) return false;
    if (reward.Cap < 1) return true;
    std::shared_ptr<Events::ITofCostumeEventData> data = RunningCostumeEventData(*m_costumeController, *m_eventFetcher);
    if (!data) return false;
    const auto& capacity = data->CapacityData();
    if (!capacity) return false;
    auto entry = capacity->find(reward.Id);
    if (entry == capacity->end()) return false;
    // With a Cap of 3, a count of 2 still deals the reward and a count of 3 swaps it.
    return entry->second >= reward.Cap;
}

CapacityResourceCache::CapacityResourceCache(std::shared_ptr<Costumes::ICostumeEventController> costumeController,
                                             std::shared_ptr<Events::IEventController> eventFetcher)
    : m_costumeController(std::move(costumeController)), m_eventFetcher(std::move(eventFetcher)) {}

void CapacityResourceCache::AddPickedCard(const CardPtr& card) {
    if (card && card->Identifier() && card->Identifier()->starts_with("cap")) m_pickedCards.push_back(card);
}

void CapacityResourceCache::SavePickedCards() {
    std::shared_ptr<Events::ITofCostumeEventData> data = RunningCostumeEventData(*m_costumeController, *m_eventFetcher);
    // The remembered cards are kept on this path, so a later call can still count them.
    if (!data) return;
    auto& capacity = data->CapacityData();
    if (!capacity) capacity.emplace();
    // The identifier is dereferenced unchecked because AddPickedCard keeps just cards that have
    // one. Two picks of one id raise its count by 2; clearing the list afterwards keeps a second
    // save from counting them again.
    for (const CardPtr& card : m_pickedCards) ++(*capacity)[*card->Identifier()];
    m_pickedCards.clear();
}

}  // namespace Brask::Tezra::RezidEdUrereru::Cards::DataDrivenCardDealer
