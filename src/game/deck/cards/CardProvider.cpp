/*
 * Makes cards by joining a catalogue template with a level limit, a token count and the card
 * configuration, and filters the catalogue for birds, guests and spells. Lookups by identifier go
 * through CreateCard and may give null, while methods that walk the catalogue hand its templates
 * directly to MakeCard. Spell queries go through SpellsConfiguration, which rebuilds one shared
 * member from the configured spells plus those added at run time. AddCustomSpellCard feeds both
 * sides, so an added spell has a template to make a card from and an entry to be found by.
 */
#include "game/deck/cards/CardProvider.h"

#include <algorithm>
#include <utility>

#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"

namespace Brask::Tezra::Cards {

namespace {

bool IsCoreBird(const CardTemplate& cardTemplate) { return !cardTemplate.IsSpell && !cardTemplate.IsGuest; }

}  // namespace

// The repository and both configuration providers are dereferenced without a check and must not be
// null; the unlocked spells source may be empty.
CardProvider::CardProvider(
    std::shared_ptr<ICardTemplateRepository> cardTemplateRepository,
    std::shared_ptr<Commons::Configuration::IConfigurationDataProvider<Flock::CardsConfiguration>>
        cardsConfigurationProvider,
    std::shared_ptr<Commons::Configuration::IConfigurationDataProvider<Rewards::SpellsConfiguration>>
        spellsConfigurationProvider,
    UnlockedSpellsSource unlockedSpells)
    : m_cardTemplateRepository(std::move(cardTemplateRepository)),
      m_cardsConfigurationProvider(std::move(cardsConfigurationProvider)),
      m_spellsConfigurationProvider(std::move(spellsConfigurationProvider)),
      m_unlockedSpells(std::move(unlockedSpells)) {}

Flock::CardsConfiguration CardProvider::CardsConfiguration() const {
    return m_cardsConfigurationProvider->GetConfiguration();
}

// The reference is to a member that the next call overwrites, even though the method is const.
// Copy whatever must outlive another spell query.
const Rewards::SpellsConfiguration& CardProvider::SpellsConfiguration() const {
    // Assigning the fresh configuration drops the spells appended last time, so they don't pile
    // up: 5 configured and 2 added spells give 7 on each call, not 9 on the second.
    m_spellsConfiguration = m_spellsConfigurationProvider->GetConfiguration();
    m_spellsConfiguration.Spells.insert(m_spellsConfiguration.Spells.end(), m_addedSpells.begin(), m_addedSpells.end());
    return m_spellsConfiguration;
}

// Each card gets its own copy of the configuration as read now, so making 20 cards reads it 20
// times.
CardProvider::CardPtr CardProvider::MakeCard(const std::shared_ptr<const CardTemplate>& cardTemplate, int32_t maxLevel,
                                             int32_t tokens) const {
    // The card announces its token and level changes on the application's bus.
    return std::make_shared<Card>(cardTemplate, maxLevel, tokens,
                                  std::make_shared<const Flock::CardsConfiguration>(CardsConfiguration()),
                                  ::ServiceLocator<GameStates::IEventManager>::Service());
}

CardProvider::CardPtr CardProvider::CreateCard(const std::string& cardIdentifier, int32_t maxLevel, int32_t tokens) {
    if (cardIdentifier.empty()) return nullptr;
    auto cardTemplate = m_cardTemplateRepository->Get(cardIdentifier);
    if (!cardTemplate) return nullptr;
    return MakeCard(cardTemplate, maxLevel, tokens);
}

// The result must be a value, because the configuration it is read from is a temporary that ends
// with this statement. The level is passed on without a range check.
BirdLevelDescription CardProvider::GetBirdLevelDesc(int32_t level) {
    return CardsConfiguration().GetBirdLevelDesc(level);
}

std::vector<std::string> CardProvider::GetAchievableBirdsIdentifiers() const {
    std::vector<std::string> identifiers;
    for (const auto& cardTemplate : m_cardTemplateRepository->GetAll()) {
        if (IsCoreBird(*cardTemplate)) identifiers.push_back(cardTemplate->Identifier);
    }
    return identifiers;
}

std::vector<std::string> CardProvider::GetAchievableGuestBirdsIdentifiers() const {
    std::vector<std::string> identifiers;
    for (const auto& cardTemplate : m_cardTemplateRepository->GetAll()) {
        // A template flagged as both guest and spell counts as a spell, so it is in neither bird
        // list.
        if (cardTemplate->IsGuest && !cardTemplate->IsSpell) identifiers.push_back(cardTemplate->Identifier);
    }
    return identifiers;
}

std::vector<CardProvider::CardPtr> CardProvider::GetAllAchievableCards(int32_t maxLevel) const {
    std::vector<CardPtr> cards;
    for (const auto& cardTemplate : m_cardTemplateRepository->GetAll())
        cards.push_back(MakeCard(cardTemplate, maxLevel, 0));
    return cards;
}

std::vector<CardProvider::CardPtr> CardProvider::GetAllAchievableBirdCards(int32_t maxLevel, bool includeGuests) const {
    std::vector<CardPtr> cards;
    for (const auto& cardTemplate : m_cardTemplateRepository->GetAll()) {
        if (cardTemplate->IsSpell || (cardTemplate->IsGuest && !includeGuests)) continue;
        cards.push_back(MakeCard(cardTemplate, maxLevel, 0));
    }
    return cards;
}

// The catalogue decides which cards come back: a collection card without a bird template is
// dropped, and an unowned bird still appears. Only the tokens are carried over; the level limit is
// the argument's.
std::vector<CardProvider::CardPtr> CardProvider::CloneAchievableBirdCardsFromCollection(
    int32_t maxLevel, const std::vector<CardPtr>& cardCollection) const {
    std::vector<CardPtr> cards;
    for (const auto& cardTemplate : m_cardTemplateRepository->GetAll()) {
        if (cardTemplate->IsSpell) continue;
        auto owned = std::find_if(cardCollection.begin(), cardCollection.end(), [&](const CardPtr& card) {
            // Null entries in the collection are skipped.
            return card && card->CardTemplateIdentifier() == cardTemplate->Identifier;
        });
        cards.push_back(MakeCard(cardTemplate, maxLevel, owned == cardCollection.end() ? 0 : (*owned)->Tokens()));
    }
    return cards;
}

std::vector<std::shared_ptr<const CardTemplate>> CardProvider::GetCardTemplates() const {
    return m_cardTemplateRepository->GetAll();
}

// Keys compare by pointer, so iteration does not follow the collection's order, and two records
// naming the same card each keep their own entry.
std::map<std::shared_ptr<CardSpecification>, CardProvider::CardPtr> CardProvider::CreateMappedCollection(
    const CardSpecificationCollection& ownedCards, int32_t maxLevel) {
    std::map<std::shared_ptr<CardSpecification>, CardPtr> mapped;
    for (const auto& cardRecord : ownedCards.CardSpecifications()) {
        if (!cardRecord) continue;
        if (auto card = CreateCard(cardRecord->CardTemplateName(), maxLevel, cardRecord->Tokens))
            mapped.emplace(cardRecord, std::move(card));
    }
    return mapped;
}

std::map<std::string, CardProvider::CardPtr> CardProvider::CreateMappedCollection(
    const Player::IReadOnlySpellCollection& spellCollection, int32_t maxLevel) {
    std::map<std::string, CardPtr> mapped;
    for (const auto& entry : spellCollection.Spells()) {
        // A repeated name keeps its first card, since emplace does not replace an entry.
        if (auto card = CreateCard(entry.Name, maxLevel, 0)) mapped.emplace(entry.Name, std::move(card));
    }
    return mapped;
}

// Unlike the mapped version, this passes the cards on in record order.
std::shared_ptr<CardCollection> CardProvider::CreateCardCollection(const CardSpecificationCollection& ownedCards,
                                                                   int32_t maxLevel) {
    std::vector<CardPtr> cards;
    for (const auto& cardRecord : ownedCards.CardSpecifications()) {
        if (!cardRecord) continue;
        if (auto card = CreateCard(cardRecord->CardTemplateName(), maxLevel, cardRecord->Tokens))
            cards.push_back(std::move(card));
    }
    return std::make_shared<CardCollection>(std::move(cards));
}

std::vector<Rewards::SpellConfiguration> CardProvider::GetAllSpells(bool includeBranded) const {
    std::vector<Rewards::SpellConfiguration> spells;
    for (const auto& spell : SpellsConfiguration().Spells) {
        if (includeBranded && spell.IsBranded) continue;
        spells.push_back(spell);
    }
    return spells;
}

// With S1, S2, S3 configured and S3, S1, S9 unlocked, the result is S1, S3: configuration order
// decides, and an unlocked name that isn't configured yields nothing.
std::vector<CardProvider::CardPtr> CardProvider::GetAllUnlockedSpellCards(int32_t maxLevel) {
    // Without a source nothing counts as unlocked, and the result is empty.
    const std::vector<std::string> unlocked = m_unlockedSpells ? m_unlockedSpells() : std::vector<std::string>{};
    const std::vector<Rewards::SpellConfiguration> spells = SpellsConfiguration().Spells;
    std::vector<CardPtr> cards;
    for (const auto& spell : spells) {
        if (std::find(unlocked.begin(), unlocked.end(), spell.Identifier) == unlocked.end()) continue;
        if (auto card = CreateCard(spell.Identifier, maxLevel, 0)) cards.push_back(std::move(card));
    }
    return cards;
}

// Added spells come after the configured ones, so a configured entry wins over an added one with
// the same identifier. The result is a copy and survives the next refresh of the shared member.
std::optional<Rewards::SpellConfiguration> CardProvider::GetSpellConfiguration(const std::string& identifier) const {
    for (const auto& spell : SpellsConfiguration().Spells) {
        if (spell.Identifier == identifier) return spell;
    }
    return std::nullopt;
}

std::optional<Rewards::SpellConfiguration> CardProvider::GetSpellConfiguration(const Card& card) const {
    return GetSpellConfiguration(card.CardTemplateIdentifier());
}

void CardProvider::AddCustomSpellCard(const std::string& spellId, const std::string& visualTemplate,
                                      const std::string& shootableTemplate, const std::string& nameKey,
                                      const std::string& descKey) {
    auto cardTemplate = std::make_shared<CardTemplate>();
    cardTemplate->Identifier = spellId;
    cardTemplate->VisualTemplatePath = visualTemplate;
    cardTemplate->ShootableTemplatePath = shootableTemplate;
    cardTemplate->NameKey = nameKey;
    cardTemplate->DescriptionKey = descKey;
    cardTemplate->IsSpell = true;
    // The insert doubles as the duplicate check and must come before the spell entry is stored;
    // otherwise a repeated call would list the spell twice.
    if (!m_cardTemplateRepository->Insert(spellId, cardTemplate)) return;
    Rewards::SpellConfiguration spell;
    spell.Identifier = spellId;
    spell.IsBranded = true;
    // Kept apart from the configuration read, which would otherwise overwrite it on the next spell
    // query.
    m_addedSpells.push_back(std::move(spell));
}

}  // namespace Brask::Tezra::Cards
