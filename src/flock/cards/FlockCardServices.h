#pragma once
// The flock's card services: the game-card repository over one player's cards, the card template
// catalogue with its released view, and the released card ids.
//
// Main thread only.

#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "commons/persistence/ICollectionRepository.h"
#include "player/controller/PlayerController.h"
#include "player/sections/flock/cards/GameCardRepository.h"
#include "player/sections/flock/cards/ICardTemplateRepository.h"
#include "player/sections/flock/cards/PlayerCardRepository.h"
#include "player/sections/flock/config/CardsConfiguration.h"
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

// The template catalogue of the cards configuration. The first call of any operation builds the
// lookup from the configuration's templates and keeps it for the repository's lifetime (later
// configuration changes are not seen); two templates of one identifier make that call fail with
// ArgumentException. Catalogue order, inserted templates last.
class CardTemplateRepository final : public ICardTemplateRepository {
public:
    using CardsConfigurationProvider = Commons::Configuration::IConfigurationDataProvider<Flock::CardsConfiguration>;

    explicit CardTemplateRepository(std::shared_ptr<CardsConfigurationProvider> cardsConfigurationProvider);
    std::vector<std::shared_ptr<const CardTemplate>> GetAll() const override;
    std::shared_ptr<const CardTemplate> Get(const std::string& identifier) const override;
    bool Insert(const std::string& identifier, std::shared_ptr<const CardTemplate> cardTemplate) override;

private:
    void Build() const;

    std::shared_ptr<CardsConfigurationProvider> m_cardsConfigurationProvider;
    mutable bool m_built = false;
    mutable std::vector<std::pair<std::string, std::shared_ptr<const CardTemplate>>> m_templates;
    mutable std::unordered_map<std::string, size_t> m_indexById;
};

// Serves only templates whose identifier the released ids hold at the moment of the call; inserts
// go to the inner catalogue. ArgumentNullException naming "filteredIds" for no released ids, and
// "cardTemplateRepository.GetAll()" or "template" for a null answer of the inner catalogue.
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

// The released bird ids of a type, in the repository's order; all birds: core, then guest.
std::vector<std::string> ReleasedBirdIds(GameServer::Common::Models::Costumes::IBirdIdRepository& birdIds,
                                         GameServer::Common::Models::Costumes::BirdType type);
std::vector<std::string> AllReleasedBirdIds(GameServer::Common::Models::Costumes::IBirdIdRepository& birdIds);

}  // namespace Brask::Tezra::Cards
