/*
 * Answers which cards a player owns, which card templates exist, and which of them are released.
 * Owned cards are gathered afresh from the player's repository on each call, while the template
 * catalogue is built once on first use and then kept. The filtered repository wraps a catalogue
 * and tests each identifier against a list of released ids, which it reads again for every test.
 * That list can come from ReleasedCardIdsRepositoryFactory, whose product joins bird ids and spell
 * ids at the moment it is read.
 */
#include "flock/cards/FlockCardServices.h"

#include <algorithm>
#include <utility>

#include "rewards/spells/Spells.h"
#include "runtime/Exception.h"
#include "runtime/text/Format.h"

namespace Brask::Tezra::Cards {

namespace {
using GameServer::Common::Models::Costumes::BirdType;
using GameServer::Common::Models::Costumes::IBirdIdRepository;

// True when the two values share at least one bit: a set of 5 holds a flag of 4 but not a flag of
// 2.
bool FlockCardServicesHas(CardTypes set, CardTypes flag) {
    return (static_cast<int32_t>(set) & static_cast<int32_t>(flag)) != 0;
}

// Takes exactly one flag. A combination such as CardTypes::All falls to the default and throws, so
// GetCards splits a set into single flags first.
std::vector<std::shared_ptr<Card>> CardsOf(IPlayerCardRepository& cards, CardTypes flag) {
    switch (flag) {
        case CardTypes::CoreBirds:
            return cards.GetCoreBirdCards();
        case CardTypes::GuestBirds:
            return cards.GetGuestBirdCards();
        case CardTypes::Spells:
            return cards.GetSpellCards();
        default:
            throw Runtime::ArgumentOutOfRangeException(
                "flag",
                Runtime::Format("There's no conversion from {0} to card collection.", static_cast<int32_t>(flag)));
    }
}

// Null cards are dropped here, which is what lets GetCard use each card without a check. The list
// is taken by value, so moving out of it does not touch the caller's data.
void Append(std::vector<std::shared_ptr<Card>>& into, std::vector<std::shared_ptr<Card>> cards) {
    for (auto& card : cards)
        if (card) into.push_back(std::move(card));
}

// The released ids held by a repository, as one list read now.
class ReleasedIds final : public IdRepository {
public:
    ReleasedIds(std::shared_ptr<ReleasedCardIdsRepositoryFactory::SpellsProvider> spells,
                std::shared_ptr<IBirdIdRepository> birdIds)
        : m_spells(std::move(spells)), m_birdIds(std::move(birdIds)) {}
    Commons::Repositories::Collections::CollectionSequence<std::string> Get() override {
        // Either source may be null and then adds nothing, so with both missing the result is an
        // empty list and the filter lets no template through.
        std::vector<std::string> ids = m_birdIds ? AllReleasedBirdIds(*m_birdIds) : std::vector<std::string>{};
        if (m_spells)
            for (std::string& spell : Spells::SpellIdRepository(m_spells).Get().ToList())
                ids.push_back(std::move(spell));
        return Commons::Repositories::Collections::CollectionSequence<std::string>(std::move(ids));
    }

private:
    std::shared_ptr<ReleasedCardIdsRepositoryFactory::SpellsProvider> m_spells;
    std::shared_ptr<IBirdIdRepository> m_birdIds;
};
}  // namespace

std::vector<std::string> ReleasedBirdIds(IBirdIdRepository& birdIds, BirdType type) {
    std::vector<std::string> ids;
    for (const auto& bird : birdIds.Get(type)) ids.push_back(bird.Id);
    return ids;
}

std::vector<std::string> AllReleasedBirdIds(IBirdIdRepository& birdIds) {
    std::vector<std::string> ids = ReleasedBirdIds(birdIds, BirdType::Core);
    // The returned temporary lives until the loop ends, so its strings can be moved out. Nothing
    // removes duplicates: an id found under both types appears twice.
    for (auto& id : ReleasedBirdIds(birdIds, BirdType::Guest)) ids.push_back(std::move(id));
    return ids;
}

GameCardRepository::GameCardRepository(std::shared_ptr<IPlayerCardRepository> playerCardRepository)
    : m_playerCardRepository(std::move(playerCardRepository)) {
    if (!m_playerCardRepository) throw Runtime::ArgumentNullException("playerCardRepository");
}

std::vector<std::shared_ptr<Card>> GameCardRepository::GetCards(CardTypes cardTypes) {
    std::vector<std::shared_ptr<Card>> cards;
    // The order comes from this list and not from the flag values, and GetCard depends on it: if
    // two types held the same identifier, a core bird would win over a guest bird or a spell.
    for (CardTypes flag : {CardTypes::CoreBirds, CardTypes::GuestBirds, CardTypes::Spells})
        if (FlockCardServicesHas(cardTypes, flag)) Append(cards, CardsOf(*m_playerCardRepository, flag));
    return cards;
}

// Each call, and so each HasCard, gathers the whole collection before searching it; a caller with
// many identifiers does better to call GetCards once.
std::shared_ptr<Card> GameCardRepository::GetCard(const std::string& identifier) {
    for (const auto& card : GetCards(CardTypes::All))
        if (card->CardTemplateIdentifier() == identifier) return card;
    return nullptr;
}

CardTemplateRepository::CardTemplateRepository(std::shared_ptr<CardsConfigurationProvider> cardsConfigurationProvider)
    : m_cardsConfigurationProvider(std::move(cardsConfigurationProvider)) {
    if (!m_cardsConfigurationProvider) throw Runtime::ArgumentNullException("cardsConfigurationProvider");
}

void CardTemplateRepository::Build() const {
    if (m_built) return;
    // The lookup is filled in locals and moved into the members only at the end. If a duplicate
    // throws halfway, m_built stays false and the members stay empty, so the next call tries again
    // from the start.
    std::vector<std::pair<std::string, std::shared_ptr<const CardTemplate>>> templates;
    std::unordered_map<std::string, size_t> indexById;
    for (const CardTemplate& cardTemplate : m_cardsConfigurationProvider->GetConfiguration().CardTemplates) {
        // The size before the append is the position the template is about to get: the first maps
        // to 0, the second to 1. This must run before the emplace_back below.
        if (!indexById.emplace(cardTemplate.Identifier, templates.size()).second)
            throw Runtime::ArgumentException("An item with the same key has already been added. Key: " +
                                             cardTemplate.Identifier);
        // Each template is copied into shared ownership, so pointers handed out stay valid
        // independently of the configuration object.
        templates.emplace_back(cardTemplate.Identifier, std::make_shared<const CardTemplate>(cardTemplate));
    }
    m_templates = std::move(templates);
    m_indexById = std::move(indexById);
    m_built = true;
}

std::vector<std::shared_ptr<const CardTemplate>> CardTemplateRepository::GetAll() const {
    Build();
    std::vector<std::shared_ptr<const CardTemplate>> templates;
    templates.reserve(m_templates.size());
    for (const auto& entry : m_templates) templates.push_back(entry.second);
    return templates;
}

std::shared_ptr<const CardTemplate> CardTemplateRepository::Get(const std::string& identifier) const {
    Build();
    const auto found = m_indexById.find(identifier);
    return found == m_indexById.end() ? nullptr : m_templates[found->second].second;
}

// An existing identifier keeps its template and the call returns false. Building first matters,
// because otherwise an insert could take an identifier that the configuration also holds.
bool CardTemplateRepository::Insert(const std::string& identifier, std::shared_ptr<const CardTemplate> cardTemplate) {
    Build();
    if (m_indexById.contains(identifier)) return false;
    // Entries are never removed or reordered, so a position stored here remains right for the
    // repository's lifetime.
    m_indexById.emplace(identifier, m_templates.size());
    m_templates.emplace_back(identifier, std::move(cardTemplate));
    return true;
}

FilteredCardTemplateRepository::FilteredCardTemplateRepository(std::shared_ptr<ICardTemplateRepository> repository,
                                                               std::shared_ptr<IdRepository> releasedIds)
    : m_repository(std::move(repository)), m_releasedIds(std::move(releasedIds)) {
    if (!m_repository) throw Runtime::ArgumentNullException("cardTemplateRepository");
    if (!m_releasedIds) throw Runtime::ArgumentNullException("filteredIds");
}

// A linear search over a list fetched for this call. GetAll calls it once per template, so 50
// templates mean 50 fetches, and a release that changes in between affects only the later ones.
bool FilteredCardTemplateRepository::IsReleased(const std::string& identifier) const {
    for (const std::string& id : m_releasedIds->Get().Enumerate())
        if (id == identifier) return true;
    return false;
}

std::vector<std::shared_ptr<const CardTemplate>> FilteredCardTemplateRepository::GetAll() const {
    std::vector<std::shared_ptr<const CardTemplate>> templates;
    for (auto& cardTemplate : m_repository->GetAll()) {
        // CardTemplateRepository::Insert stores what it is given, so a null entry is possible and
        // must be caught before its Identifier is read.
        if (!cardTemplate) throw Runtime::ArgumentNullException("cardTemplateRepository.GetAll()");
        if (IsReleased(cardTemplate->Identifier)) templates.push_back(std::move(cardTemplate));
    }
    return templates;
}

// An unreleased identifier and an unknown one both give null, so a caller can't tell them apart.
std::shared_ptr<const CardTemplate> FilteredCardTemplateRepository::Get(const std::string& identifier) const {
    return IsReleased(identifier) ? m_repository->Get(identifier) : nullptr;
}

// Release is not checked here: an unreleased template is accepted with true, yet Get and GetAll
// hide it until its identifier is released.
bool FilteredCardTemplateRepository::Insert(const std::string& identifier,
                                            std::shared_ptr<const CardTemplate> cardTemplate) {
    if (!cardTemplate) throw Runtime::ArgumentNullException("template");
    return m_repository->Insert(identifier, std::move(cardTemplate));
}

// Null sources are accepted on purpose, unlike in the repositories above, because ReleasedIds
// treats each as empty.
ReleasedCardIdsRepositoryFactory::ReleasedCardIdsRepositoryFactory(
    std::shared_ptr<SpellsProvider> spellsConfigurationProvider, std::shared_ptr<IBirdIdRepository> birdIds)
    : m_spellsConfigurationProvider(std::move(spellsConfigurationProvider)), m_birdIds(std::move(birdIds)) {}

// Nothing is read yet. The product shares both sources and outlives the factory if needed.
std::shared_ptr<IdRepository> ReleasedCardIdsRepositoryFactory::Create() const {
    return std::make_shared<ReleasedIds>(m_spellsConfigurationProvider, m_birdIds);
}

}  // namespace Brask::Tezra::Cards
