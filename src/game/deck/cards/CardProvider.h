#pragma once
// The one place where cards are made from their templates, and what the game asks of the card
// catalogue: which birds, guest birds and spells exist and which spells the player has unlocked.
// It keeps no cache: every call reads the catalogue and both configurations again, and every card
// it returns is a new object.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "player/document/SpellCollection.h"
#include "player/sections/flock/cards/CardCollection.h"
#include "player/sections/flock/cards/ICardTemplateRepository.h"
#include "player/sections/game/deck/CardSpecificationCollection.h"
#include "player/sections/game/deck/ICardProvider.h"
#include "player/sections/rewards/config/SpellsConfiguration.h"

namespace Brask::Tezra::Cards {

class CardProvider final : public ICardProvider {
public:
    using CardPtr = std::shared_ptr<Card>;
    // The identifiers of the spells the player has unlocked (the player's progress).
    using UnlockedSpellsSource = std::function<std::vector<std::string>()>;

    CardProvider(std::shared_ptr<ICardTemplateRepository> cardTemplateRepository,
                 std::shared_ptr<Commons::Configuration::IConfigurationDataProvider<Flock::CardsConfiguration>>
                     cardsConfigurationProvider,
                 std::shared_ptr<Commons::Configuration::IConfigurationDataProvider<Rewards::SpellsConfiguration>>
                     spellsConfigurationProvider,
                 UnlockedSpellsSource unlockedSpells);

    Flock::CardsConfiguration CardsConfiguration() const;
    const Rewards::SpellsConfiguration& SpellsConfiguration() const;

    // Null for an empty identifier or one without template.
    CardPtr CreateCard(const std::string& cardIdentifier, int32_t maxLevel, int32_t tokens) override;
    BirdLevelDescription GetBirdLevelDesc(int32_t level) override;

    // Catalogue order throughout.
    std::vector<std::string> GetAchievableBirdsIdentifiers() const;
    std::vector<std::string> GetAchievableGuestBirdsIdentifiers() const;
    // Every template with 0 tokens, spells included.
    std::vector<CardPtr> GetAllAchievableCards(int32_t maxLevel) const;
    std::vector<CardPtr> GetAllAchievableBirdCards(int32_t maxLevel, bool includeGuests) const;
    // Core and guest birds, each with the tokens of the first card of the collection with exactly
    // its identifier, else 0.
    std::vector<CardPtr> CloneAchievableBirdCardsFromCollection(int32_t maxLevel,
                                                                const std::vector<CardPtr>& cardCollection) const;
    std::vector<std::shared_ptr<const CardTemplate>> GetCardTemplates() const;

    // Specifications whose card cannot be made are left out.
    std::map<std::shared_ptr<CardSpecification>, CardPtr> CreateMappedCollection(
        const CardSpecificationCollection& ownedCards, int32_t maxLevel);
    // Spell name -> a card with 0 tokens; names whose card cannot be made are left out.
    std::map<std::string, CardPtr> CreateMappedCollection(const Player::IReadOnlySpellCollection& spellCollection,
                                                          int32_t maxLevel);
    std::shared_ptr<CardCollection> CreateCardCollection(const CardSpecificationCollection& ownedCards,
                                                         int32_t maxLevel);

    // Note the sense of the flag: true leaves the branded spells out (the spell selection before a
    // run asks so); false gives every configured spell.
    std::vector<Rewards::SpellConfiguration> GetAllSpells(bool includeBranded) const;
    // Configured spells the player unlocked (exact identifiers), in configuration order.
    std::vector<CardPtr> GetAllUnlockedSpellCards(int32_t maxLevel);
    // The first configured spell with exactly that identifier, or none.
    std::optional<Rewards::SpellConfiguration> GetSpellConfiguration(const std::string& identifier) const;
    std::optional<Rewards::SpellConfiguration> GetSpellConfiguration(const Card& card) const;

    // Adds a branded spell (never redrawable) to the catalogue and to the configured spells; an
    // identifier the catalogue has already changes nothing.
    void AddCustomSpellCard(const std::string& spellId, const std::string& visualTemplate,
                            const std::string& shootableTemplate, const std::string& nameKey,
                            const std::string& descKey);

private:
    CardPtr MakeCard(const std::shared_ptr<const CardTemplate>& cardTemplate, int32_t maxLevel, int32_t tokens) const;

    std::shared_ptr<ICardTemplateRepository> m_cardTemplateRepository;
    std::shared_ptr<Commons::Configuration::IConfigurationDataProvider<Flock::CardsConfiguration>>
        m_cardsConfigurationProvider;
    std::shared_ptr<Commons::Configuration::IConfigurationDataProvider<Rewards::SpellsConfiguration>>
        m_spellsConfigurationProvider;
    UnlockedSpellsSource m_unlockedSpells;
    // The last read of the spells section, with the branded spells added while the game runs; the
    // added ones are kept across reads.
    mutable Rewards::SpellsConfiguration m_spellsConfiguration;
    std::vector<Rewards::SpellConfiguration> m_addedSpells;
};

}  // namespace Brask::Tezra::Cards
