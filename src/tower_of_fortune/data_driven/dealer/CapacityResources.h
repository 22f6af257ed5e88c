#pragma once
// Capacity caps of a data-driven tower: while a Tower of Fortune costume event runs, its saved
// data counts per reward id how many capped cards the player collected; a reward whose count has
// reached its Cap (or whose Cap is below 1) is dealt as its replacement.
//
// Main thread only.

#include <memory>
#include <tuple>
#include <vector>

#include "server/ports/tower_of_fortune/TowerConfig.h"
#include "tower_of_fortune/model/cards/Card.h"

namespace Brask::Tezra::Costumes {
class ICostumeEventController;
}
namespace Brask::Tezra::Events {
class IEventController;
}

namespace Brask::Tezra::RezidEdUrereru::Cards::DataDrivenCardDealer {

class CapacityResourceChecker {
public:
    using Dependencies =
        std::tuple<std::shared_ptr<Costumes::ICostumeEventController>, std::shared_ptr<Events::IEventController>>;

    CapacityResourceChecker(std::shared_ptr<Costumes::ICostumeEventController> costumeController,
                            std::shared_ptr<Events::IEventController> eventFetcher);
    virtual ~CapacityResourceChecker() = default;

    // Never without a replacement; always for a Cap below 1; otherwise only while a costume event
    // runs whose capacity data counts the reward's id at least Cap times.
    virtual bool IsOverCapacity(const TowerRewardConfig& reward);

private:
    std::shared_ptr<Costumes::ICostumeEventController> m_costumeController;
    std::shared_ptr<Events::IEventController> m_eventFetcher;
};

// The capped cards the player picked on one tower screen, counted into the running costume
// event's data when the loot is collected.
class CapacityResourceCache {
public:
    CapacityResourceCache(std::shared_ptr<Costumes::ICostumeEventController> costumeController,
                          std::shared_ptr<Events::IEventController> eventFetcher);

    // Remembers the card when its Identifier starts with "cap" (case-sensitive).
    void AddPickedCard(const CardPtr& card);
    // Adds 1 per remembered card under its Identifier in the running costume event's capacity
    // data (made when the event has none) and forgets them; nothing without a running costume
    // event.
    void SavePickedCards();

private:
    std::shared_ptr<Costumes::ICostumeEventController> m_costumeController;
    std::shared_ptr<Events::IEventController> m_eventFetcher;
    std::vector<CardPtr> m_pickedCards;
};

}  // namespace Brask::Tezra::RezidEdUrereru::Cards::DataDrivenCardDealer
