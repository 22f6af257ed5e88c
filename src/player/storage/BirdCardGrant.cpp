/*
 * Edits the saved player document outside a running game, either adding bird cards or setting the
 * deck. Both operations follow one path: check the names against the default card configuration,
 * load the whole document, change it in memory and write it back. Anything that can be refused is
 * checked before the write, so a thrown argument error leaves the store as it was.
 */
#include "player/storage/BirdCardGrant.h"

#include <memory>

#include "player/document/PlayerData.h"
#include "player/sections/flock/cards/CardSpecification.h"
#include "player/sections/flock/config/CardsConfiguration.h"
#include "player/sections/game/deck/CardSpecificationCollection.h"
#include "player/storage/LocalClientStorageProvider.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Player::Storage {

namespace {

// The bird card template of that name, or null (spells are no bird cards).
const Cards::CardTemplate* BirdTemplateOf(const Flock::CardsConfiguration& cards, const std::string& bird) {
    // The result points into `cards` and is valid as long as that configuration lives.
    for (const auto& cardTemplate : cards.CardTemplates)
        if (cardTemplate.Identifier == bird && !cardTemplate.IsSpell) return &cardTemplate;
    return nullptr;
}

// Must run before the code that dereferences the template of a name, since an unknown bird or a
// spell yields null there.
void RequireBirdCards(const Flock::CardsConfiguration& cards, const std::vector<std::string>& birds) {
    for (const std::string& bird : birds)
        if (BirdTemplateOf(cards, bird) == nullptr)
            throw Runtime::ArgumentException("'" + bird + "' names no bird card.");
}

// A missing document and an empty one are treated alike: no new player is made up here.
PlayerData LoadDocument(LocalClientStorageProvider& store) {
    std::string text;
    if (!store.LoadSync(std::string(PlayerData::PRIVATE_DATA_KEY), text, true) || text.empty())
        throw Runtime::InvalidOperationException("The store holds no player document.");
    return PlayerData(PlayerData::ReadSections(text), false);
}

void SaveDocument(LocalClientStorageProvider& store, PlayerData& document) {
    if (!store.SaveSync(std::string(PlayerData::PRIVATE_DATA_KEY), document.GetCombinedPlayerDataJson(), true))
        throw Runtime::InvalidOperationException("The player document could not be written.");
}

}  // namespace

BirdCardGrant GiveBirdCards(LocalClientStorageProvider& store, const std::vector<std::string>& birds) {
    const Flock::CardsConfiguration cards;
    auto templateOf = [&cards](const std::string& bird) { return BirdTemplateOf(cards, bird); };
    RequireBirdCards(cards, birds);
    PlayerData document = LoadDocument(store);
    BirdCardGrant grant;
    for (const std::string& bird : birds) {
        // Bound by reference, so a collection created on the next line becomes part of the
        // document.
        auto& collection = templateOf(bird)->IsGuest ? document.GuestBirdCollection : document.CardSpecCollection;
        if (!collection) collection = std::make_shared<Cards::CardSpecificationCollection>();
        // Also covers a name given twice: the first pass adds the card, the second finds it, and
        // the bird is listed in Given once.
        if (collection->Find(bird)) continue;
        collection->Add(std::make_shared<Cards::CardSpecification>(bird, 1));
        grant.Given.push_back(bird);
    }
    // The document is written even if no bird was added.
    SaveDocument(store, document);
    return grant;
}

void SelectDeck(LocalClientStorageProvider& store, const std::vector<std::string>& birds) {
    const Flock::CardsConfiguration cards;
    RequireBirdCards(cards, birds);
    PlayerData document = LoadDocument(store);
    // Ownership of the whole list is checked before the deck is touched; a guest bird is looked up
    // in the guest collection alone.
    for (const std::string& bird : birds) {
        const auto& collection =
            BirdTemplateOf(cards, bird)->IsGuest ? document.GuestBirdCollection : document.CardSpecCollection;
        if (!collection || !collection->Find(bird))
            throw Runtime::ArgumentException("The player does not own '" + bird + "'.");
    }
    if (!document.DeckPersistentData) document.DeckPersistentData = std::make_shared<Flock::DeckPersistentData>();
    // Replaces the former deck whole and keeps the order given. An empty list leaves an empty
    // deck.
    document.DeckPersistentData->CardIds = birds;
    SaveDocument(store, document);
}

}  // namespace Brask::Tezra::Player::Storage
