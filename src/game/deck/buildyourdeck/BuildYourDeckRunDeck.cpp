/*
 * Builds the bird cards of a run from the player's selected deck and wires the repositories that
 * deck building reads. The factory functions look up their services in the service locator on each
 * call and hand them to small adapters that turn bird ids, owned cards and spells into plain id
 * lists. The deck repository factory combines those lists with a stored deck section and yields
 * the deck repositories. The run deck provider loads the selected deck through one of them, maps
 * its ids to cards and applies the level's limit.
 */
#include "game/deck/buildyourdeck/BuildYourDeckRunDeck.h"

#include <utility>

#include "bootstrap/commons/logging/IDebugLogger.h"
#include "bootstrap/commons/system/RandomAdapter.h"
#include "bootstrap/commons/system/RandomExtensions.h"
#include "bootstrap/commons/system/SystemRandom.h"
#include "commons/system/ServiceLocator.h"
#include "flock/cards/FlockCardServices.h"
#include "game/deck/repositories/GameCardRepositories.h"
#include "player/controller/ConfigurationDataProvider.h"
#include "player/controller/PersistentDataProviderUsingPlayerData.h"
#include "player/controller/PlayerController.h"
#include "player/controller/SocialManager.h"
#include "player/sections/rewards/config/SpellsConfiguration.h"
#include "runtime/text/Format.h"

namespace Brask::Tezra::BuildYourDeck {

namespace {
using GameServer::Common::Models::Costumes::BirdType;
using GameServer::Common::Models::Costumes::IBirdIdRepository;

// Without a type the ids of all released birds come back, with one just those of that type. A null
// repository gives an empty list, so the three bird adapters below work without a registered
// bird-id service.
std::vector<std::string> Ids(const std::shared_ptr<IBirdIdRepository>& ids, std::optional<BirdType> type) {
    if (!ids) return {};
    return type ? Cards::ReleasedBirdIds(*ids, *type) : Cards::AllReleasedBirdIds(*ids);
}

std::shared_ptr<Player::IGameDataProvider> GameData() { return ::ServiceLocator<Player::IGameDataProvider>::Service(); }
std::shared_ptr<IBirdIdRepository> BirdIds() { return ::ServiceLocator<IBirdIdRepository>::Service(); }

// The two lookups above hand a null service on to their caller; this one throws, so no repository
// is ever built over a missing player controller.
std::shared_ptr<Player::PlayerDataController> LocalPlayerData() {
    auto controller = ::ServiceLocator<Player::PlayerDataController>::Service();
    if (!controller) throw Runtime::InvalidOperationException("The player data controller is not available.");
    return controller;
}

// Every spell identifier of the master configuration, read at each call, so a deck entry can be
// typed a spell (and refused as one) rather than unknown.
class SpellCardIdsRepository final : public ICardIdsRepository {
public:
    // The game data is not checked here; the factory below creates this repository only when it
    // has some.
    explicit SpellCardIdsRepository(std::shared_ptr<Player::IGameDataProvider> gameData)
        : m_spells(std::move(gameData)) {}
    std::vector<std::string> GetCardIds() override {
        std::vector<std::string> ids;
        for (const auto& spell : m_spells.GetConfiguration().Spells) ids.push_back(spell.Identifier);
        return ids;
    }

private:
    Player::ConfigurationDataProvider<Rewards::SpellsConfiguration> m_spells;
};

}  // namespace

AllBirdCardIdsRepositoryAdapter::AllBirdCardIdsRepositoryAdapter(std::shared_ptr<IBirdIdRepository> ids)
    : m_ids(std::move(ids)) {}
std::vector<std::string> AllBirdCardIdsRepositoryAdapter::GetCardIds() { return Ids(m_ids, std::nullopt); }

CoreBirdCardIdsRepositoryAdapter::CoreBirdCardIdsRepositoryAdapter(std::shared_ptr<IBirdIdRepository> ids)
    : m_ids(std::move(ids)) {}
std::vector<std::string> CoreBirdCardIdsRepositoryAdapter::GetCardIds() { return Ids(m_ids, BirdType::Core); }

GuestBirdCardIdsRepositoryAdapter::GuestBirdCardIdsRepositoryAdapter(std::shared_ptr<IBirdIdRepository> ids)
    : m_ids(std::move(ids)) {}
std::vector<std::string> GuestBirdCardIdsRepositoryAdapter::GetCardIds() { return Ids(m_ids, BirdType::Guest); }

GameCardIdsRepositoryAdapter::GameCardIdsRepositoryAdapter(std::shared_ptr<Cards::IGameCardRepository> cards)
    : m_cards(std::move(cards)) {
    // Tests the member because the parameter has been moved from and is empty by now.
    if (!m_cards) throw Runtime::ArgumentNullException("cards");
}

std::vector<std::string> GameCardIdsRepositoryAdapter::GetCardIds() {
    std::vector<std::string> ids;
    // Asks for bird cards alone and queries the repository on each call instead of keeping a list.
    // The entries are dereferenced unchecked, so the repository must not hand out null cards.
    for (const auto& card : m_cards->GetCards(Cards::CardTypes::AllBirds))
        ids.push_back(card->CardTemplateIdentifier());
    return ids;
}

CardIdsRepositoryFactory::CardIdsRepositoryFactory(Cards::CardTypes cardTypes, std::shared_ptr<IBirdIdRepository> ids)
    : m_cardTypes(cardTypes), m_ids(std::move(ids)) {}

// The type is compared for equality, not as a set of flags: AllBirds matches neither line and
// gives null, although an adapter for all birds exists above. Callers must check the result.
std::shared_ptr<ICardIdsRepository> CardIdsRepositoryFactory::Create() const {
    if (m_cardTypes == Cards::CardTypes::CoreBirds) return std::make_shared<CoreBirdCardIdsRepositoryAdapter>(m_ids);
    if (m_cardTypes == Cards::CardTypes::GuestBirds) return std::make_shared<GuestBirdCardIdsRepositoryAdapter>(m_ids);
    return nullptr;
}

TezraUserDeckPersistentDataProvider::TezraUserDeckPersistentDataProvider(std::shared_ptr<Player::TEZRAUser> user)
    : m_user(std::move(user)) {
    if (!m_user) throw Runtime::ArgumentNullException("user");
}

// Reads the field on each call, so a deck section replaced on the record later is the one returned
// next. The shared pointer keeps the record alive as long as this provider.
std::shared_ptr<Flock::DeckPersistentData> TezraUserDeckPersistentDataProvider::Value() const {
    return m_user->DeckData;
}

BuildYourDeckRunDeckProvider::BuildYourDeckRunDeckProvider(
    std::shared_ptr<Cards::IGameCardRepository> gameCardRepository,
    std::shared_ptr<IDeckRepository> selectedDeckRepository, std::shared_ptr<DeckLimitProvider> deckLimitProvider,
    int32_t totalLevelNumber, std::shared_ptr<Commons::Logging::IDebugLogger> logger,
    std::shared_ptr<Commons::System::IRandom> random)
    : m_gameCardRepository(std::move(gameCardRepository)),
      m_selectedDeckRepository(std::move(selectedDeckRepository)),
      m_deckLimitProvider(std::move(deckLimitProvider)),
      m_totalLevelNumber(totalLevelNumber),
      m_logger(std::move(logger)),
      m_random(random ? std::move(random)
                      : std::make_shared<Commons::System::RandomAdapter>(
                            std::make_shared<Commons::System::SystemRandom>())) {
    // Only the two repositories are mandatory. A null limit provider means no limit, and a null
    // logger silences the message about a negative one.
    if (!m_gameCardRepository) throw Runtime::ArgumentNullException("gameCardRepository");
    if (!m_selectedDeckRepository) throw Runtime::ArgumentNullException("selectedDeckRepository");
}

// Loads the deck and the limit afresh on each call, and shuffles again when it has to cut, so two
// calls may return different birds. The optional always holds a list: an empty deck gives an empty
// list, not nullopt.
std::optional<std::vector<std::shared_ptr<Cards::Card>>> BuildYourDeckRunDeckProvider::Get() {
    std::vector<std::shared_ptr<Cards::Card>> cards;
    for (const Card& entry : m_selectedDeckRepository->Load().Cards)
        if (auto card = m_gameCardRepository->GetCard(entry.Id)) cards.push_back(std::move(card));
    if (!m_deckLimitProvider) return cards;
    const Saga::DeckLimitConfiguration limits = m_deckLimitProvider->GetConfiguration();
    // The limits are keyed by the level number as decimal text, so level 7 finds "7" but not "07".
    // A level without an entry is unlimited.
    const auto found = limits.LevelCards.find(std::to_string(m_totalLevelNumber));
    if (found == limits.LevelCards.end()) return cards;
    const int32_t limit = found->second;
    // Must come before the cast to size_t below, which would turn -1 into the largest size and
    // hide the bad value without a log entry.
    if (limit < 0) {
        if (m_logger)
            m_logger->LogError(
                Runtime::Format("Negative LevelCards limit {0} for level {1} ignored.", limit, m_totalLevelNumber));
        return cards;
    }
    // With 8 cards and a limit of 5, the list is shuffled and 5 remain. With 5 cards and a limit
    // of 5 nothing is cut and the deck's order stays. A limit of 0 empties any deck.
    if (static_cast<size_t>(limit) < cards.size()) {
        // Shuffling has to precede the resize, which drops the tail; otherwise the same last birds
        // would be left out each time.
        Commons::System::RandomExtensions::Shuffle(*m_random, cards);
        cards.resize(static_cast<size_t>(limit));
    }
    return cards;
}

// The local player's variant: owned cards and the stored deck section both come from the same
// player data controller, so the two views belong to one player.
std::shared_ptr<DeckRepositoryFactory> BuildYourDeckFactory::CreateDeckRepositoryFactory() {
    auto playerData = LocalPlayerData();
    auto ownedCards =
        std::make_shared<Cards::GameCardRepository>(std::make_shared<Cards::PlayerCardRepository>(playerData));
    return CreateDeckRepositoryFactory(
        ownedCards, std::make_shared<Player::PersistentDataProviderUsingPlayerData<Flock::DeckPersistentData>>(
                        std::static_pointer_cast<Player::IPlayerDataProvider>(playerData)));
}

std::shared_ptr<DeckRepositoryFactory> BuildYourDeckFactory::CreateDeckRepositoryFactory(
    std::shared_ptr<Cards::IGameCardRepository> ownedCardRepository,
    std::shared_ptr<DeckRepositoryFactory::DeckDataProvider> deckDataProvider) {
    auto gameData = GameData();
    // Without game data both the configuration and the spell ids are passed as null, and the
    // factory is still built.
    auto configuration =
        gameData ? std::make_shared<Player::ConfigurationDataProvider<Flock::BuildYourDeckConfiguration>>(gameData)
                 : nullptr;
    auto birdIds = BirdIds();
    return std::make_shared<DeckRepositoryFactory>(
        std::move(configuration), ::ServiceLocator<Commons::Logging::IDebugLogger>::Service(),
        std::move(deckDataProvider), std::make_shared<GameCardIdsRepositoryAdapter>(std::move(ownedCardRepository)),
        std::make_shared<AllBirdCardIdsRepositoryAdapter>(birdIds), birdIds,
        gameData ? std::make_shared<SpellCardIdsRepository>(gameData) : nullptr);
}

// Uses the local player's data twice, for the factory's sources and as the argument for the
// selected deck, and returns a repository that can also save.
std::shared_ptr<IDeckRepository> BuildYourDeckFactory::CreateSelectedDeckRepository() {
    return CreateDeckRepositoryFactory()->CreateSelectedDeckRepository(LocalPlayerData());
}

std::shared_ptr<IReadOnlyDeckRepository> BuildYourDeckFactory::CreateUnselectedDeckRepository() {
    return CreateDeckRepositoryFactory()->CreateUnselectedDeckRepository();
}

// Cards and deck section both come from the given user, not from the local player. The result is
// read-only, so this path offers no way to save into another player's deck.
std::shared_ptr<IReadOnlyDeckRepository> BuildYourDeckFactory::CreateSelectedDeckRepository(
    std::shared_ptr<Player::TEZRAUser> user) {
    GameCard::Repository::GameCardRepositoryFactory cards(GameData(), BirdIds());
    return CreateDeckRepositoryFactory(cards.Create(user), std::make_shared<TezraUserDeckPersistentDataProvider>(user))
        ->CreateReadOnlySelectedDeckRepository();
}

std::shared_ptr<Run::IRunDeckProvider> BuildYourDeckFactory::CreateRunDeckProvider(int32_t totalLevelNumber) {
    auto gameData = GameData();
    GameCard::Repository::GameCardRepositoryFactory cards(gameData, BirdIds());
    auto limits = gameData ? std::make_shared<Player::ConfigurationDataProvider<Saga::DeckLimitConfiguration>>(gameData)
                           : nullptr;
    // No generator is passed, so the provider makes its own. The limit provider is null without
    // game data, which leaves the deck uncut.
    return std::make_shared<BuildYourDeckRunDeckProvider>(
        cards.Create(LocalPlayerData()), CreateSelectedDeckRepository(), std::move(limits), totalLevelNumber,
        ::ServiceLocator<Commons::Logging::IDebugLogger>::Service());
}

}  // namespace Brask::Tezra::BuildYourDeck
