#pragma once
// Deck building's view of a run: the run deck built from the player's selected deck, limited per
// level by DeckLimitConfiguration, and the composition functions every deck-building piece uses to
// reach the selected deck, the owned birds and the birds that exist. The factories read the service
// locator at call time and keep nothing between calls.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bootstrap/commons/system/IRandom.h"
#include "bootstrap/ports/run/RunServices.h"
#include "flock/deck/DeckRepositories.h"
#include "player/sections/flock/cards/GameCardRepository.h"
#include "player/sections/saga/config/DeckLimitConfiguration.h"

namespace Brask::Tezra::Player {
class TEZRAUser;
}

namespace Brask::Tezra::BuildYourDeck {

// Every released bird id: core, then guest, in the bird-id repository's order.
class AllBirdCardIdsRepositoryAdapter final : public ICardIdsRepository {
public:
    explicit AllBirdCardIdsRepositoryAdapter(
        std::shared_ptr<GameServer::Common::Models::Costumes::IBirdIdRepository> ids);
    std::vector<std::string> GetCardIds() override;

private:
    std::shared_ptr<GameServer::Common::Models::Costumes::IBirdIdRepository> m_ids;
};

class CoreBirdCardIdsRepositoryAdapter final : public ICardIdsRepository {
public:
    explicit CoreBirdCardIdsRepositoryAdapter(
        std::shared_ptr<GameServer::Common::Models::Costumes::IBirdIdRepository> ids);
    std::vector<std::string> GetCardIds() override;

private:
    std::shared_ptr<GameServer::Common::Models::Costumes::IBirdIdRepository> m_ids;
};

class GuestBirdCardIdsRepositoryAdapter final : public ICardIdsRepository {
public:
    explicit GuestBirdCardIdsRepositoryAdapter(
        std::shared_ptr<GameServer::Common::Models::Costumes::IBirdIdRepository> ids);
    std::vector<std::string> GetCardIds() override;

private:
    std::shared_ptr<GameServer::Common::Models::Costumes::IBirdIdRepository> m_ids;
};

// The template identifiers of the bird cards of a game-card repository (core, then guest).
class GameCardIdsRepositoryAdapter final : public ICardIdsRepository {
public:
    explicit GameCardIdsRepositoryAdapter(std::shared_ptr<Cards::IGameCardRepository> cards);
    std::vector<std::string> GetCardIds() override;

private:
    std::shared_ptr<Cards::IGameCardRepository> m_cards;
};

// Core and guest adapters only; any other type gives none.
class CardIdsRepositoryFactory final {
public:
    CardIdsRepositoryFactory(Cards::CardTypes cardTypes,
                             std::shared_ptr<GameServer::Common::Models::Costumes::IBirdIdRepository> ids);
    std::shared_ptr<ICardIdsRepository> Create() const;

private:
    Cards::CardTypes m_cardTypes;
    std::shared_ptr<GameServer::Common::Models::Costumes::IBirdIdRepository> m_ids;
};

// The deck section of another player's public record.
class TezraUserDeckPersistentDataProvider final : public DeckRepositoryFactory::DeckDataProvider {
public:
    explicit TezraUserDeckPersistentDataProvider(std::shared_ptr<Player::TEZRAUser> user);
    std::shared_ptr<Flock::DeckPersistentData> Value() const override;

private:
    std::shared_ptr<Player::TEZRAUser> m_user;
};

// The run's bird cards: the selected deck mapped to the player's cards, in the canonical bird order;
// when the level's limit N is below the count, the list is shuffled and cut to N. The generator is
// deliberately not the run seed, so the same run started twice may keep different birds.
class BuildYourDeckRunDeckProvider final : public Run::IRunDeckProvider {
public:
    using DeckLimitProvider = Commons::Configuration::IConfigurationDataProvider<Saga::DeckLimitConfiguration>;
    // Without a generator, one of its own seeded from the clock.
    BuildYourDeckRunDeckProvider(std::shared_ptr<Cards::IGameCardRepository> gameCardRepository,
                                 std::shared_ptr<IDeckRepository> selectedDeckRepository,
                                 std::shared_ptr<DeckLimitProvider> deckLimitProvider, int32_t totalLevelNumber,
                                 std::shared_ptr<Commons::Logging::IDebugLogger> logger,
                                 std::shared_ptr<Commons::System::IRandom> random = nullptr);
    // Ids without a card are left out; a negative limit is logged and means no limit.
    std::optional<std::vector<std::shared_ptr<Cards::Card>>> Get() override;

private:
    std::shared_ptr<Cards::IGameCardRepository> m_gameCardRepository;
    std::shared_ptr<IDeckRepository> m_selectedDeckRepository;
    std::shared_ptr<DeckLimitProvider> m_deckLimitProvider;
    int32_t m_totalLevelNumber;
    std::shared_ptr<Commons::Logging::IDebugLogger> m_logger;
    std::shared_ptr<Commons::System::IRandom> m_random;
};

class BuildYourDeckFactory final {
public:
    static std::shared_ptr<DeckRepositoryFactory> CreateDeckRepositoryFactory();
    static std::shared_ptr<DeckRepositoryFactory> CreateDeckRepositoryFactory(
        std::shared_ptr<Cards::IGameCardRepository> ownedCardRepository,
        std::shared_ptr<DeckRepositoryFactory::DeckDataProvider> deckDataProvider);
    static std::shared_ptr<IDeckRepository> CreateSelectedDeckRepository();
    static std::shared_ptr<IReadOnlyDeckRepository> CreateUnselectedDeckRepository();
    static std::shared_ptr<IReadOnlyDeckRepository> CreateSelectedDeckRepository(
        std::shared_ptr<Player::TEZRAUser> user);
    static std::shared_ptr<Run::IRunDeckProvider> CreateRunDeckProvider(int32_t totalLevelNumber);
    // As a deck-repository source: the local selected deck.
    std::shared_ptr<IDeckRepository> Get() const { return CreateSelectedDeckRepository(); }
};

}  // namespace Brask::Tezra::BuildYourDeck
