/*
 * Turns a player's card collections into a game-card repository that shows released cards only.
 * The factory's Create overloads all end in the one that takes a card source: it wraps the source
 * in a GameCardRepository and that in a FilteredGameCardRepository. A query is checked against the
 * released ids and answered by the wrapped repository, whose cards come from the player data
 * controller or from a user record. The classes defined here keep pointers to their sources and no
 * cards of their own.
 */
#include "game/deck/repositories/GameCardRepositories.h"

#include <utility>

#include "commons/system/ServiceLocator.h"
#include "player/controller/ConfigurationDataProvider.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Cards {

PlayerCardRepository::PlayerCardRepository(std::shared_ptr<Player::PlayerDataController> playerDataController)
    : m_playerDataController(std::move(playerDataController)) {
    // The member is tested, not the parameter, which is already empty after the move.
    if (!m_playerDataController) throw Runtime::ArgumentNullException("playerDataController");
}

std::vector<std::shared_ptr<Card>> PlayerCardRepository::GetCoreBirdCards() {
    return m_playerDataController->GetCoreBirdsCollection();
}

std::vector<std::shared_ptr<Card>> PlayerCardRepository::GetGuestBirdCards() {
    return m_playerDataController->GetGuestBirdCollection();
}

std::vector<std::shared_ptr<Card>> PlayerCardRepository::GetSpellCards() {
    return m_playerDataController->GetSpellCardsCollection();
}

TezraUserPlayerCardRepository::TezraUserPlayerCardRepository(std::shared_ptr<Player::TEZRAUser> user)
    : m_user(std::move(user)) {
    if (!m_user) throw Runtime::ArgumentNullException("user");
}

std::vector<std::shared_ptr<Card>> TezraUserPlayerCardRepository::GetCoreBirdCards() {
    // The collection is optional in the record, and a missing one counts as an empty list.
    return m_user->CardCollection.value_or(std::vector<std::shared_ptr<Card>>{});
}

std::vector<std::shared_ptr<Card>> TezraUserPlayerCardRepository::GetGuestBirdCards() {
    return m_user->GuestBirdCardCollection;
}

}  // namespace Brask::Tezra::Cards

namespace Brask::Tezra::GameCard::Repository {

FilteredGameCardRepository::FilteredGameCardRepository(std::shared_ptr<Cards::IGameCardRepository> gameCardRepository,
                                                       std::shared_ptr<Cards::IdRepository> filteredIdsRepository)
    : m_gameCardRepository(std::move(gameCardRepository)), m_filteredIdsRepository(std::move(filteredIdsRepository)) {
    if (!m_gameCardRepository) throw Runtime::ArgumentNullException("gameCardRepository");
    if (!m_filteredIdsRepository) throw Runtime::ArgumentNullException("filteredIdsRepository");
}

// True means that the id is on the list and may pass, not that it is held back. The comparison is
// exact, and an empty list lets nothing through.
bool FilteredGameCardRepository::IsIdFiltered(const std::string& identifier) {
    for (const std::string& id : m_filteredIdsRepository->Get().Enumerate())
        if (id == identifier) return true;
    return false;
}

std::vector<std::shared_ptr<Cards::Card>> FilteredGameCardRepository::GetCards(Cards::CardTypes cardTypes) {
    std::vector<std::shared_ptr<Cards::Card>> cards;
    // The inner repository returns its vector by value, so moving the pointers out takes nothing
    // away from it. Null cards are dropped and the order is kept. The id list is read again for
    // each card.
    for (auto& card : m_gameCardRepository->GetCards(cardTypes))
        if (card && IsIdFiltered(card->CardTemplateIdentifier())) cards.push_back(std::move(card));
    return cards;
}

// An unlisted id gives null even if the player owns the card, and the inner repository is not
// asked.
std::shared_ptr<Cards::Card> FilteredGameCardRepository::GetCard(const std::string& identifier) {
    return IsIdFiltered(identifier) ? m_gameCardRepository->GetCard(identifier) : nullptr;
}

bool FilteredGameCardRepository::HasCard(const std::string& identifier) {
    if (!IsIdFiltered(identifier)) return false;
    // The inner repository's own availability check is preferred if it has one; otherwise owning a
    // card means that a lookup finds it.
    if (auto evaluator = std::dynamic_pointer_cast<Player::IGameCardAvailabilityEvaluator>(m_gameCardRepository))
        return evaluator->HasCard(identifier);
    return m_gameCardRepository->GetCard(identifier) != nullptr;
}

GameCardLevelRepositoryAdapter::GameCardLevelRepositoryAdapter(
    std::shared_ptr<Cards::IGameCardRepository> gameCardRepository)
    : m_gameCardRepository(std::move(gameCardRepository)) {
    if (!m_gameCardRepository) throw Runtime::ArgumentNullException("gameCardRepository");
}

// A missing card and a card of level 0 give the same answer.
int32_t GameCardLevelRepositoryAdapter::Get(const std::string& birdId) {
    auto card = m_gameCardRepository->GetCard(birdId);
    return card ? card->Level() : 0;
}

GameCardRepositoryFactory::GameCardRepositoryFactory(
    std::shared_ptr<Player::IGameDataProvider> gameDataProvider,
    std::shared_ptr<GameServer::Common::Models::Costumes::IBirdIdRepository> birdIds)
    : m_gameDataProvider(std::move(gameDataProvider)), m_birdIds(std::move(birdIds)) {}

std::shared_ptr<Cards::IGameCardRepository> GameCardRepositoryFactory::Create() {
    auto controller = ::ServiceLocator<Player::PlayerDataController>::Service();
    if (!controller) throw Runtime::InvalidOperationException("The player data controller is not available.");
    return Create(std::move(controller));
}

// A null controller is refused by the constructor of PlayerCardRepository, before anything else is
// built.
std::shared_ptr<Cards::IGameCardRepository> GameCardRepositoryFactory::Create(
    std::shared_ptr<Player::PlayerDataController> controller) {
    return Create(std::static_pointer_cast<Cards::IPlayerCardRepository>(
        std::make_shared<Cards::PlayerCardRepository>(std::move(controller))));
}

// Same path as for the local player, only with the public record as the source. A null user throws
// in the constructor of that source.
std::shared_ptr<Cards::IGameCardRepository> GameCardRepositoryFactory::Create(std::shared_ptr<Player::TEZRAUser> user) {
    return Create(std::static_pointer_cast<Cards::IPlayerCardRepository>(
        std::make_shared<Cards::TezraUserPlayerCardRepository>(std::move(user))));
}

std::shared_ptr<Cards::IGameCardRepository> GameCardRepositoryFactory::Create(
    std::shared_ptr<Cards::IPlayerCardRepository> cards) {
    // Without a game data provider the released-id factory receives null for the spells, and
    // m_birdIds may be null too.
    auto spells =
        m_gameDataProvider
            ? std::make_shared<Player::ConfigurationDataProvider<Rewards::SpellsConfiguration>>(m_gameDataProvider)
            : nullptr;
    Cards::ReleasedCardIdsRepositoryFactory released(std::move(spells), m_birdIds);
    return std::make_shared<FilteredGameCardRepository>(std::make_shared<Cards::GameCardRepository>(std::move(cards)),
                                                        released.Create());
}

}  // namespace Brask::Tezra::GameCard::Repository

namespace Brask::Tezra::GameCard::Extensions {

// With level 5, a bird of level 5 is left out, a bird of level 6 is kept, and a spell of level 1
// is kept as well.
bool CardListExtensions::IsAboveLevelOrSpell(const Cards::Card& card, int32_t level) {
    return level < card.Level() || card.IsSpell();
}

// Null entries are skipped and the order is kept; the result shares its cards with the input.
std::vector<std::shared_ptr<Cards::Card>> CardListExtensions::GetAllCardsAboveLevel(
    const std::vector<std::shared_ptr<Cards::Card>>& cards, int32_t lvl) {
    std::vector<std::shared_ptr<Cards::Card>> kept;
    for (const auto& card : cards)
        if (card && IsAboveLevelOrSpell(*card, lvl)) kept.push_back(card);
    return kept;
}

}  // namespace Brask::Tezra::GameCard::Extensions
