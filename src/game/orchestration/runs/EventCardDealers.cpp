/*
 * Builds the deck of an event run and supplies two related services, the lookup of a level's
 * earlier score and the levelling of spell cards. EventCardProvider::Get picks a dealer from the
 * run info, asks it for cards and, for gameplay events, passes the result through the run
 * modifications. The dealers share one call shape, but some ignore the event and tile index they
 * are given. Constructors reject null services, so the methods use them unchecked; a configuration
 * of the wrong type throws, while a card the player lacks is logged and left out.
 */
#include "game/orchestration/runs/EventCardDealers.h"
#include "game/orchestration/runs/EventCardProvider.h"

#include <algorithm>
#include <utility>

#include "engine/Debug.h"
#include "game/orchestration/runs/EventRunStrategies.h"
#include "game/orchestration/runs/StartEventRunInfo.h"
#include "game/run/setup/CardDealerChoice.h"
#include "player/controller/PlayerDataController.h"
#include "player/document/PlayerProgress.h"
#include "rewards/ports/costumes/CostumeServices.h"
#include "runtime/Exception.h"
#include "server/model/events/EventType.h"
#include "server/model/events/GameplayEventConfigurations.h"

namespace Brask::Tezra::GameStates {

namespace ModelEvents = GameServer::Common::Models::Events;

namespace {

// Casts the event to the configuration a dealer needs. A null event fails the cast and throws the
// same exception as an event of another type. The returned reference points into the event, so it
// may be used only while the caller's pointer keeps the event alive.
template <class Configuration>
const Configuration& RequireConfiguration(const GameplayEventPtr& gameplayEvent, const char* kind) {
    const auto* configuration = dynamic_cast<const Configuration*>(gameplayEvent.get());
    if (configuration == nullptr) {
        throw Runtime::InvalidCastException(std::string("The gameplay event has no ") + kind + " configuration.");
    }
    return *configuration;
}

// Passes the pointer through so that it can sit in a member initialiser: a null service throws
// before the owning object exists.
template <class T>
std::shared_ptr<T> Require(std::shared_ptr<T> service, const char* name) {
    if (!service) throw Runtime::ArgumentNullException(name);
    return service;
}

// The player's cards of the identifiers, in order; identifiers without a card are left out.
void AppendOwnedCards(Cards::IGameCardRepository& cards, const std::vector<std::string>& identifiers, CardList& deck) {
    // An identifier listed twice is looked up and added twice, so repeats in the event's list
    // become repeats in the deck.
    for (const auto& identifier : identifiers) {
        if (auto card = cards.GetCard(identifier)) {
            deck.push_back(std::move(card));
        } else {
            Engine::Debug::LogError("[EventCardDealer] The player has no card " + identifier + "; it is left out.");
        }
    }
}

}  // namespace

RegularCardDealer::RegularCardDealer(std::shared_ptr<Run::IRunDeckProvider> runDeckProvider)
    : m_runDeckProvider(Require(std::move(runDeckProvider), "runDeckProvider")) {}

CardList RegularCardDealer::GetCards(const GameplayEventPtr&, int32_t) {
    auto cards = m_runDeckProvider->Get();
    // A provider without a deck gives an empty list here, so callers cannot tell the two cases
    // apart.
    return cards ? std::move(*cards) : CardList();
}

SingleBirdEventCardDealer::SingleBirdEventCardDealer(std::shared_ptr<Cards::IGameCardRepository> cards)
    : m_cards(Require(std::move(cards), "cards")) {}

CardList SingleBirdEventCardDealer::GetCards(const GameplayEventPtr& gameplayEvent, int32_t) {
    const auto& configuration =
        RequireConfiguration<ModelEvents::GameplaySingleBirdEventConfiguration>(gameplayEvent, "single-bird");
    auto card = m_cards->GetCard(configuration.BirdIdentifier);
    if (!card) {
        Engine::Debug::LogError("[SingleBirdEventCardDealer] The player has no card " + configuration.BirdIdentifier +
                                "; the deck is empty.");
        return {};
    }
    // The deck repeats one card pointer: a count of 3 gives three entries for the same card
    // object, and a change made through one shows in all. The count is raised to at least 0 before
    // the cast, because a negative number would turn into a huge size_t.
    return CardList(static_cast<size_t>(std::max(configuration.BirdCount, 0)), card);
}

GuestBirdsEventCardDealer::GuestBirdsEventCardDealer(std::shared_ptr<Cards::IGameCardRepository> cards,
                                                     std::shared_ptr<Cards::IGuestBirds> guestBirds)
    : m_cards(Require(std::move(cards), "cards")), m_guestBirds(Require(std::move(guestBirds), "guestBirds")) {}

CardList GuestBirdsEventCardDealer::GetCards(const GameplayEventPtr& gameplayEvent, int32_t tileIndex) {
    const auto& configuration =
        RequireConfiguration<ModelEvents::GameplayGuestBirdsEventConfiguration>(gameplayEvent, "guest-birds");
    // An absent list counts as zero tiles, so the range check below also protects the dereference
    // further down. With three tiles listed, indexes 0 to 2 pass and 3 throws.
    const size_t listed = configuration.BirdCardsToRepeat ? configuration.BirdCardsToRepeat->size() : 0;
    if (tileIndex < 0 || static_cast<size_t>(tileIndex) >= listed) {
        throw Runtime::ArgumentOutOfRangeException("tileIndex", "The event lists the birds of " +
                                                                    std::to_string(listed) + " tiles; tile " +
                                                                    std::to_string(tileIndex) + " has none.");
    }
    CardList deck;
    // Guest birds go in first and the tile's own birds follow. A bird named in both lists appears
    // in both places, as nothing removes duplicates.
    AppendOwnedCards(*m_cards, m_guestBirds->All(), deck);
    AppendOwnedCards(*m_cards, (*configuration.BirdCardsToRepeat)[static_cast<size_t>(tileIndex)], deck);
    return deck;
}

NewArenaEventCardDealer::NewArenaEventCardDealer(std::shared_ptr<Cards::IGameCardRepository> cards,
                                                 std::shared_ptr<const StartEventRunInfo> startEventRunInfo)
    : m_cards(Require(std::move(cards), "cards")),
      m_startEventRunInfo(Require(std::move(startEventRunInfo), "startEventRunInfo")) {}

CardList NewArenaEventCardDealer::GetCards(const GameplayEventPtr&, int32_t) {
    // The allowed birds come from the run info given at construction, not from the event argument,
    // which EventCardProvider passes as null for this kind of run. Run logic without an allowed
    // list gives an empty deck.
    const auto* logic = dynamic_cast<const IAllowedBirdsRunLogic*>(m_startEventRunInfo->RunLogic.get());
    if (logic == nullptr) return {};
    const auto& allowed = logic->AllowedBirds();
    CardList deck;
    // Walking the player's birds rather than the allowed list keeps the repository's order and
    // silently drops allowed birds the player does not have.
    for (auto& card : m_cards->GetCards(Cards::CardTypes::AllBirds)) {
        if (card && std::find(allowed.begin(), allowed.end(), card->CardTemplateIdentifier()) != allowed.end()) {
            deck.push_back(std::move(card));
        }
    }
    return deck;
}

CostumeEventCardDealer::CostumeEventCardDealer(std::shared_ptr<Cards::IGameCardRepository> cards,
                                               std::shared_ptr<Costumes::IReadOnlyCostumeInventoryController> costumes)
    : m_cards(Require(std::move(cards), "cards")), m_costumes(Require(std::move(costumes), "costumes")) {}

CardList CostumeEventCardDealer::GetCards(const GameplayEventPtr& gameplayEvent, int32_t) {
    const auto& configuration =
        RequireConfiguration<ModelEvents::ICostumeEventConfiguration>(gameplayEvent, "costume-event");
    CardList deck;
    for (auto& card : m_cards->GetCards(Cards::CardTypes::AllBirds)) {
        // The part is identified by the event's hat set together with the bird's template, so
        // ownership is tested for each bird separately. A player with five birds who owns the
        // set's hat for two of them gets a deck of those two, and one who owns none gets an empty
        // deck.
        if (card && m_costumes->IsPartOwned(
                        Costumes::CostumePartId(configuration.HatSetId(), card->CardTemplateIdentifier()))) {
            deck.push_back(std::move(card));
        }
    }
    return deck;
}

ExtraBirdChallengeEventCardDealer::ExtraBirdChallengeEventCardDealer(std::shared_ptr<Cards::IGameCardRepository> cards)
    : m_cards(Require(std::move(cards), "cards")) {}

CardList ExtraBirdChallengeEventCardDealer::GetCards(const GameplayEventPtr&, int32_t) {
    // Every bird the repository returns is dealt, with no filter and no use of the event or tile.
    return m_cards->GetCards(Cards::CardTypes::AllBirds);
}

// All six services are required up front although a single run uses only some of them, so a null
// one shows at construction and not when a certain event type first comes up.
EventCardProvider::EventCardProvider(std::shared_ptr<Cards::IGameCardRepository> cards,
                                     std::shared_ptr<Cards::IGuestBirds> guestBirds,
                                     std::shared_ptr<Costumes::IReadOnlyCostumeInventoryController> costumes,
                                     std::shared_ptr<Run::IRunDeckProvider> defaultRunDeckProvider,
                                     std::shared_ptr<const StartEventRunInfo> startEventRunInfo,
                                     std::shared_ptr<IRunModificationApplier> runModificationApplier)
    : m_cards(Require(std::move(cards), "cards")),
      m_guestBirds(Require(std::move(guestBirds), "guestBirds")),
      m_costumes(Require(std::move(costumes), "costumes")),
      m_defaultRunDeckProvider(Require(std::move(defaultRunDeckProvider), "defaultRunDeckProvider")),
      m_startEventRunInfo(Require(std::move(startEventRunInfo), "startEventRunInfo")),
      m_runModificationApplier(Require(std::move(runModificationApplier), "runModificationApplier")) {}

namespace {

// Answers null when the run logic is not that of a gameplay event. GetDealer then matches no
// configuration and falls back to the regular dealer, which does not look at the event.
GameplayEventPtr GameplayEventOf(const StartEventRunInfo& info) {
    const auto* logic = dynamic_cast<const GameplayEventRunLogic*>(info.RunLogic.get());
    return logic != nullptr ? logic->GameplayEvent : nullptr;
}

}  // namespace

std::optional<CardList> EventCardProvider::Get() {
    auto dealer = GetDealer(m_startEventRunInfo);
    // Null and 0 are enough here because the dealers GetDealer chooses for other run types ignore
    // both arguments. These decks also skip the deck modifiers, which are applied to gameplay
    // events only.
    if (m_startEventRunInfo->EventType != EventRunType::Gameplay) return dealer->GetCards(nullptr, 0);
    auto cards = dealer->GetCards(GameplayEventOf(*m_startEventRunInfo), m_startEventRunInfo->EventTileIndex);
    return m_runModificationApplier->ApplyDeckModifiers(std::move(cards));
}

// Chooses the dealer by the order of its tests, and makes a new one on each call. Get relies on
// this choice matching the event it passes on, since the single-bird, guest-birds and costume
// dealers throw on a configuration they do not expect.
std::unique_ptr<IEventCardDealer> EventCardProvider::GetDealer(
    const std::shared_ptr<const StartEventRunInfo>& startEventRunInfo) const {
    const StartEventRunInfo& info = *Require(startEventRunInfo, "startEventRunInfo");
    if (info.EventType == EventRunType::Gameplay) {
        // The pointer stays valid after the temporary is gone because the run logic held by the
        // run info still owns the event.
        const auto* configuration = GameplayEventOf(info).get();
        // Tested first, so a configuration that also fits a later test is still dealt by costume.
        // The interface is matched rather than one concrete class, which lets several event types
        // share this dealer.
        if (dynamic_cast<const ModelEvents::ICostumeEventConfiguration*>(configuration) != nullptr) {
            return std::make_unique<CostumeEventCardDealer>(m_cards, m_costumes);
        }
        if (dynamic_cast<const ModelEvents::GameplaySingleBirdEventConfiguration*>(configuration) != nullptr) {
            return std::make_unique<SingleBirdEventCardDealer>(m_cards);
        }
        if (dynamic_cast<const ModelEvents::GameplayGuestBirdsEventConfiguration*>(configuration) != nullptr) {
            return std::make_unique<GuestBirdsEventCardDealer>(m_cards, m_guestBirds);
        }
        if (dynamic_cast<const ModelEvents::GameplayGoldenPigEventConfiguration*>(configuration) != nullptr) {
            return std::make_unique<Cardgame::GoldenPigChallengeEventCardDealer>(m_cards);
        }
        // Reached by a gameplay event with any other configuration or with none.
        return std::make_unique<RegularCardDealer>(m_defaultRunDeckProvider);
    }
    const auto& active = info.ActiveModifierEvents;
    // Comes before the arena test, so an arena run with this modifier active deals all birds
    // instead of the allowed ones. Gameplay events have returned by now and never look at the
    // modifiers.
    if (std::find(active.begin(), active.end(), ModelEvents::EventType::ExtraBirdChallenge) != active.end()) {
        return std::make_unique<ExtraBirdChallengeEventCardDealer>(m_cards);
    }
    if (info.EventType == EventRunType::NewArena)
        return std::make_unique<NewArenaEventCardDealer>(m_cards, startEventRunInfo);
    return std::make_unique<RegularCardDealer>(m_defaultRunDeckProvider);
}

PreviousScoreProvider::PreviousScoreProvider(std::shared_ptr<Player::IPlayerDocumentProvider> player)
    : m_player(Require(std::move(player), "player")) {}

bool PreviousScoreProvider::TryGetPreviousScore(const std::string& levelId, int32_t& score) {
    // Cleared first so that the caller reads 0 and no stale value whenever the answer is false.
    // The return value is what separates a level with no record from one recorded with a score of
    // 0.
    score = 0;
    auto progress = m_player->GetProgress();
    if (!progress) return false;
    auto record = progress->NewLevelScores.Get(levelId);
    if (!record) return false;
    score = record->Score;
    return true;
}

SpellLevelAssigner::SpellLevelAssigner(std::shared_ptr<ILowestBirdPowerCardLevel> playerController)
    : m_playerController(Require(std::move(playerController), "playerController")) {}

void SpellLevelAssigner::SetSpellCardLevels(const CardList& selectedSpellCards, const CardList& discardPile) {
    // Read once so that both lists get the same level: if the controller answers 7, each selected
    // and discarded spell is set to 7, whatever it had before.
    const int32_t level = m_playerController->GetCardLevelOfBirdWithLowestBirdpower();
    // Looping over the two addresses avoids copying the lists. The lists are const but the cards
    // behind their pointers are not, so the change is seen by everyone who holds the same cards.
    for (const auto* list : {&selectedSpellCards, &discardPile}) {
        for (const auto& card : *list) {
            if (card) card->ForceSetLevel(level);
        }
    }
}

}  // namespace Brask::Tezra::GameStates
