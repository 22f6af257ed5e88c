#pragma once
// The deck of a live-event run: the provider picks the event card dealer for the run's description
// (by the gameplay event's configuration, the active modifier events and the event run type) and
// lets it deal. A gameplay event run's cards then pass through the run modification applier's deck
// modifiers; no other run's cards do.
//
// Main thread only.

#include <memory>
#include <optional>
#include <vector>

#include "game/orchestration/runs/EventCardDealers.h"

namespace Brask::Tezra::Costumes {
class IReadOnlyCostumeInventoryController;
}

namespace Brask::Tezra::GameStates {

// Every bird card of the player whose bird owns the part of the event's hat set. InvalidCastException
// for an event without a costume-event configuration.
class CostumeEventCardDealer final : public IEventCardDealer {
public:
    CostumeEventCardDealer(std::shared_ptr<Cards::IGameCardRepository> cards,
                           std::shared_ptr<Costumes::IReadOnlyCostumeInventoryController> costumes);
    CardList GetCards(const GameplayEventPtr& gameplayEvent, int32_t tileIndex) override;

private:
    std::shared_ptr<Cards::IGameCardRepository> m_cards;
    std::shared_ptr<Costumes::IReadOnlyCostumeInventoryController> m_costumes;
};

// Every bird card of the player (core and guest birds); both arguments are ignored.
class ExtraBirdChallengeEventCardDealer final : public IEventCardDealer {
public:
    explicit ExtraBirdChallengeEventCardDealer(std::shared_ptr<Cards::IGameCardRepository> cards);
    CardList GetCards(const GameplayEventPtr& gameplayEvent, int32_t tileIndex) override;

private:
    std::shared_ptr<Cards::IGameCardRepository> m_cards;
};

class EventCardProvider final : public Run::IRunDeckProvider {
public:
    // Every service is required (ArgumentNullException naming it); the default deck provider serves
    // the regular dealer.
    EventCardProvider(std::shared_ptr<Cards::IGameCardRepository> cards, std::shared_ptr<Cards::IGuestBirds> guestBirds,
                      std::shared_ptr<Costumes::IReadOnlyCostumeInventoryController> costumes,
                      std::shared_ptr<Run::IRunDeckProvider> defaultRunDeckProvider,
                      std::shared_ptr<const StartEventRunInfo> startEventRunInfo,
                      std::shared_ptr<IRunModificationApplier> runModificationApplier);

    // The dealt cards, never none.
    std::optional<std::vector<std::shared_ptr<Cards::Card>>> Get() override;

    // A new dealer for the description, first match: a gameplay event's costume, single-bird,
    // guest-birds or golden-pig configuration, else the regular dealer; outside gameplay events
    // the extra-bird challenge, then the arena, else the regular dealer.
    std::unique_ptr<IEventCardDealer> GetDealer(
        const std::shared_ptr<const StartEventRunInfo>& startEventRunInfo) const;

private:
    std::shared_ptr<Cards::IGameCardRepository> m_cards;
    std::shared_ptr<Cards::IGuestBirds> m_guestBirds;
    std::shared_ptr<Costumes::IReadOnlyCostumeInventoryController> m_costumes;
    std::shared_ptr<Run::IRunDeckProvider> m_defaultRunDeckProvider;
    std::shared_ptr<const StartEventRunInfo> m_startEventRunInfo;
    std::shared_ptr<IRunModificationApplier> m_runModificationApplier;
};

}  // namespace Brask::Tezra::GameStates
