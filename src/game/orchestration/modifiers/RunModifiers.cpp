/*
 * Turns server run modifiers into actions on the coming run. The factory splits them in two:
 * Create makes the one-shot switch, which sends an event on a bus, while TryCreateCardModifier
 * reads a card-id list out of the server record and hands it to one of four list modifiers. Each
 * of those takes a card list and returns a changed copy, so they can be chained by feeding one
 * result into the next. Three of them share RemoveCards and differ in the predicate; ordering
 * swaps entries instead and changes neither the cards nor their number.
 */
#include "game/orchestration/modifiers/RunModifiers.h"

#include <algorithm>
#include <utility>

#include "bootstrap/ports/player/PlayerServices.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "game/orchestration/events/EventManager.h"
#include "player/controller/PlayerController.h"
#include "player/sections/flock/cards/GameCardRepository.h"
#include "player/sections/game/deck/ICardProvider.h"
#include "server/model/events/run_modifiers/RunModifier.h"
#include "ui/ports/flock/CardNames.h"

namespace Brask::Tezra::GameStates {

namespace Modifiers = GameServer::Common::Models::Events::RunModifiers;

namespace {

bool RunModifiersContains(const std::vector<std::string>& ids, const std::string& id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Removes, walking from the last card to the first, every card the predicate names.
template <class Predicate>
CardList RemoveCards(const CardList& input, Predicate remove) {
    // The copy is of the list, not of the cards: both lists point at the same card objects.
    CardList copy = input;
    // Walking backwards keeps the indices still to be visited valid, since an erase shifts just
    // the entries behind it. The test sits before the decrement, so an empty list ends at once
    // without the unsigned index wrapping.
    for (auto index = copy.size(); index-- > 0;) {
        // A null entry is never passed to the predicate and stays in the list.
        if (copy[index] && remove(copy[index]->CardTemplateIdentifier())) copy.erase(copy.begin() + index);
    }
    return copy;
}

}  // namespace

DestructoMeterDisabler::DestructoMeterDisabler(std::shared_ptr<IEventManager> eventManager)
    : m_eventManager(std::move(eventManager)) {}

void DestructoMeterDisabler::Execute() {
    // The bus found below goes into a local, so m_eventManager stays null and the next call looks
    // the bus up again.
    std::shared_ptr<IEventManager> bus = m_eventManager;
    if (!bus) bus = EventManager::Instance();
    if (!bus) {
        Engine::Debug::LogError("[DestructoMeterDisabler] No event bus; the destruction meter stays on.");
        return;
    }
    bus->Send(DisableDestructoMeterEvent{});
}

std::shared_ptr<Cards::Card> CardListModifier::GetOrMakeCard(const std::string& cardId) {
    auto player = ::ServiceLocator<Player::IPlayerController>::Service();
    if (player) {
        // A repository of another type fails the cast and is treated like a player who does not
        // own the card.
        if (auto cards = std::dynamic_pointer_cast<Cards::IGameCardRepository>(player->CardRepository())) {
            if (auto owned = cards->GetCard(cardId)) return owned;
        }
    }
    auto catalogue = ::ServiceLocator<Cards::ICardProvider>::Service();
    if (!catalogue) return nullptr;
    // Casting a null player gives null, so without a player, or with one that knows no maximum
    // level, the new card gets level 1.
    auto levels = std::dynamic_pointer_cast<Player::IMaxCardLevelProvider>(player);
    return catalogue->CreateCard(cardId, levels ? levels->GetMaxCardLevel() : 1, 0);
}

BirdCardsListOverrider::BirdCardsListOverrider(std::vector<std::string> birdCardsOverride)
    : _override(std::move(birdCardsOverride)) {}

CardList BirdCardsListOverrider::Execute(CardList toModify) {
    // Removal comes before the appending, otherwise the override's own birds would be taken out
    // again. An empty override therefore leaves a list without core or guest birds.
    CardList copy = RemoveCards(toModify, [](const std::string& id) {
        return Flock::CardNames::IsCoreBird(id) || Flock::CardNames::IsGuestBird(id);
    });
    for (const auto& id : _override) {
        if (auto card = GetOrMakeCard(id)) {
            copy.push_back(std::move(card));
        } else {
            Engine::Debug::LogError("[BirdCardsListOverrider] No card is known as " + id + "; it is left out.");
        }
    }
    return copy;
}

OrderCardsModifier::OrderCardsModifier(std::vector<std::string> cardOrderOrder)
    : _cardOrder(std::move(cardOrderOrder)) {}

CardList OrderCardsModifier::Execute(CardList toModify) {
    CardList copy = toModify;
    std::vector<std::string> order;
    // Ids without a card in the list are dropped first, so they leave no gaps in the target
    // positions: with cards A, B, C and the order C, X, A, the targets are C at 0 and A at 1.
    for (const auto& id : _cardOrder) {
        const bool present = std::any_of(
            copy.begin(), copy.end(), [&id](const auto& card) { return card && card->CardTemplateIdentifier() == id; });
        if (present) order.push_back(id);
    }
    // One pass with at most one swap per index. Going on with cards A, B, C and targets C 0, A 1:
    // index 0 holds A, which swaps with index 1 and gives B, A, C; index 1 holds A, already in
    // place; index 2 holds C, which swaps with index 0 and gives C, A, B. B is not named and just
    // ends where the swaps leave it.
    for (size_t i = 0; i < copy.size(); ++i) {
        if (!copy[i]) continue;
        auto found = std::find(order.begin(), order.end(), copy[i]->CardTemplateIdentifier());
        if (found == order.end()) continue;
        const auto j = static_cast<size_t>(found - order.begin());
        // An id repeated in the order still takes up a position, so a target can lie past the end:
        // with cards A, B and the order A, A, B, the target of B is 2 and B stays where it is.
        if (j != i && j < copy.size()) std::swap(copy[i], copy[j]);
    }
    return copy;
}

AllowCardsModifier::AllowCardsModifier(std::vector<std::string> allowedCardIdIds)
    : _allowedCardIds(std::move(allowedCardIdIds)) {}

CardList AllowCardsModifier::Execute(CardList toModify) {
    return RemoveCards(toModify, [this](const std::string& id) { return !RunModifiersContains(_allowedCardIds, id); });
}

DisallowCardModifier::DisallowCardModifier(std::vector<std::string> disallowedCardIdsIds)
    : _disallowedCardIds(std::move(disallowedCardIdsIds)) {}

CardList DisallowCardModifier::Execute(CardList toModify) {
    return RemoveCards(toModify,
                       [this](const std::string& id) { return RunModifiersContains(_disallowedCardIds, id); });
}

std::shared_ptr<IRunModifier> RunModifierFactory::Create(RunModifierType type) {
    // The card-list kinds give null here too; they need the configuration that
    // TryCreateCardModifier reads.
    if (type == RunModifierType::DisableDestructoMeter) return std::make_shared<DestructoMeterDisabler>();
    return nullptr;
}

bool RunModifierFactory::TryCreateCardModifier(const ServerRunModifier& modifier,
                                               std::shared_ptr<DeckModifier>& cardModifier) {
    // Cleared first, so a caller that reuses its pointer never keeps the modifier of an earlier
    // record after a false result.
    cardModifier.reset();
    if (!modifier.Is<Modifiers::CardListModifierConfiguration>()) return false;
    auto configuration = modifier.ToRunModifier<Modifiers::CardListModifierConfiguration>().Configuration();
    // A record without a configuration acts as an empty list, which means opposite things by kind:
    // AllowCards then removes all non-null cards, DisallowCards removes none.
    std::vector<std::string> cards = configuration ? configuration->Cards : std::vector<std::string>{};
    switch (modifier.Type) {
        case RunModifierType::OverrideCards:
            cardModifier = std::make_shared<BirdCardsListOverrider>(std::move(cards));
            break;
        case RunModifierType::OrderCards:
            cardModifier = std::make_shared<OrderCardsModifier>(std::move(cards));
            break;
        case RunModifierType::AllowCards:
            cardModifier = std::make_shared<AllowCardsModifier>(std::move(cards));
            break;
        case RunModifierType::DisallowCards:
            cardModifier = std::make_shared<DisallowCardModifier>(std::move(cards));
            break;
        // Reached when the record carries a card-list configuration under some other type; the
        // pointer stays null and the result is false.
        default:
            break;
    }
    return cardModifier != nullptr;
}

}  // namespace Brask::Tezra::GameStates
