#pragma once
// What the run deck's repositories use of the flock, which builds on the game module: the
// game-card repository over one player's cards, the card template catalogue with its released
// view, and the released card ids. Declared and served here, in the owners' namespaces, until the
// flock subsystem takes them over.
//
// Main thread only.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "commons/persistence/ICollectionRepository.h"
#include "player/controller/PlayerController.h"
#include "player/sections/flock/cards/GameCardRepository.h"
#include "player/sections/flock/cards/ICardTemplateRepository.h"
#include "player/sections/flock/cards/PlayerCardRepository.h"
#include "player/sections/rewards/config/SpellsConfiguration.h"
#include "server/model/costumes/BirdId.h"

namespace Brask::Tezra::Cards {

using IdRepository = Commons::Repositories::Collections::IReadOnlyCollectionRepository<std::string>;

// The cards of one player card repository: core birds, then guest birds, then spells.
class GameCardRepository final : public IGameCardRepository, public Player::IGameCardAvailabilityEvaluator {
public:
    // ArgumentNullException naming "playerCardRepository" for none.
    explicit GameCardRepository(std::shared_ptr<IPlayerCardRepository> playerCardRepository);
    std::vector<std::shared_ptr<Card>> GetCards(CardTypes cardTypes) override;
    // The first owned card of exactly that template identifier, or null.
    std::shared_ptr<Card> GetCard(const std::string& identifier) override;
    bool HasCard(const std::string& cardIdentifier) override { return GetCard(cardIdentifier) != nullptr; }

private:
    std::shared_ptr<IPlayerCardRepository> m_playerCardRepository;
};

// The template catalogue in memory, in insertion order.
class CardTemplateRepository final : public ICardTemplateRepository {
public:
    CardTemplateRepository() = default;
    explicit CardTemplateRepository(std::vector<std::shared_ptr<const CardTemplate>> templates);
    std::vector<std::shared_ptr<const CardTemplate>> GetAll() const override { return m_templates; }
    std::shared_ptr<const CardTemplate> Get(const std::string& identifier) const override;
    bool Insert(const std::string& identifier, std::shared_ptr<const CardTemplate> cardTemplate) override;

private:
    std::vector<std::shared_ptr<const CardTemplate>> m_templates;
};

// Serves only templates whose identifier the released ids hold at the moment of the call; inserts
// go to the inner catalogue.
class FilteredCardTemplateRepository final : public ICardTemplateRepository {
public:
    FilteredCardTemplateRepository(std::shared_ptr<ICardTemplateRepository> repository,
                                   std::shared_ptr<IdRepository> releasedIds);
    std::vector<std::shared_ptr<const CardTemplate>> GetAll() const override;
    std::shared_ptr<const CardTemplate> Get(const std::string& identifier) const override;
    bool Insert(const std::string& identifier, std::shared_ptr<const CardTemplate> cardTemplate) override;

private:
    bool IsReleased(const std::string& identifier) const;
    std::shared_ptr<ICardTemplateRepository> m_repository;
    std::shared_ptr<IdRepository> m_releasedIds;
};

// The released bird ids (core, then guest, in the bird-id repository's order) followed by the
// configured spells' ids, read anew on every Get.
class ReleasedCardIdsRepositoryFactory final {
public:
    using SpellsProvider = Commons::Configuration::IConfigurationDataProvider<Rewards::SpellsConfiguration>;
    ReleasedCardIdsRepositoryFactory(std::shared_ptr<SpellsProvider> spellsConfigurationProvider,
                                     std::shared_ptr<GameServer::Common::Models::Costumes::IBirdIdRepository> birdIds);
    std::shared_ptr<IdRepository> Create() const;

private:
    std::shared_ptr<SpellsProvider> m_spellsConfigurationProvider;
    std::shared_ptr<GameServer::Common::Models::Costumes::IBirdIdRepository> m_birdIds;
};

// The built-in card templates of the master configuration's card list, in list order: seven core
// birds, three guests, the five spells, two more guests. Core birds and spells are redrawable,
// guests are guests and redrawable; none breaks the rules. A bird launches the shipped template
// "Birds/<id>", a spell "Spells/<id>".
std::vector<std::shared_ptr<const CardTemplate>> DefaultCardTemplates();

// The released bird ids of a type, in the repository's order; all birds: core, then guest.
std::vector<std::string> ReleasedBirdIds(GameServer::Common::Models::Costumes::IBirdIdRepository& birdIds,
                                         GameServer::Common::Models::Costumes::BirdType type);
std::vector<std::string> AllReleasedBirdIds(GameServer::Common::Models::Costumes::IBirdIdRepository& birdIds);

}  // namespace Brask::Tezra::Cards
