#pragma once
// The client-side run modifiers a live event's configuration asks for: the one-shot destruction
// meter switch, and the card-list modifiers that rewrite the bird cards a run's deck is built from
// (override, order, allow, disallow). Every card-list modifier works on a copy of its input and
// returns it; the input is never changed. RunModifierFactory makes them from the server's records.
//
// Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "bootstrap/ports/gamestates/EventManager.h"
#include "game/orchestration/runs/IRunModificationApplier.h"

namespace Brask::Tezra::GameServer::Common::Models::Events::RunModifiers {
class RunModifier;
enum class RunModifierType : int32_t;
}  // namespace Brask::Tezra::GameServer::Common::Models::Events::RunModifiers

namespace Brask::Tezra::GameStates {

// The one-shot base; every concrete one-shot modifier overrides Execute.
template <>
class RunModifier<void> : public IRunModifier {
public:
    void Execute() override { throw Runtime::NotImplementedException(); }
};

struct NullModifierPayload {};

// A modifier event without payload.
struct NullModifierEvent : RunModifierEvent<NullModifierPayload> {
    ~NullModifierEvent() override = 0;
};
inline NullModifierEvent::~NullModifierEvent() = default;

// Switches the destruction meter off (the HUD's scoring, the destruction particles, get-bird-back).
struct DisableDestructoMeterEvent final : NullModifierEvent {};

class DestructoMeterDisabler final : public RunModifier<void> {
public:
    // Null: the application's bus at each call (nothing is sent without one).
    explicit DestructoMeterDisabler(std::shared_ptr<IEventManager> eventManager = nullptr);
    void Execute() override;

private:
    std::shared_ptr<IEventManager> m_eventManager;
};

class CardListModifier : public DeckModifier {
protected:
    // The player's own card of that id (it keeps the player's level), else a new card of the
    // catalogue at the player's maximum card level with no tokens; null when neither knows the id.
    static std::shared_ptr<Cards::Card> GetOrMakeCard(const std::string& cardId);
};

// Removes the core and guest birds and appends the override's cards in order; spells and other
// cards stay. An id no one knows is left out with an error log.
class BirdCardsListOverrider final : public CardListModifier {
public:
    explicit BirdCardsListOverrider(std::vector<std::string> birdCardsOverride);
    CardList Execute(CardList toModify) override;

private:
    std::vector<std::string> _override;
};

// Moves the cards towards the order's positions by swaps. An id named twice counts at its first
// position; a position past the end of the list is skipped.
class OrderCardsModifier final : public CardListModifier {
public:
    explicit OrderCardsModifier(std::vector<std::string> cardOrderOrder);
    CardList Execute(CardList toModify) override;

private:
    std::vector<std::string> _cardOrder;
};

// Keeps only the cards whose template id is allowed: an empty list keeps none.
class AllowCardsModifier final : public CardListModifier {
public:
    explicit AllowCardsModifier(std::vector<std::string> allowedCardIdIds);
    CardList Execute(CardList toModify) override;

private:
    std::vector<std::string> _allowedCardIds;
};

// Removes the cards whose template id is disallowed: an empty list keeps all.
class DisallowCardModifier final : public CardListModifier {
public:
    explicit DisallowCardModifier(std::vector<std::string> disallowedCardIdsIds);
    CardList Execute(CardList toModify) override;

private:
    std::vector<std::string> _disallowedCardIds;
};

class RunModifierFactory {
public:
    using ServerRunModifier = GameServer::Common::Models::Events::RunModifiers::RunModifier;
    using RunModifierType = GameServer::Common::Models::Events::RunModifiers::RunModifierType;

    // A DestructoMeterDisabler for DisableDestructoMeter; null for every other type.
    static std::shared_ptr<IRunModifier> Create(RunModifierType type);
    // The card-list modifier of a card-list kind (false and null for any other kind).
    static bool TryCreateCardModifier(const ServerRunModifier& modifier, std::shared_ptr<DeckModifier>& cardModifier);
};

}  // namespace Brask::Tezra::GameStates
