#pragma once
// What the deck set-up uses of the run and its orchestration that those subsystems have not
// declared yet, in their owners' namespaces: the run's spell selection (run subsystem; its
// current-run lookup is in game/run/setup/CurrentRunServices.h), the spell level assigner and the
// card-game record (run orchestration) and the pig-inflater booster (level objects). The owners replace these
// declarations with their own.

#include <cstdint>
#include <memory>
#include <vector>

#include "game/run/setup/CurrentRunServices.h"
#include "player/sections/flock/cards/Card.h"

namespace Brask::Tezra::Run {

class IRun;

// The spells a run brings, chosen before it starts; both lists start empty.
struct SpellSelection {
    std::vector<std::shared_ptr<Cards::Card>> SelectedSpells;
    // Those of the selected spells to be dealt first.
    std::vector<std::shared_ptr<Cards::Card>> SpellsInStartingHand;
};

// RunProgress::SetCardsBroughtIntoRun of the current run: records the identifiers and counts of the
// cards brought into it.
class IRunCardsBroughtIntoRun {
public:
    virtual ~IRunCardsBroughtIntoRun() = default;
    virtual void SetCardsBroughtIntoRun(const std::vector<std::shared_ptr<Cards::Card>>& spellCards,
                                        const std::vector<std::shared_ptr<Cards::Card>>& birdCards) = 0;
};

}  // namespace Brask::Tezra::Run

namespace Brask::Tezra::GameStates {

class ISpellLevelAssigner {
public:
    virtual ~ISpellLevelAssigner() = default;
    // Gives every card of both lists the level of the player's bird card with the lowest bird power.
    virtual void SetSpellCardLevels(const std::vector<std::shared_ptr<Cards::Card>>& selectedSpellCards,
                                    const std::vector<std::shared_ptr<Cards::Card>>& discardPile) = 0;
};

// The piles of a run's card game as the deck initializer built them, kept with the run state so
// that a reused run state can start again from them.
struct RunStateCardgameData {
    std::vector<std::shared_ptr<Cards::Card>> DrawPile;
    std::vector<std::shared_ptr<Cards::Card>> DiscardPile;
};

}  // namespace Brask::Tezra::GameStates

namespace Brask::Tezra::Level {

class IPigInflaterBoosterController {
public:
    virtual ~IPigInflaterBoosterController() = default;
    virtual bool IsPigInflaterBoosterAvailable() const = 0;
    virtual void ForcePigInflaterSelectionFromDeck() = 0;
};

}  // namespace Brask::Tezra::Level
