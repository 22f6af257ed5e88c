/*
 * Keeps the player's guest birds, the selected one, and the keys earned at certain saga levels.
 * The collection decides which birds are unlocked, and the controller builds selection states and
 * tutorials on top of it. The unlock data controller records claimed levels and balances them
 * against birds and keys when it is built, so the collection must be in its final state by then.
 * Adding a bird may spend a key through the service locator and then announces the unlock. The
 * patcher removes birds without a legacy unlock from the stored collection and hands one from an
 * old event to the controller.
 */
#include "saga/catalogue/GuestBirds.h"

#include <algorithm>
#include <utility>

#include "backend/partners/ports/MilestoneEvents.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "game/orchestration/runs/BirdTutorialHelpers.h"
#include "game/orchestration/runs/StartEventRunInfo.h"
#include "player/controller/PlayerController.h"
#include "player/document/PlayerData.h"
#include "player/document/PlayerProgress.h"
#include "player/sections/flock/cards/Card.h"
#include "player/sections/game/deck/ICardProvider.h"
#include "player/sections/game/deck/PrioritizedGuestBirds.h"
#include "runtime/Exception.h"
#include "server/model/costumes/BirdId.h"
#include "server/model/events/Event.h"
#include "server/model/events/EventConfigurations.h"
#include "ui/ports/flock/BirdLists.h"
#include "ui/ports/flock/CardNames.h"

namespace Brask::Tezra::Saga {

namespace {

bool GuestBirdsContains(const std::vector<int32_t>& values, int32_t value) {
    return std::find(values.begin(), values.end(), value) != values.end();
}

bool GuestBirdsContains(const std::vector<std::string>& values, const std::string& value) {
    return std::find(values.begin(), values.end(), value) != values.end();
}

// Replaces the first placeholder, whose three characters are the 3 below; a pattern without one
// comes back unchanged. For the id "abc", "hasSeen{0}Tutorial" becomes "hasSeenabcTutorial".
std::string Formatted(const char* pattern, const std::string& birdId) {
    std::string text(pattern);
    const auto at = text.find("{0}");
    if (at != std::string::npos) text.replace(at, 3, birdId);
    return text;
}

// These texts are the keys of the flags. Changing one makes the code look up a different flag, so
// what was set under the old key no longer counts.
constexpr const char* kHasSeenGuestBirdIntro = "hasSeenGuestBirdIntro";
constexpr const char* kHasSeenUnlockingSequence = "hasSeen{0}UnlockingSequence";
constexpr const char* kHasSeenTutorial = "hasSeen{0}Tutorial";

}  // namespace

// --- helper

std::string GuestBirdHelper::GetSelectedGuestBird(const Player::GuestBirdData* data) {
    // Missing data and an empty identifier both read as EmptyCard, so callers compare against one
    // value for no selection.
    if (!data || data->SelectedGuestBirdIdentifier.empty()) return Flock::CardNames::EmptyCard;
    return data->SelectedGuestBirdIdentifier;
}

std::shared_ptr<Cards::Card> GuestBirdHelper::GetSelectedGuestBirdCard(
    const std::vector<std::shared_ptr<Cards::Card>>& cards, const Player::GuestBirdData* data,
    const Flock::GuestBirdConfiguration& configuration) {
    // The kill switch hides the selected card without clearing the stored selection, which applies
    // again once the switch is off.
    if (configuration.FeatureKill || !data) return nullptr;
    const std::string& selected = data->SelectedGuestBirdIdentifier;
    if (selected.empty() || selected == Flock::CardNames::EmptyCard) return nullptr;
    // Null entries are skipped and the first card with the selected identifier wins. A selection
    // with no matching card gives null, like no selection at all.
    for (const auto& card : cards)
        if (card && card->CardTemplateIdentifier() == selected) return card;
    return nullptr;
}

// --- collection

GuestBirdCollectionController::GuestBirdCollectionController(Services services) : m_services(std::move(services)) {
    // The collection is the one required service. The others are checked where they are used and
    // are replaced by the service locator, by defaults or by doing nothing.
    if (!m_services.Collection) throw Runtime::ArgumentNullException("collection");
}

std::shared_ptr<Cards::CardSpecificationCollection> GuestBirdCollectionController::Collection() const {
    return m_services.Collection->Value();
}

bool GuestBirdCollectionController::IsValidId(const std::string& birdId) const {
    return Flock::GuestBirds::IsValidId(birdId);
}

// Being in the collection is what unlocks a bird, but an invalid id or the kill switch overrides
// it. A stored bird can therefore count as locked, which is why the count methods and
// RemoveStoredEntries read the collection directly.
bool GuestBirdCollectionController::IsUnlocked(const std::string& birdId) {
    if (!IsValidId(birdId)) return false;
    if (m_services.Configuration && m_services.Configuration->GetConfiguration().FeatureKill) return false;
    auto collection = Collection();
    return collection && collection->Find(birdId) != nullptr;
}

void GuestBirdCollectionController::AddGuestBirdToCollection(const std::string& birdId, BirdUnlockSource source) {
    Add(birdId, source, false);
}

void GuestBirdCollectionController::AddGuestBirdToCollectionAndConsumeKey(const std::string& birdId,
                                                                          BirdUnlockSource source) {
    Add(birdId, source, true);
}

// Both public variants end here and differ in the key alone. The order is: store the bird, build
// its card, spend the key, send the event.
void GuestBirdCollectionController::Add(const std::string& birdId, BirdUnlockSource source, bool consumeKey) {
    auto collection = Collection();
    if (!collection) throw Runtime::InvalidOperationException("The player document holds no guest bird collection.");
    // A bird already owned returns before any key is spent or event sent, so a repeated call costs
    // the player nothing.
    if (collection->Find(birdId)) return;
    // The bird is stored before the rest, so code run by the later steps already finds it in the
    // collection.
    collection->Add(std::make_shared<Cards::CardSpecification>(birdId, 1));

    // The card is built for the event alone. Without a card provider the bird is still added and
    // the event carries a null card.
    auto cards = m_services.Cards ? m_services.Cards : ::ServiceLocator<Cards::ICardProvider>::Service();
    std::shared_ptr<Cards::Card> card;
    if (cards) {
        auto progress = m_services.Progress ? m_services.Progress->Value() : nullptr;
        // With no progress, the starting value of a default PlayerProgress is used, so the
        // fallback follows that type's own default.
        const int32_t maxLevel = progress ? progress->TotalCardLevelsCountDuringLastSession
                                          : Player::PlayerProgress{}.TotalCardLevelsCountDuringLastSession;
        card = cards->CreateCard(birdId, maxLevel, 0);
    }
    if (consumeKey) {
        // Missing unlock data is logged and does not undo the addition: the bird stays and the
        // event still goes out.
        if (auto unlocks = ::ServiceLocator<IGuestBirdUnlockDataController>::Service())
            unlocks->ConsumeGuestBirdKey(source);
        else Engine::Debug::LogError("No guest bird unlock data to spend the key of " + birdId + " from");
    }
    auto events = m_services.Events ? m_services.Events : ::ServiceLocator<GameStates::IEventManager>::Service();
    if (events) events->Send(Player::Ports::Game::GuestBirdUnlockedEventArgs{card, source});
}

void GuestBirdCollectionController::RemoveLegacyGuestBirdsFromCollection(const std::string& birdId) {
    // IsUnlocked also answers false for an invalid id or under the kill switch, so this throws
    // then even if the bird is stored. RemoveStoredEntries is the way to remove an entry
    // regardless.
    if (!IsUnlocked(birdId))
        throw Runtime::InvalidOperationException(
            "Can't remove a guest bird that does not exist. Did you check IsUnlocked?");
    RemoveStoredEntries(birdId);
}

void GuestBirdCollectionController::RemoveStoredEntries(const std::string& birdId) {
    auto collection = Collection();
    if (!collection) return;
    // The matches are gathered first so that nothing is removed from the collection while its
    // entries are being walked. Every entry with the id goes, duplicates included.
    std::vector<std::shared_ptr<Cards::CardSpecification>> matching;
    for (const auto& entry : collection->CardSpecifications())
        if (entry && entry->CardTemplateName() == birdId) matching.push_back(entry);
    for (const auto& entry : matching) collection->Remove(entry);
}

// Lists what is stored, without the checks of IsUnlocked. The result is a separate list, so
// callers may remove birds from the collection while walking it.
std::vector<std::string> GuestBirdCollectionController::GetGuestBirdsInCollection() const {
    std::vector<std::string> ids;
    if (auto collection = Collection())
        for (const auto& entry : collection->CardSpecifications())
            if (entry) ids.push_back(entry->CardTemplateName());
    return ids;
}

// Counts stored entries, so the kill switch does not lower the number.
int32_t GuestBirdCollectionController::GetUnlockedGuestBirdCount() {
    auto collection = Collection();
    return collection ? static_cast<int32_t>(collection->CardSpecifications().size()) : 0;
}

int32_t GuestBirdCollectionController::GetNumberOfPrioritizedGuestBirdsInCollection() const {
    // Without a configuration provider the list of a default configuration is used.
    const auto prioritized = m_services.Configuration
                                 ? m_services.Configuration->GetConfiguration().PrioritizedGuestBirds
                                 : Flock::GuestBirdConfiguration{}.PrioritizedGuestBirds;
    int32_t count = 0;
    for (const auto& id : GetGuestBirdsInCollection())
        if (GuestBirdsContains(prioritized, id)) ++count;
    return count;
}

bool GuestBirdCollectionController::AreAllGuestBirdsUnlocked() const {
    // Compares numbers and not ids: if All() holds 8 ids, 8 stored entries are enough.
    return GetGuestBirdsInCollection().size() >= Flock::GuestBirds::All().size();
}

bool GuestBirdCollectionController::AreNoGuestBirdsUnlocked() const { return GetGuestBirdsInCollection().empty(); }

// --- controller

GuestBirdController::GuestBirdController(std::shared_ptr<IGuestBirdCollection> collection,
                                         std::shared_ptr<DataProvider> data, std::shared_ptr<Flags> flags,
                                         TutorialServices tutorial)
    : m_collection(std::move(collection)),
      m_data(std::move(data)),
      m_flags(std::move(flags)),
      m_tutorial(std::move(tutorial)) {
    if (!m_collection) throw Runtime::ArgumentNullException("guestBirdCollectionController");
    if (!m_data) throw Runtime::ArgumentNullException("guestBirdData");
    // The selection works on a cached pointer to the guest bird data, filled here for the first
    // time. It may be null if the player is not set up yet.
    SetPlayerDataReferences();
}

// Takes the data from a given player document; a null document clears the cache, after which
// SetSelectedGuestBird throws and the selection reads as EmptyCard.
void GuestBirdController::SetPlayerDataReferences(const std::shared_ptr<::PlayerData>& playerData) {
    m_cached = playerData ? playerData->GuestBirdData : nullptr;
}

// Needed again when the provider starts to hold another data object, since the selection would
// otherwise go on reading and writing the old one.
void GuestBirdController::SetPlayerDataReferences() { m_cached = m_data->Value(); }

// Reads the provider at each call, unlike the cached pointer behind the selection, and treats
// missing data as an error.
std::shared_ptr<Player::GuestBirdData> GuestBirdController::Current() const {
    auto data = m_data->Value();
    if (!data) throw Runtime::InvalidOperationException("The player document holds no guest bird data.");
    return data;
}

void GuestBirdController::StartGuestBirdTutorial(const std::string& birdId, Code::System::GameState after) {
    // The run builder is checked before anything changes, so this failure leaves the seen flag as
    // it was.
    if (!m_tutorial.Run) throw Runtime::InvalidOperationException("No run services to build the guest tutorial with.");
    auto run = GameStates::EventDefinitionHelpers::PrepareBirdTutorialEventRun(birdId, m_tutorial.Run());
    run->RunLeaveHandler =
        std::make_shared<GameStates::BirdTutorialLeaveHandler>(after, m_tutorial.Events, m_tutorial.UICore);
    // The flag is set before the run starts, so a tutorial the player leaves early still counts as
    // seen.
    SetSeenBirdTutorial(birdId, true);
    if (!m_tutorial.Play) throw Runtime::InvalidOperationException("No run entry point to play the guest tutorial.");
    m_tutorial.Play(std::move(run));
}

void GuestBirdController::SetSelectedGuestBird(const std::string& birdId) {
    if (!m_cached) throw Runtime::InvalidOperationException("The guest bird data is not set up yet.");
    // The id is stored without asking whether the bird is unlocked; callers can ask
    // IsGuestBirdActionable first. Storing comes before the event so that listeners reading the
    // selection get the new bird.
    m_cached->SelectedGuestBirdIdentifier = birdId;
    auto events = m_tutorial.Events ? m_tutorial.Events : ::ServiceLocator<GameStates::IEventManager>::Service();
    if (events) events->Send(Flock::GuestBirdSelectedEventArgs{birdId});
}

std::string GuestBirdController::GetSelectedGuestBird() const {
    return GuestBirdHelper::GetSelectedGuestBird(m_cached.get());
}

GuestBirdSelectionCardState GuestBirdController::GetGuestBirdSelectionState(const std::string& birdId) {
    // Locked is tested before the selection, so a selected bird shows as Locked and not as Active
    // while the kill switch is on.
    if (!m_collection->IsUnlocked(birdId)) return GuestBirdSelectionCardState::Locked;
    return birdId == GetSelectedGuestBird() ? GuestBirdSelectionCardState::Active : GuestBirdSelectionCardState::Idle;
}

bool GuestBirdController::IsGuestBirdActionable(const std::string& birdId) {
    return birdId != Flock::CardNames::EmptyCard && m_collection->IsUnlocked(birdId);
}

bool GuestBirdController::IsAnyGuestBirdActionable() {
    for (const auto& id : Flock::GuestBirds::All())
        if (IsGuestBirdActionable(id)) return true;
    return false;
}

// Without flags every question about something seen answers false, and the setters do nothing.
bool GuestBirdController::HasSeenGuestBirdIntroFTUE() { return m_flags && m_flags->GetValue(kHasSeenGuestBirdIntro); }
void GuestBirdController::SetHasSeenGuestBirdIntroFTUE(bool seen) {
    if (m_flags) m_flags->SetValue(kHasSeenGuestBirdIntro, seen);
}
// The patcher relies on this flag to tell which stored birds may stay.
bool GuestBirdController::HasSeenLegacyUnlockingSequence(const std::string& birdId) {
    return m_flags && m_flags->GetValue(Formatted(kHasSeenUnlockingSequence, birdId));
}
bool GuestBirdController::HasSeenBirdTutorial(const std::string& birdId) {
    return m_flags && m_flags->GetValue(Formatted(kHasSeenTutorial, birdId));
}
void GuestBirdController::SetSeenBirdTutorial(const std::string& birdId, bool seen) {
    if (m_flags) m_flags->SetValue(Formatted(kHasSeenTutorial, birdId), seen);
}

std::optional<std::string> GuestBirdController::LegacyUnlockBirdIdFromEvent() const {
    return Current()->LegacyUnlockBirdIdFromEvent;
}
void GuestBirdController::SetLegacyUnlockBirdIdFromEvent(std::optional<std::string> birdId) {
    Current()->LegacyUnlockBirdIdFromEvent = std::move(birdId);
}
bool GuestBirdController::HasShownPatchingStepPopup() const { return Current()->HasShownPatchingStepPopup; }
void GuestBirdController::SetHasShownPatchingStepPopup(bool shown) { Current()->HasShownPatchingStepPopup = shown; }
bool GuestBirdController::IsPatchingForGuestBirdUnlocksResolved() const {
    return Current()->IsPatchingForGuestBirdUnlocksResolved;
}
void GuestBirdController::SetPatchingForGuestBirdUnlocksResolved(bool resolved) {
    Current()->IsPatchingForGuestBirdUnlocksResolved = resolved;
}

// --- unlock data

const std::vector<int32_t>& GuestBirdUnlockDataController::FallbackUnlockLevels() {
    // The list is handed out by reference, so it has to be static. It must itself pass
    // ValidateLevels: ascending, without duplicates and from 1 upwards.
    static const std::vector<int32_t> levels{67, 81, 100, 120};
    return levels;
}

GuestBirdUnlockDataController::GuestBirdUnlockDataController(
    Player::ISagaLevelCompletionNotifier& sagaLevelCompletionNotifier, int32_t numGuestBirdsUnlocked,
    std::vector<int32_t> unlockLevels, std::shared_ptr<Player::BirdUnlockData> birdUnlockData,
    int32_t playerCurrentSagaProgress, std::shared_ptr<BirdIdRepository> birdIds,
    std::shared_ptr<GuestBirdCollectionController> collection,
    std::shared_ptr<Cards::IPrioritizedGuestBirdUnlockController> prioritized)
    : m_sagaLevelUnlocks(std::move(unlockLevels)),
      m_birdUnlockData(std::move(birdUnlockData)),
      m_playerCurrentSagaProgress(playerCurrentSagaProgress),
      m_birdIds(std::move(birdIds)),
      m_collection(std::move(collection)),
      m_prioritized(std::move(prioritized)) {
    // Checked before the subscription because the steps below and the completion handler all use
    // it unchecked.
    if (!m_birdUnlockData) throw Runtime::ArgumentNullException("birdUnlockData");
    m_levelCompleted = sagaLevelCompletionNotifier.OnSagaLevelCompleted().Subscribe(
        [this](int32_t level, int32_t, bool) { OnSagaLevelCompleted(level); });
    // The order counts: the levels must be valid before they are claimed, and the levels already
    // passed must be claimed before the claims are weighed against birds and keys.
    ValidateLevels();
    ResolveUnclaimedLevels();
    UpdateLevelUnlocks(numGuestBirdsUnlocked);
}

// Stops later completions from being claimed; questions about levels and keys still work.
void GuestBirdUnlockDataController::Dispose() { m_levelCompleted.Disconnect(); }

void GuestBirdUnlockDataController::ValidateLevels() {
    // Sorting puts duplicates side by side, so comparing neighbours finds them, and it gives
    // UpdateLevelUnlocks the order it needs to start from the highest level.
    std::sort(m_sagaLevelUnlocks.begin(), m_sagaLevelUnlocks.end());
    for (size_t i = 0; i < m_sagaLevelUnlocks.size(); ++i) {
        // One bad level discards the whole list: 50, 30, 50 sorts to 30, 50, 50, and the repeated
        // 50 brings in 67, 81, 100 and 120. An empty list passes and means that no level gives a
        // key.
        if (m_sagaLevelUnlocks[i] < 1 || (i > 0 && m_sagaLevelUnlocks[i] == m_sagaLevelUnlocks[i - 1])) {
            m_sagaLevelUnlocks = FallbackUnlockLevels();
            return;
        }
    }
}

// Claims the levels the player has already passed. The comparison is strict: with the fallback
// levels and a progress of 100, levels 67 and 81 are claimed and 100 stays open until it is
// completed.
void GuestBirdUnlockDataController::ResolveUnclaimedLevels() {
    auto& claimed = m_birdUnlockData->ClaimedExtraBirdSagaLevelUnlocks;
    for (int32_t level : m_sagaLevelUnlocks)
        if (level < m_playerCurrentSagaProgress && !GuestBirdsContains(claimed, level)) claimed.push_back(level);
}

// Compares claimed levels with the birds and keys the player holds, leaving out prioritized ones.
// Too few claims mean that more levels get claimed; too many mean that keys are owed. For 3 birds,
// 1 key, 1 prioritized bird and no prioritized keys, the total is 3 + 1 - 1 - 0 = 3.
void GuestBirdUnlockDataController::UpdateLevelUnlocks(int32_t numGuestBirdsUnlocked) {
    const int32_t prioritizedInCollection =
        m_collection ? m_collection->GetNumberOfPrioritizedGuestBirdsInCollection() : 0;
    const int32_t prioritizedKeys = m_prioritized ? m_prioritized->GetNumberOfPrioritizedGuestBirdKeys() : 0;
    const int32_t total =
        numGuestBirdsUnlocked + m_birdUnlockData->ExtraBirdKeys - prioritizedInCollection - prioritizedKeys;
    auto& claimed = m_birdUnlockData->ClaimedExtraBirdSagaLevelUnlocks;
    const auto claimedCount = static_cast<int32_t>(claimed.size());
    if (claimedCount < total) {
        std::vector<int32_t> open;
        // Open levels are taken from the top down, so the lower ones stay for the player to earn.
        // With a total of 3 and claims on 67 and 81, level 120 is claimed and 100 still gives a
        // key.
        for (auto it = m_sagaLevelUnlocks.rbegin(); it != m_sagaLevelUnlocks.rend(); ++it)
            if (!GuestBirdsContains(claimed, *it)) open.push_back(*it);
        // Capped by the open levels, so a total above the number of unlock levels claims them all
        // and stops. The subtraction cannot be negative in this branch.
        const auto count = std::min(static_cast<size_t>(total - claimedCount), open.size());
        claimed.insert(claimed.end(), open.begin(), open.begin() + static_cast<std::ptrdiff_t>(count));
    } else if (claimedCount > total) {
        // Without a repository the number of guest birds is 0, so the limit below leaves no room
        // and no keys are added.
        const auto guestIds =
            m_birdIds
                ? static_cast<int32_t>(m_birdIds->Get(GameServer::Common::Models::Costumes::BirdType::Guest).size())
                : 0;
        // Keys held past the birds left would make this negative: the balance never takes keys.
        const int32_t added = std::max(
            0, std::min(guestIds - numGuestBirdsUnlocked - m_birdUnlockData->ExtraBirdKeys, claimedCount - total));
        // The keys added are the smaller of the surplus and the birds still without a key. With 8
        // guest birds, 1 unlocked, no keys, nothing prioritized and 3 claims, the surplus is 3 - 1
        // = 2 and 2 keys are added. The total is then 3, so running the balance again changes
        // nothing.
        m_birdUnlockData->ExtraBirdKeys += added;
    }
}

// Records the claim without adding a key: ExtraBirdKeys changes when UpdateLevelUnlocks next
// weighs the claims against birds and keys.
void GuestBirdUnlockDataController::OnSagaLevelCompleted(int32_t level) {
    if (!GuestBirdsContains(m_sagaLevelUnlocks, level)) return;
    auto& claimed = m_birdUnlockData->ClaimedExtraBirdSagaLevelUnlocks;
    if (GuestBirdsContains(claimed, level)) return;
    // Set on a first claim alone, so replaying an old unlock level does not make its pickup show
    // again.
    m_lastCompletedLevel = level;
    claimed.push_back(level);
}

// Asking about a level that gives no key is a caller's error, so callers check SagaLevelUnlocks
// first, as the pickup provider does.
void GuestBirdUnlockDataController::RequireUnlockLevel(int32_t level) const {
    if (!GuestBirdsContains(m_sagaLevelUnlocks, level))
        throw Runtime::InvalidOperationException("Not a valid unlock level!");
}

bool GuestBirdUnlockDataController::IsUnlockLevelClaimed(int32_t level) const {
    RequireUnlockLevel(level);
    return GuestBirdsContains(m_birdUnlockData->ClaimedExtraBirdSagaLevelUnlocks, level);
}

bool GuestBirdUnlockDataController::ShouldVisuallyShowUnlock(int32_t level) const {
    RequireUnlockLevel(level);
    // True for the level claimed last by this controller, which keeps its pickup visible although
    // the claim is already recorded.
    return level == m_lastCompletedLevel;
}

void GuestBirdUnlockDataController::ConsumeGuestBirdKey(BirdUnlockSource source) {
    // A bird from a legacy event was not bought with a key, so the balance stays as it is.
    if (source == BirdUnlockSource::LegacyEvent) return;
    // The floor at 0 keeps a spend without keys from driving the balance negative, which would
    // lower the total in UpdateLevelUnlocks.
    m_birdUnlockData->ExtraBirdKeys = std::max(0, m_birdUnlockData->ExtraBirdKeys - 1);
}

// --- patcher

void GuestBirdUnlockDataPatcher::PerformPatchingStepForGuestBirdUnlocks(
    Player::PersistentClientEvents& clientEvents, GuestBirdCollectionController& collection,
    IGuestBirdLegacyDataHandler& legacyDataHandler) {
    using GameServer::Common::Models::Events::EventType;
    using GameServer::Common::Models::Events::FeatherSwapEventConfiguration;

    // The birds to keep are settled before any removal, and the same list later tells which event
    // birds still need the legacy unlock.
    std::vector<std::string> legitimate;
    for (const auto& id : collection.GetGuestBirdsInCollection())
        if (legacyDataHandler.HasSeenLegacyUnlockingSequence(id)) legitimate.push_back(id);
    // The stored entries go directly: an id the collection no longer counts as unlocked (the
    // feature switched off, an id no longer valid) must not stop the player set-up.
    for (const auto& id : collection.GetGuestBirdsInCollection())
        if (!GuestBirdsContains(legitimate, id)) collection.RemoveStoredEntries(id);

    for (const auto& event : clientEvents.Events) {
        if (event.Type != EventType::FeatherSwapEvent) continue;
        // Each event is read on its own, so one that cannot be read does not stop the others or
        // the clearing at the end.
        try {
            // A bird already kept needs no further unlock. If several events name other birds, the
            // last one wins, because the handler holds a single id.
            auto configuration = event.ToEvent<FeatherSwapEventConfiguration>().Configuration();
            if (configuration && !GuestBirdsContains(legitimate, configuration->BirdIdentifier))
                legacyDataHandler.SetLegacyUnlockBirdIdFromEvent(configuration->BirdIdentifier);
        } catch (const std::exception& error) {
            Engine::Debug::LogWarning(std::string("Skipping a stored feather swap event that cannot be read: ") +
                                      error.what());
        }
    }
    // Events of every type are dropped here, not just the feather swaps, so a second run finds
    // none to convert.
    clientEvents.Events.clear();
}

// --- pickup

std::optional<Levels::LevelPickup> GuestBirdUnlockLevelPickupProvider::TryGet(int32_t level) {
    auto unlocks = ::ServiceLocator<IGuestBirdUnlockDataController>::Service();
    // This check has to come first: the two questions below throw for a level that is not in the
    // list.
    if (!unlocks || !GuestBirdsContains(unlocks->SagaLevelUnlocks(), level)) return std::nullopt;
    // An unclaimed level shows its key, and so does the one claimed last. After level 67 is
    // completed its key stays visible until another unlock level, such as 81, is claimed.
    if (unlocks->IsUnlockLevelClaimed(level) && !unlocks->ShouldVisuallyShowUnlock(level)) return std::nullopt;
    Levels::LevelPickup pickup;
    pickup.Type = Levels::LevelPickupType::GuestBirdKey;
    pickup.Count = 1;
    pickup.Value = "Guest Bird Key";
    return pickup;
}

// --- set-up

GuestBirdUnlocks::GuestBirdUnlocks(std::shared_ptr<GuestBirdCollectionController> collection,
                                   std::shared_ptr<GuestBirdController> controller,
                                   std::shared_ptr<GuestBirdUnlockDataController::BirdIdRepository> birdIds,
                                   PrioritizedFactory prioritized)
    : m_collection(std::move(collection)),
      m_controller(std::move(controller)),
      m_birdIds(std::move(birdIds)),
      m_prioritized(std::move(prioritized)) {
    // The collection and the controller are dereferenced later without a check, so they are
    // required; the bird ids and the prioritized factory may be missing.
    if (!m_collection) throw Runtime::ArgumentNullException("guestBirdCollectionController");
    if (!m_controller) throw Runtime::ArgumentNullException("guestBirdController");
}

void GuestBirdUnlocks::PerformPatchingStepForGuestBirdUnlocks(Player::PersistentClientEvents& clientEvents) {
    // The controller serves as the legacy data handler: it supplies the seen flags and stores the
    // bird id from the event.
    GuestBirdUnlockDataPatcher::PerformPatchingStepForGuestBirdUnlocks(clientEvents, *m_collection, *m_controller);
}

std::shared_ptr<IGuestBirdUnlockDataController> GuestBirdUnlocks::CreateGuestBirdUnlockDataController(
    Player::PlayerController& sagaCompletionNotifier, int32_t numGuestBirdsUnlocked, std::vector<int32_t> unlockLevels,
    std::shared_ptr<Player::BirdUnlockData> birdUnlockData, int32_t playerCurrentSagaProgress) {
    // Building the controller already claims passed levels and balances the keys in
    // `birdUnlockData`, so the patching step belongs before this call. The prioritized factory
    // runs at each creation; without one, prioritized keys count as 0.
    return std::make_shared<GuestBirdUnlockDataController>(
        sagaCompletionNotifier, numGuestBirdsUnlocked, std::move(unlockLevels), std::move(birdUnlockData),
        playerCurrentSagaProgress, m_birdIds, m_collection, m_prioritized ? m_prioritized() : nullptr);
}

}  // namespace Brask::Tezra::Saga
