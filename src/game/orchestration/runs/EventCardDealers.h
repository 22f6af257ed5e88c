#pragma once
// The card sources of live-event runs (the regular deck, copies of one bird, the guest birds of
// the event tile, the birds an arena match allows), and the small services and records of the run
// set-up: the previous-score lookup and the spell-level assigner (the card-game record,
// RunStateCardgameData, is declared with the deck set-up's ports; the set-up's event is in
// RunStateEvents.h). Cards are shared references: a dealer hands out the player's card objects themselves.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "bootstrap/ports/run/RunServices.h"
#include "game/deck/initialization/DeckSetupPorts.h"
#include "game/orchestration/runs/IRunModificationApplier.h"
#include "player/sections/flock/cards/GameCardRepository.h"

namespace Brask::Tezra::GameServer::Common::Models::Events {
class GameplayEventConfiguration;
}

namespace Brask::Tezra::Player {
class IPlayerDocumentProvider;
}

namespace Brask::Tezra::GameStates {

struct StartEventRunInfo;
using GameplayEventPtr = std::shared_ptr<const GameServer::Common::Models::Events::GameplayEventConfiguration>;

class IEventCardDealer {
public:
    virtual ~IEventCardDealer() = default;
    // The gameplay event may be null for dealers that ignore it.
    virtual CardList GetCards(const GameplayEventPtr& gameplayEvent, int32_t tileIndex) = 0;
};

// The run deck provider's deck; both arguments are ignored. No deck (none from the provider) is an
// empty list.
class RegularCardDealer final : public IEventCardDealer {
public:
    explicit RegularCardDealer(std::shared_ptr<Run::IRunDeckProvider> runDeckProvider);
    CardList GetCards(const GameplayEventPtr& gameplayEvent, int32_t tileIndex) override;

private:
    std::shared_ptr<Run::IRunDeckProvider> m_runDeckProvider;
};

// BirdCount references to the player's one card of the event's BirdIdentifier. InvalidCastException
// for an event without the single-bird configuration; an unowned bird gives an empty deck (logged).
class SingleBirdEventCardDealer final : public IEventCardDealer {
public:
    explicit SingleBirdEventCardDealer(std::shared_ptr<Cards::IGameCardRepository> cards);
    CardList GetCards(const GameplayEventPtr& gameplayEvent, int32_t tileIndex) override;

private:
    std::shared_ptr<Cards::IGameCardRepository> m_cards;
};

// The player's cards of every guest bird, then those of the tile's BirdCardsToRepeat entry.
// ArgumentOutOfRangeException ("tileIndex") for a tile without an entry; InvalidCastException for an
// event without the guest-birds configuration. Identifiers the player has no card for are left out
// (logged).
class GuestBirdsEventCardDealer final : public IEventCardDealer {
public:
    GuestBirdsEventCardDealer(std::shared_ptr<Cards::IGameCardRepository> cards,
                              std::shared_ptr<Cards::IGuestBirds> guestBirds);
    CardList GetCards(const GameplayEventPtr& gameplayEvent, int32_t tileIndex) override;

private:
    std::shared_ptr<Cards::IGameCardRepository> m_cards;
    std::shared_ptr<Cards::IGuestBirds> m_guestBirds;
};

// The birds an arena match allows, as the arena's run logic (competitive modes) lists them.
class IAllowedBirdsRunLogic {
public:
    virtual ~IAllowedBirdsRunLogic() = default;
    virtual const std::vector<std::string>& AllowedBirds() const = 0;
};

// The player's bird cards whose template identifier the arena run logic allows, in the repository's
// order; both arguments are ignored. A run logic that lists no birds allows none.
class NewArenaEventCardDealer final : public IEventCardDealer {
public:
    NewArenaEventCardDealer(std::shared_ptr<Cards::IGameCardRepository> cards,
                            std::shared_ptr<const StartEventRunInfo> startEventRunInfo);
    CardList GetCards(const GameplayEventPtr& gameplayEvent, int32_t tileIndex) override;

private:
    std::shared_ptr<Cards::IGameCardRepository> m_cards;
    std::shared_ptr<const StartEventRunInfo> m_startEventRunInfo;
};

class IPreviousScoreProvider {
public:
    virtual ~IPreviousScoreProvider() = default;
    // True with the record's score when the level has one; false with 0 otherwise.
    virtual bool TryGetPreviousScore(const std::string& levelId, int32_t& score) = 0;
};

class PreviousScoreProvider final : public IPreviousScoreProvider {
public:
    using Interfaces = std::tuple<IPreviousScoreProvider>;
    using Dependencies = std::tuple<std::shared_ptr<Player::IPlayerDocumentProvider>>;

    // Reads the player's progress (its NewLevelScores) at each call.
    explicit PreviousScoreProvider(std::shared_ptr<Player::IPlayerDocumentProvider> player);
    bool TryGetPreviousScore(const std::string& levelId, int32_t& score) override;

private:
    std::shared_ptr<Player::IPlayerDocumentProvider> m_player;
};

// What the spell levels need of the player controller: the card level of the local player's core
// bird with the lowest bird power (no other user, no hatchling).
class ILowestBirdPowerCardLevel {
public:
    virtual ~ILowestBirdPowerCardLevel() = default;
    virtual int32_t GetCardLevelOfBirdWithLowestBirdpower() = 0;
};

// One level for every card of both lists, asked once per call before any card changes; the
// selected spells change first, then the discard pile.
class SpellLevelAssigner final : public ISpellLevelAssigner {
public:
    using Interfaces = std::tuple<ISpellLevelAssigner>;
    using Dependencies = std::tuple<std::shared_ptr<ILowestBirdPowerCardLevel>>;

    explicit SpellLevelAssigner(std::shared_ptr<ILowestBirdPowerCardLevel> playerController);
    void SetSpellCardLevels(const CardList& selectedSpellCards, const CardList& discardPile) override;

private:
    std::shared_ptr<ILowestBirdPowerCardLevel> m_playerController;
};

}  // namespace Brask::Tezra::GameStates
