#pragma once
// The two sources of a player's cards (the local player's document and another player's public
// record), the game-card repository restricted to the released card ids, and small helpers over
// card lists and levels. Every answer is read from its source at the moment of the call.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "flock/cards/FlockCardServices.h"
#include "player/controller/IGameDataProvider.h"
#include "player/controller/PlayerDataController.h"
#include "player/controller/SocialManager.h"

namespace Brask::Tezra::Cards {

// The local player's cards, from the player data controller.
class PlayerCardRepository final : public IPlayerCardRepository {
public:
    using Interfaces = std::tuple<IPlayerCardRepository>;
    using Dependencies = std::tuple<std::shared_ptr<Player::PlayerDataController>>;
    // ArgumentNullException naming "playerDataController" for none.
    explicit PlayerCardRepository(std::shared_ptr<Player::PlayerDataController> playerDataController);
    std::vector<std::shared_ptr<Card>> GetCoreBirdCards() override;
    std::vector<std::shared_ptr<Card>> GetGuestBirdCards() override;
    std::vector<std::shared_ptr<Card>> GetSpellCards() override;

private:
    std::shared_ptr<Player::PlayerDataController> m_playerDataController;
};

// Another player's cards, from that player's public record; such a record has no spells.
class TezraUserPlayerCardRepository final : public IPlayerCardRepository {
public:
    explicit TezraUserPlayerCardRepository(std::shared_ptr<Player::TEZRAUser> user);
    std::vector<std::shared_ptr<Card>> GetCoreBirdCards() override;
    std::vector<std::shared_ptr<Card>> GetGuestBirdCards() override;
    std::vector<std::shared_ptr<Card>> GetSpellCards() override { return {}; }

private:
    std::shared_ptr<Player::TEZRAUser> m_user;
};

}  // namespace Brask::Tezra::Cards

namespace Brask::Tezra::GameCard::Repository {

// Only cards whose template identifier the id repository holds (read on every call) count.
class FilteredGameCardRepository final : public Cards::IGameCardRepository,
                                         public Player::IGameCardAvailabilityEvaluator {
public:
    FilteredGameCardRepository(std::shared_ptr<Cards::IGameCardRepository> gameCardRepository,
                               std::shared_ptr<Cards::IdRepository> filteredIdsRepository);
    std::vector<std::shared_ptr<Cards::Card>> GetCards(Cards::CardTypes cardTypes) override;
    std::shared_ptr<Cards::Card> GetCard(const std::string& identifier) override;
    bool HasCard(const std::string& identifier) override;
    bool IsIdFiltered(const std::string& identifier);

private:
    std::shared_ptr<Cards::IGameCardRepository> m_gameCardRepository;
    std::shared_ptr<Cards::IdRepository> m_filteredIdsRepository;
};

class IGameCardLevelRepository {
public:
    virtual ~IGameCardLevelRepository() = default;
    // The level of the player's card of the bird; 0 without one.
    virtual int32_t Get(const std::string& birdId) = 0;
};

class GameCardLevelRepositoryAdapter final : public IGameCardLevelRepository {
public:
    // ArgumentNullException naming "gameCardRepository" for none.
    explicit GameCardLevelRepositoryAdapter(std::shared_ptr<Cards::IGameCardRepository> gameCardRepository);
    int32_t Get(const std::string& birdId) override;

private:
    std::shared_ptr<Cards::IGameCardRepository> m_gameCardRepository;
};

// Builds a player's game-card repository, restricted to the released bird and spell ids.
class GameCardRepositoryFactory final {
public:
    GameCardRepositoryFactory(std::shared_ptr<Player::IGameDataProvider> gameDataProvider,
                              std::shared_ptr<GameServer::Common::Models::Costumes::IBirdIdRepository> birdIds);
    // The local player, through the service locator's player data controller; InvalidOperationException
    // without one.
    std::shared_ptr<Cards::IGameCardRepository> Create();
    std::shared_ptr<Cards::IGameCardRepository> Create(std::shared_ptr<Player::PlayerDataController> controller);
    std::shared_ptr<Cards::IGameCardRepository> Create(std::shared_ptr<Cards::IPlayerCardRepository> cards);
    std::shared_ptr<Cards::IGameCardRepository> Create(std::shared_ptr<Player::TEZRAUser> user);

private:
    std::shared_ptr<Player::IGameDataProvider> m_gameDataProvider;
    std::shared_ptr<GameServer::Common::Models::Costumes::IBirdIdRepository> m_birdIds;
};

}  // namespace Brask::Tezra::GameCard::Repository

namespace Brask::Tezra::GameCard::Extensions {

struct CardListExtensions {
    // level < the card's level, or the card is a spell.
    static bool IsAboveLevelOrSpell(const Cards::Card& card, int32_t level);
    static std::vector<std::shared_ptr<Cards::Card>> GetAllCardsAboveLevel(
        const std::vector<std::shared_ptr<Cards::Card>>& cards, int32_t lvl);
};

}  // namespace Brask::Tezra::GameCard::Extensions
