/*
 * Serves a player's cards by kind, holds the card templates in memory and decides which of them
 * may be seen. The filtered catalogue wraps another catalogue and asks a released-id source on
 * every read; that source in turn rereads the bird ids and the spell configuration, so nothing is
 * cached here. The default templates can seed the inner catalogue, whose order then carries
 * through the filter. Lookups are linear scans that answer null for an unknown id.
 */
#include "game/deck/ports/flock/FlockCardServices.h"

#include <algorithm>
#include <utility>

#include "runtime/Exception.h"

namespace Brask::Tezra::Cards {

namespace {
using GameServer::Common::Models::Costumes::BirdType;
using GameServer::Common::Models::Costumes::IBirdIdRepository;

// One shared bit is enough, so `flag` should be a single kind: a combined flag would match on a
// partial overlap.
bool Has(CardTypes set, CardTypes flag) { return (static_cast<int32_t>(set) & static_cast<int32_t>(flag)) != 0; }

// Drops null cards, which is what lets GetCard dereference every entry unchecked.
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
        // A null repository, like a null spells provider below, contributes no ids instead of
        // failing. With both null the list is empty, and a filter over it hides every template.
        std::vector<std::string> ids = m_birdIds ? AllReleasedBirdIds(*m_birdIds) : std::vector<std::string>{};
        if (m_spells)
            for (const auto& spell : m_spells->GetConfiguration().Spells) ids.push_back(spell.Identifier);
        return Commons::Repositories::Collections::CollectionSequence<std::string>(std::move(ids));
    }

private:
    std::shared_ptr<ReleasedCardIdsRepositoryFactory::SpellsProvider> m_spells;
    std::shared_ptr<IBirdIdRepository> m_birdIds;
};
}  // namespace

// Builds fresh templates on each call; kind decides the prefixes and suffixes, and text keys use
// the name while paths use the id.
std::vector<std::shared_ptr<const CardTemplate>> DefaultCardTemplates() {
    enum class Kind { Core, Guest, Spell };
    struct Entry {
        const char* id;
        const char* name;
        Kind kind;
    };
    // Row order becomes catalogue order. Ids must be unique, since CardTemplateRepository keeps
    // only the first template of an id.
    static constexpr Entry kEntries[] = {
        {"DarEzid", "Korrin", Kind::Core},         {"ZoruDevu", "Trivo", Kind::Core},
        {"VudariZizu", "Zipp", Kind::Core},        {"DazizOvev", "Wrenna", Kind::Core},
        {"PurpleBird", "Quilla", Kind::Core},      {"RadirEvar", "Dunmor", Kind::Core},
        {"BrumbleBird", "Brumble", Kind::Core},    {"PinkBird", "Pinka", Kind::Guest},
        {"GreenBird", "Porrik", Kind::Guest},      {"OrangeBird", "Pellow", Kind::Guest},
        {"MagicDuck", "MagicDuck", Kind::Spell},   {"Blizzard", "Blizzard", Kind::Spell},
        {"Chili", "Chili", Kind::Spell},           {"PigInflater", "PigInflater", Kind::Spell},
        {"AquilorCaller", "Aquilor", Kind::Spell}, {"SnortleyBird", "Snortley", Kind::Guest},
        {"LyssaBird", "Lyssa", Kind::Guest},
    };
    std::vector<std::shared_ptr<const CardTemplate>> templates;
    for (const Entry& entry : kEntries) {
        auto cardTemplate = std::make_shared<CardTemplate>();
        // A std::string rather than the raw pointer, so that the path lines below can concatenate
        // it with literals.
        const std::string id = entry.id;
        const std::string prefix = entry.kind == Kind::Spell ? "Spell-" : "Bird-";
        cardTemplate->Identifier = id;
        // PurpleBird gets "Bird-Quilla-Name", "PurpleBird_Default" and "Birds/PurpleBird";
        // Blizzard gets "Spell-Blizzard-Name", "Blizzard_Visual" and "Spells/Blizzard".
        cardTemplate->NameKey = prefix + entry.name + "-Name";
        cardTemplate->DescriptionKey = prefix + entry.name + "-Description";
        cardTemplate->VisualTemplatePath = id + (entry.kind == Kind::Spell ? "_Visual" : "_Default");
        cardTemplate->ShootableTemplatePath = (entry.kind == Kind::Spell ? "Spells/" : "Birds/") + id;
        cardTemplate->IsSpell = entry.kind == Kind::Spell;
        cardTemplate->IsGuest = entry.kind == Kind::Guest;
        cardTemplate->IsRedrawable = true;
        templates.push_back(std::move(cardTemplate));
    }
    return templates;
}

std::vector<std::string> ReleasedBirdIds(IBirdIdRepository& birdIds, BirdType type) {
    std::vector<std::string> ids;
    for (const auto& bird : birdIds.Get(type)) ids.push_back(bird.Id);
    return ids;
}

std::vector<std::string> AllReleasedBirdIds(IBirdIdRepository& birdIds) {
    std::vector<std::string> ids = ReleasedBirdIds(birdIds, BirdType::Core);
    for (auto& id : ReleasedBirdIds(birdIds, BirdType::Guest)) ids.push_back(std::move(id));
    return ids;
}

GameCardRepository::GameCardRepository(std::shared_ptr<IPlayerCardRepository> playerCardRepository)
    : m_playerCardRepository(std::move(playerCardRepository)) {
    // Tests the member because the parameter has already been moved from and is null here.
    if (!m_playerCardRepository) throw Runtime::ArgumentNullException("playerCardRepository");
}

// The order comes from these checks, not from the mask, and a kind that was not asked for is not
// fetched.
std::vector<std::shared_ptr<Card>> GameCardRepository::GetCards(CardTypes cardTypes) {
    std::vector<std::shared_ptr<Card>> cards;
    if (Has(cardTypes, CardTypes::CoreBirds)) Append(cards, m_playerCardRepository->GetCoreBirdCards());
    if (Has(cardTypes, CardTypes::GuestBirds)) Append(cards, m_playerCardRepository->GetGuestBirdCards());
    if (Has(cardTypes, CardTypes::Spells)) Append(cards, m_playerCardRepository->GetSpellCards());
    return cards;
}

// Gathers all kinds anew per call and compares exactly, case included. If two kinds shared an id,
// the core bird would win over the guest, and the guest over the spell.
std::shared_ptr<Card> GameCardRepository::GetCard(const std::string& identifier) {
    for (const auto& card : GetCards(CardTypes::All))
        if (card->CardTemplateIdentifier() == identifier) return card;
    return nullptr;
}

// Goes through Insert, so the first template of a repeated id stays and later ones are dropped
// silently.
CardTemplateRepository::CardTemplateRepository(std::vector<std::shared_ptr<const CardTemplate>> templates) {
    for (auto& cardTemplate : templates)
        if (cardTemplate) Insert(std::string(cardTemplate->Identifier), cardTemplate);
}

// No null check is needed: Insert is the only writer of the list and refuses null.
std::shared_ptr<const CardTemplate> CardTemplateRepository::Get(const std::string& identifier) const {
    for (const auto& cardTemplate : m_templates)
        if (cardTemplate->Identifier == identifier) return cardTemplate;
    return nullptr;
}

// The repeat check uses `identifier`, but Get compares the template's own Identifier. Pass the
// same value for both, or the list can hold repeats.
bool CardTemplateRepository::Insert(const std::string& identifier, std::shared_ptr<const CardTemplate> cardTemplate) {
    if (!cardTemplate || Get(identifier)) return false;
    m_templates.push_back(std::move(cardTemplate));
    return true;
}

FilteredCardTemplateRepository::FilteredCardTemplateRepository(std::shared_ptr<ICardTemplateRepository> repository,
                                                               std::shared_ptr<IdRepository> releasedIds)
    : m_repository(std::move(repository)), m_releasedIds(std::move(releasedIds)) {
    if (!m_repository) throw Runtime::ArgumentNullException("repository");
    if (!m_releasedIds) throw Runtime::ArgumentNullException("releasedIds");
}

// Rereads the released ids per call, so GetAll over the 17 default templates builds that list 17
// times.
bool FilteredCardTemplateRepository::IsReleased(const std::string& identifier) const {
    for (const std::string& id : m_releasedIds->Get().Enumerate())
        if (id == identifier) return true;
    return false;
}

std::vector<std::shared_ptr<const CardTemplate>> FilteredCardTemplateRepository::GetAll() const {
    std::vector<std::shared_ptr<const CardTemplate>> templates;
    // Moving is fine here: GetAll returns its own vector, so the inner catalogue keeps its
    // pointers.
    for (auto& cardTemplate : m_repository->GetAll())
        if (IsReleased(cardTemplate->Identifier)) templates.push_back(std::move(cardTemplate));
    return templates;
}

std::shared_ptr<const CardTemplate> FilteredCardTemplateRepository::Get(const std::string& identifier) const {
    // An unreleased id reads as null even when the inner catalogue holds it.
    return IsReleased(identifier) ? m_repository->Get(identifier) : nullptr;
}

bool FilteredCardTemplateRepository::Insert(const std::string& identifier,
                                            std::shared_ptr<const CardTemplate> cardTemplate) {
    // No release check: inserting an unreleased template can answer true while Get still answers
    // null, and a second insert of that id answers false.
    return m_repository->Insert(identifier, std::move(cardTemplate));
}

ReleasedCardIdsRepositoryFactory::ReleasedCardIdsRepositoryFactory(
    std::shared_ptr<SpellsProvider> spellsConfigurationProvider, std::shared_ptr<IBirdIdRepository> birdIds)
    : m_spellsConfigurationProvider(std::move(spellsConfigurationProvider)), m_birdIds(std::move(birdIds)) {}

std::shared_ptr<IdRepository> ReleasedCardIdsRepositoryFactory::Create() const {
    // The new source shares ownership of both inputs, so it stays usable after the factory is
    // gone.
    return std::make_shared<ReleasedIds>(m_spellsConfigurationProvider, m_birdIds);
}

}  // namespace Brask::Tezra::Cards
