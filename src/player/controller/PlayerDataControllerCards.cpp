// The card, spell and guest-bird collections and the bird keys of the player
// data controller.

#include <algorithm>

#include "bootstrap/commons/logging/IDebugLogger.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "player/config/PlayerDataConfiguration.h"
#include "player/controller/IGameDataProvider.h"
#include "player/controller/PlayerDataController.h"
#include "player/ports/season_pass/QuestActions.h"
#include "player/sections/game/deck/ICardProvider.h"
#include "runtime/tasks/FireAndForget.h"
#include "runtime/tasks/Task.h"
#include "runtime/text/Format.h"

namespace Brask::Tezra::Player {

using GameServer::Common::Models::Costumes::BirdType;

// Makes a card with no tokens, using the stored maximum level. The result is null for an empty
// identifier, without a provider, or when the provider makes no card, so callers have to test it.
PlayerDataController::CardPtr PlayerDataController::CreateCard(const std::string& identifier) const {
    if (identifier.empty()) return nullptr;
    auto provider = m_gameDataProvider->CardProvider();
    return provider ? provider->CreateCard(identifier, GetMaxCardLevel(), 0) : nullptr;
}

// Keeps the order of the records. A record for which the provider makes no card is left out of the
// map but stays in the document: three records with one unknown template give two pairs.
PlayerDataController::CardMap PlayerDataController::CreateMappedCollection(
    const Cards::CardSpecificationCollection& collection) const {
    CardMap map;
    auto provider = m_gameDataProvider->CardProvider();
    // Without a provider the result is an empty map, not an absent one, so later reads find no
    // cards instead of throwing.
    if (!provider) return map;
    for (const auto& cardRecord : collection.CardSpecifications()) {
        if (auto card = provider->CreateCard(cardRecord->CardTemplateName(), GetMaxCardLevel(), cardRecord->Tokens)) {
            // The pair shares the record object with the document. IncrementTokensOnCard relies on
            // this when it writes level and tokens back through the map.
            map.emplace_back(cardRecord, std::move(card));
        }
    }
    return map;
}

void PlayerDataController::RebuildMaps() {
    m_mappedCardCollection = CreateMappedCollection(*m_playerData->CardSpecCollection);
    m_cachedCardCollection.reset();
    m_mappedGuestBirdCollection = CreateMappedCollection(*m_playerData->GuestBirdCollection);
    m_cachedGuestBirdCollection.reset();
    std::vector<std::pair<std::string, CardPtr>> spells;
    auto provider = m_gameDataProvider->CardProvider();
    for (const auto& entry : m_playerData->NewSpellCollection->Spells()) {
        if (!provider) break;
        // The stored spells may repeat a name. The first occurrence creates the card and later
        // ones are skipped, so entries A, B, A give two map entries.
        auto known = std::any_of(spells.begin(), spells.end(), [&](const auto& s) { return s.first == entry.Name; });
        if (known) continue;
        if (auto card = provider->CreateCard(entry.Name, GetMaxCardLevel(), 0))
            spells.emplace_back(entry.Name, std::move(card));
    }
    m_mappedSpellCollection = std::move(spells);
    m_cachedSpellCollection.reset();
}

std::vector<PlayerDataController::CardPtr> PlayerDataController::GetCoreBirdsCollection() {
    // Returns before filling the cache. Caching an empty list here would hide the cards once the
    // map has been built.
    if (!m_mappedCardCollection) return {};
    if (!m_cachedCardCollection) {
        std::vector<CardPtr> cards;
        for (const auto& entry : *m_mappedCardCollection) cards.push_back(entry.second);
        m_cachedCardCollection = std::move(cards);
    }
    // Returned by value, so a caller can loop over the list even if a card event drops the cache
    // or replaces the map meanwhile.
    return *m_cachedCardCollection;
}

std::vector<PlayerDataController::CardPtr> PlayerDataController::GetGuestBirdCollection() {
    if (!m_cachedGuestBirdCollection) {
        std::vector<CardPtr> cards;
        // Throws std::bad_optional_access if the map has not been built, unlike the core version
        // above.
        for (const auto& entry : m_mappedGuestBirdCollection.value()) cards.push_back(entry.second);
        m_cachedGuestBirdCollection = std::move(cards);
    }
    return *m_cachedGuestBirdCollection;
}

std::vector<PlayerDataController::CardPtr> PlayerDataController::GetSpellCardsCollection() const {
    std::vector<CardPtr> cards;
    for (const auto& entry : m_mappedSpellCollection.value()) cards.push_back(entry.second);
    return cards;
}

const std::vector<std::pair<PlayerDataController::CardPtr, int32_t>>& PlayerDataController::GetSpellCards() {
    if (!m_cachedSpellCollection) {
        std::vector<std::pair<CardPtr, int32_t>> cards;
        for (const auto& entry : m_mappedSpellCollection.value()) {
            // The count is copied at this moment, which is why adding or removing a spell resets
            // the cache. Spells whose count has dropped to zero are still listed.
            cards.emplace_back(entry.second, m_playerData->NewSpellCollection->GetNumberOfSpells(entry.first));
        }
        m_cachedSpellCollection = std::move(cards);
    }
    return *m_cachedSpellCollection;
}

// The order matters if an identifier occurs twice: a guest bird wins over a core bird, and either
// wins over a spell. All three maps must exist, except that a match among the birds returns before
// the spell map is read.
PlayerDataController::CardPtr PlayerDataController::GetCard(const std::string& cardId) {
    for (const auto& card : GetGuestBirdCollection()) {
        if (card->CardTemplate().Identifier == cardId) return card;
    }
    for (const auto& card : GetCoreBirdsCollection()) {
        if (card->CardTemplate().Identifier == cardId) return card;
    }
    for (const auto& entry : m_mappedSpellCollection.value()) {
        if (entry.first == cardId) return entry.second;
    }
    return nullptr;
}

void PlayerDataController::SetNewMaxCardLevelAndUpdateCards(int32_t newMaxCardLevel) {
    m_playerData->PlayerProgress->TotalCardLevelsCountDuringLastSession = newMaxCardLevel;
    // Adding zero tokens serves only to run the level calculation again. The new maximum is stored
    // first, so cards created from here on already receive it.
    for (const auto& card : GetCoreBirdsCollection()) card->AddTokensAndRecalculateLevel(0);
}

void PlayerDataController::RefreshMappedGuestBirdCollection() {
    m_mappedGuestBirdCollection = CreateMappedCollection(*m_playerData->GuestBirdCollection);
    m_cachedGuestBirdCollection.reset();
}

// Changes the document first, then the map, then the cache, and sends the event last, so a handler
// already finds the bird in the collection.
void PlayerDataController::AddCardToCollection(const CardPtr& card, BirdUnlockSource source) {
    if (card->CardTemplate().IsSpell) {
        if (m_debugLogger) m_debugLogger->LogWarning("A spell cannot be added to the card collection.", {});
        return;
    }
    auto cardRecord = std::make_shared<Cards::CardSpecification>(card->CardTemplate().Identifier, card->Level());
    // When the collection refuses the record, nothing else happens: no second map entry and no
    // repeated unlock event.
    if (!m_playerData->CardSpecCollection->Add(cardRecord)) return;
    m_mappedCardCollection.value().emplace_back(cardRecord, card);
    m_cachedCardCollection.reset();
    SendEvent(CardUnlockedEventArgs{card, false, source});
}

void PlayerDataController::GiveCardReward(const CardPtr& card, BirdUnlockSource source) {
    if (card->CardTemplate().IsSpell) {
        if (m_debugLogger) m_debugLogger->LogWarning("A spell cannot be given as a card reward.", {});
        return;
    }
    AddCardToCollection(card, source);
}

void PlayerDataController::UnlockBird(const std::string& birdIdentifier, BirdUnlockSource source) {
    // A null card skips the reward but not the save below, so each call writes the document
    // exactly once.
    if (auto card = CreateCard(birdIdentifier)) GiveCardReward(card, source);
    SaveToLocalStorage();
}

// Raises the stored count by one and adds a map entry only for a new name. Going from two copies
// to three changes the count but leaves the single entry alone.
void PlayerDataController::AddSpellToCollection(const CardPtr& card) {
    const auto& identifier = card->CardTemplate().Identifier;
    m_playerData->NewSpellCollection->AddSpell(identifier, 1);
    m_cachedSpellCollection.reset();
    auto& spells = m_mappedSpellCollection.value();
    if (std::none_of(spells.begin(), spells.end(), [&](const auto& entry) { return entry.first == identifier; })) {
        spells.emplace_back(identifier, card);
    }
}

// The map entry stays even when the last copy goes, so the spell still appears with a count of
// zero. If nothing could be removed, the cached counts are still right and are kept.
void PlayerDataController::RemoveSpellFromCollection(const CardPtr& card) {
    if (m_playerData->NewSpellCollection->TryRemoveSpell(card->CardTemplate().Identifier, 1))
        m_cachedSpellCollection.reset();
}

void PlayerDataController::RemoveSpellsFromCollection(const std::vector<CardPtr>& spells) {
    for (const auto& spell : spells) RemoveSpellFromCollection(spell);
}

// Each card adds a copy, but the unlock event is sent only the first time a spell is seen. Two
// cards of the same new spell raise its count by 2 and send one event.
void PlayerDataController::GiveSpellCard(const std::vector<CardPtr>& cards) {
    auto& unlocked = m_playerData->PlayerProgress->UnlockedSpells;
    for (const auto& card : cards) {
        AddSpellToCollection(card);
        const auto& identifier = card->CardTemplate().Identifier;
        if (std::find(unlocked.begin(), unlocked.end(), identifier) == unlocked.end()) {
            // Recorded before the event goes out, so a handler that reads the progress already
            // sees the spell as unlocked.
            unlocked.push_back(identifier);
            SendEvent(CardUnlockedEventArgs{card, true, BirdUnlockSource::SagaMap});
        }
    }
}

// Searches the core birds and turns to the guest birds only if none matches. An unknown identifier
// is logged and changes nothing.
void PlayerDataController::IncrementTokensOnCard(const std::string& identifier, int32_t amount, RewardSource source,
                                                 RewardType type, const std::optional<RepickDetails>& repickInfo,
                                                 const std::optional<std::map<std::string, std::string>>& metadata) {
    auto matches = [&](const auto& entry) { return entry.second->CardTemplate().Identifier == identifier; };
    const std::pair<SpecPtr, CardPtr>* found = nullptr;
    auto& core = m_mappedCardCollection.value();
    if (auto it = std::find_if(core.begin(), core.end(), matches); it != core.end()) {
        // Points into the vector itself, so it is valid only until the map changes; the pair is
        // copied before the card is touched.
        found = &*it;
    } else {
        auto& guests = m_mappedGuestBirdCollection.value();
        if (auto guest = std::find_if(guests.begin(), guests.end(), matches); guest != guests.end()) found = &*guest;
    }
    if (found == nullptr) {
        if (m_debugLogger) m_debugLogger->LogWarning("Cannot find card with identifier " + identifier, {});
        return;
    }
    // The card's events may remap the collections, which frees the entry: hold the pair itself.
    const SpecPtr spec = found->first;
    const CardPtr card = found->second;
    card->AddTokensAndRecalculateLevelAnalytics(source, amount, type, repickInfo, metadata);
    if (!spec) return;
    // The record is what gets stored and what later cards are created from, so the card's result
    // has to be copied back. Without this step the next remap would bring back the old token
    // count.
    spec->Level = card->Level();
    spec->Tokens = card->Tokens();
}

void PlayerDataController::ConsumeFeathers(int32_t amount, const std::string& birdIdentifier, RewardSource source,
                                           RewardType type, const std::optional<RepickDetails>& repickInfo,
                                           const std::optional<std::map<std::string, std::string>>& metadata) {
    IncrementTokensOnCard(birdIdentifier, amount, source, type, repickInfo, metadata);
    // Runs even if no card matched. The save comes before the quest report, so the stored document
    // already holds the new tokens when the processor starts.
    SaveToLocalStorage();
    if (auto quests = ::ServiceLocator<SeasonPass::IQuestActionProcessor>::Service()) {
        // The task is not awaited, so this method can return before the quest has been processed.
        Runtime::Forget(
            quests->ProcessAsync("CollectFeathers", std::to_string(amount), amount, Runtime::CancellationToken()));
    }
}

void PlayerDataController::GiveBirdKeys(int32_t amount, InventoryChangeType type) {
    // Zero returns early, so listeners receive no inventory change without an actual change.
    if (amount == 0) return;
    m_playerData->BirdUnlockData->BirdKeys += amount;
    SendInventoryChange(amount, type, InventoryChangeCurrencyType::BirdKeys);
}

// The identifier is handled once per call, whatever the amount: 3 keys for one bird add 3 to the
// counter but a single entry to the list.
void PlayerDataController::GiveExtraBirdKeys(int32_t amount, InventoryChangeType type, const std::string& identifier) {
    if (amount == 0) return;
    auto& data = *m_playerData->BirdUnlockData;
    data.ExtraBirdKeys += amount;
    if (!identifier.empty()) {
        auto& birds = data.PrioritizedExtraBirds;
        if (amount > 0) {
            birds.push_back(identifier);
        } else if (auto it = std::find(birds.begin(), birds.end(), identifier); it != birds.end()) {
            // Takes out one entry only. A bird entered by two earlier calls stays in the list
            // once.
            birds.erase(it);
        }
    }
    // Comes after the keys and the bird list have changed and before the event, so the neighbour
    // and then the listeners work with the new state. It is given the number of stored guest
    // birds, not the number of keys.
    if (m_neighbours.GuestBirdUnlockDataController) {
        m_neighbours.GuestBirdUnlockDataController->UpdateLevelUnlocks(
            static_cast<int32_t>(m_playerData->GuestBirdCollection->CardSpecifications().size()));
    }
    SendInventoryChange(amount, type, InventoryChangeCurrencyType::BirdKeys, identifier);
}

// Walks the birds of a type in their listed order. With A, B and C listed and A already held, B is
// added and C is left for a later call; if all are held, nothing happens.
void PlayerDataController::AddBirdCardsToCollection(const Levels::LevelPickup& item,
                                                    const Cards::CardSpecificationCollection& current, BirdType type) {
    if (!m_neighbours.BirdIds) return;
    for (const auto& bird : m_neighbours.BirdIds->Get(type)) {
        if (current.Find(bird.Id)) continue;
        auto card = CreateCard(bird.Id);
        // An identifier without a usable card does not end the search; the next bird gets its
        // turn.
        if (!card || card->CardTemplate().IsSpell) continue;
        if (m_debugLogger)
            m_debugLogger->Log(Runtime::Format("Unlocked {0} since {1} was already unlocked", bird.Id, item.Value));
        AddCardToCollection(card, BirdUnlockSource::SagaMap);
        return;
    }
}

// ---------------------------------------------------------------- debug operations

void PlayerDataController::CheatGiveAllCards() {
    m_playerData->CardSpecCollection = PlayerDataConfiguration::GetAllCardsConfiguration()->CardSpecifications;
    // The map still refers to the records of the replaced collection, so it has to be rebuilt and
    // its cache dropped before the save tells listeners about the change.
    m_mappedCardCollection = CreateMappedCollection(*m_playerData->CardSpecCollection);
    m_cachedCardCollection.reset();
    SaveToLocalStorage();
}

void PlayerDataController::CheatSetMappedCardCollection(const CardMap& cards) {
    CardMap core;
    std::vector<std::pair<std::string, CardPtr>> spells;
    for (const auto& entry : cards) {
        // Spells go to their own map, keyed by identifier, because the core map is expected to
        // hold birds only.
        if (entry.second->CardTemplate().IsSpell) {
            spells.emplace_back(entry.second->CardTemplate().Identifier, entry.second);
        } else {
            core.push_back(entry);
        }
    }
    m_mappedCardCollection = std::move(core);
    m_mappedSpellCollection = std::move(spells);
    m_cachedCardCollection.reset();
    m_cachedSpellCollection.reset();
}

namespace {

// Find yields one record at a time, so the loop repeats until none is left. A bird stored twice
// takes two rounds.
void RemoveEveryNamed(Cards::CardSpecificationCollection& collection, const std::string& birdId) {
    while (auto found = collection.Find(birdId)) collection.Remove(found);
}

// False means the bird was already there or the collection refused it. Callers use the answer to
// decide whether a remap is needed.
bool AddSpecWhenMissing(Cards::CardSpecificationCollection& collection, const std::string& birdId) {
    if (collection.Find(birdId)) return false;
    return collection.Add(std::make_shared<Cards::CardSpecification>(birdId, 0));
}

}  // namespace

void PlayerDataController::CheatRemoveCoreBirdCard(const std::string& birdId) {
    RemoveEveryNamed(*m_playerData->CardSpecCollection, birdId);
    // The remap creates new card objects for the remaining birds too, so pointers fetched earlier
    // no longer match those in the map.
    m_mappedCardCollection = CreateMappedCollection(*m_playerData->CardSpecCollection);
    m_cachedCardCollection.reset();
}

void PlayerDataController::CheatRemoveGuestBirdCard(const std::string& birdId) {
    RemoveEveryNamed(*m_playerData->GuestBirdCollection, birdId);
    RefreshMappedGuestBirdCollection();
}

bool PlayerDataController::CheatAddCoreBirdSpec(const std::string& birdId) {
    return AddSpecWhenMissing(*m_playerData->CardSpecCollection, birdId);
}

bool PlayerDataController::CheatAddGuestBirdSpec(const std::string& birdId) {
    return AddSpecWhenMissing(*m_playerData->GuestBirdCollection, birdId);
}

void PlayerDataController::CheatAddCoreBirdCard(const std::string& birdId) {
    // Without a new record the map is still right, and rebuilding it would only replace card
    // objects that others may hold.
    if (!CheatAddCoreBirdSpec(birdId)) return;
    m_mappedCardCollection = CreateMappedCollection(*m_playerData->CardSpecCollection);
    m_cachedCardCollection.reset();
}

void PlayerDataController::CheatAddGuestBirdCard(const std::string& birdId) {
    if (CheatAddGuestBirdSpec(birdId)) RefreshMappedGuestBirdCollection();
}

void PlayerDataController::CheatUpdateCardCollection() {
    m_mappedCardCollection = CreateMappedCollection(*m_playerData->CardSpecCollection);
    m_mappedGuestBirdCollection = CreateMappedCollection(*m_playerData->GuestBirdCollection);
    m_cachedCardCollection.reset();
}

// The strict comparison keeps the earlier card on equal tokens: with 7, 3 and 3 the second card is
// chosen. An absent map and an empty one both lead to the fallback identifier.
std::string PlayerDataController::GetBirdIdentifierOfLowestBirdInDeck() {
    const CardPtr* lowest = nullptr;
    if (m_mappedCardCollection) {
        for (const auto& entry : *m_mappedCardCollection) {
            if (lowest == nullptr || entry.second->Tokens() < (*lowest)->Tokens()) lowest = &entry.second;
        }
    }
    return lowest ? (*lowest)->CardTemplate().Identifier : std::string("DarEzid");
}

}  // namespace Brask::Tezra::Player
