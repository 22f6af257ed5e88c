/*
 * Opens game features along the saga from a configured table of levels and keeps the feature
 * tutorial lists. When a level is completed, its feature is looked up in the table, checked
 * against the age rules, saved, queued as a recent unlock and announced by an event. A gate opens
 * on the player's progress or on that saved record, and the level pickup combines the gate, the
 * recent queue and the feature pod. Master-data set-ups renew the table and the gates; since the
 * gates are built from the table, the table has to be ready first.
 */
#include "saga/catalogue/FeatureUnlocks.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "backend/compliance/FeatureAccess.h"
#include "bootstrap/localization/LocalizationAdapter.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "game/deck/unlock/BuildYourDeckFeatureUnlock.h"
#include "player/controller/IGameDataProvider.h"
#include "player/controller/PlayerDataController.h"
#include "player/controller/PlayerEventRecords.h"
#include "player/document/PlayerProgress.h"
#include "runtime/Enum.h"
#include "runtime/Exception.h"
#include "runtime/text/Format.h"
#include "runtime/text/StringUtil.h"
#include "saga/screens/FeaturePodLaunchService.h"

namespace Brask::Tezra::Saga {

namespace {

bool FeatureUnlocksContains(const std::vector<Feature>& features, Feature feature) {
    return std::find(features.begin(), features.end(), feature) != features.end();
}

// A master-data handler runs on its own: its failure is logged and the next handler still runs.
template <class F>
Runtime::Connection OnMasterDataSetup(Player::IGameDataProvider& gameData, const char* what, F handler) {
    // The handler keeps `what` as a bare pointer, so the text must outlive the subscription; the
    // callers here pass string literals.
    return gameData.OnGameMasterDataSetupEvent().Subscribe([what, handler = std::move(handler)]() mutable {
        try {
            handler();
        } catch (const std::exception& error) {
            Engine::Debug::LogError(std::string(what) + " failed after the master data set-up: " + error.what());
        }
    });
}

}  // namespace

// --- age rules

SagaMapFeatureAccessController::SagaMapFeatureAccessController(
    std::shared_ptr<Backend::Compliance::IFeatureAccessController> access)
    : m_access(std::move(access)) {}

// Without an access service the age rules are off and every feature passes. A feature that gains
// an age rule needs its own case here, because the default lets it through.
bool SagaMapFeatureAccessController::CanAccess(Feature feature) {
    if (!m_access) return true;
    switch (feature) {
        case Feature::Arena:
            return m_access->HasAccess(Backend::Compliance::ArenaFeature::Arena);
        case Feature::AquilorsBootcamp:
            return m_access->HasAccess(Backend::Compliance::AQBFeatureAccess::AQB);
        case Feature::Clans:
            return m_access->HasAccess(Backend::Compliance::ClanFeatureAccess::Clans);
        default:
            return true;
    }
}

// --- configuration

FeatureUnlockConfigProvider::FeatureUnlockConfigProvider(std::shared_ptr<ConfigurationProvider> configuration)
    : m_configuration(std::move(configuration)) {
    if (!m_configuration) throw Runtime::ArgumentNullException("configuration");
}

void FeatureUnlockConfigProvider::Initialize(Player::IGameDataProvider& gameData) {
    // The first build runs outside the handler, so an exception from it reaches the caller of
    // Initialize, while a failure in a later rebuild is logged.
    Rebuild();
    m_masterDataSetup = OnMasterDataSetup(gameData, "The feature unlock levels", [this] { Rebuild(); });
}

void FeatureUnlockConfigProvider::Rebuild() {
    // Both maps are emptied before the configuration is read, so entries dropped from a new table
    // do not linger.
    m_levelByFeature.clear();
    m_featureByLevel.clear();
    const auto configuration = m_configuration->GetConfiguration();
    for (const auto& [name, level] : configuration.FeatureUnlockLevels) {
        // Only a member name counts: the parser would also take a number or a combination of
        // names, which may be no member or a different one.
        Feature feature{};
        // The round trip through the enum's own name is what rejects numbers: "3" may parse to a
        // defined member, but that member's name is not "3", so the entry is skipped. Trimming
        // allows blanks around a correct name.
        if (!Runtime::EnumTryParse(name, feature) || !Runtime::EnumIsDefined(feature) ||
            Runtime::EnumToString(feature) != Runtime::Trim(name)) {
            Engine::Debug::LogWarning("FeatureUnlockLevels: skipping \"" + name + "\", which is no feature");
            continue;
        }
        // The test is on the parsed feature and not on the text, so two names that differ in
        // surrounding blanks count as the same entry.
        if (m_levelByFeature.count(feature)) {
            Engine::Debug::LogWarning("FeatureUnlockLevels: skipping a second entry of \"" + name + "\"");
            continue;
        }
        // One level can unlock one feature. If a first feature holds level 20 and a second one
        // also asks for 20, the second enters neither map: its unlock level reads as 0 and
        // FeatureGateLocator builds no gate for it, so it is open.
        if (auto held = m_featureByLevel.find(level); held != m_featureByLevel.end()) {
            Engine::Debug::LogWarning("FeatureUnlockLevels: skipping \"" + name + "\" at level " +
                                      std::to_string(level) + ", which unlocks " + Runtime::EnumToString(held->second) +
                                      " already");
            continue;
        }
        // Both maps are written together and after all the checks, which keeps each the exact
        // inverse of the other.
        m_levelByFeature[feature] = level;
        m_featureByLevel[level] = feature;
    }
}

std::optional<Feature> FeatureUnlockConfigProvider::TryGetFeatureUnlockForLevel(int32_t level) const {
    auto it = m_featureByLevel.find(level);
    if (it == m_featureByLevel.end()) return std::nullopt;
    return it->second;
}

// The 0 for an unlisted feature also works as an open level: a SagaLevelFeatureGate comparing it
// with progress passes any player whose last unlocked level is 1 or more.
int32_t FeatureUnlockConfigProvider::GetLevelForFeatureUnlock(Feature feature) const {
    auto it = m_levelByFeature.find(feature);
    return it == m_levelByFeature.end() ? 0 : it->second;
}

std::vector<Feature> FeatureUnlockConfigProvider::GetAllLevelFeatureUnlocks() const {
    std::vector<Feature> features;
    for (const auto& entry : m_levelByFeature) features.push_back(entry.first);
    return features;
}

// --- gates

SagaLevelFeatureGate::SagaLevelFeatureGate(Feature feature, std::shared_ptr<ProgressProvider> progress,
                                           std::shared_ptr<const IFeatureUnlockConfigProvider> configuration,
                                           std::shared_ptr<IFeatureUnlockData> unlockData,
                                           std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization)
    : m_feature(feature),
      m_progress(std::move(progress)),
      m_configuration(std::move(configuration)),
      m_unlockData(std::move(unlockData)),
      m_localization(std::move(localization)) {
    // Progress and configuration are used without further checks at each request, so they are
    // required here; the other two services have fallbacks.
    if (!m_progress) throw Runtime::ArgumentNullException("progress");
    if (!m_configuration) throw Runtime::ArgumentNullException("configuration");
}

// The level is looked up at each call, so a gate that someone still holds follows a rebuilt table.
int32_t SagaLevelFeatureGate::GetUnlockLevel() const { return m_configuration->GetLevelForFeatureUnlock(m_feature); }

std::string SagaLevelFeatureGate::GetLockedLocalizedString(int32_t level) const {
    auto localization =
        m_localization ? m_localization : std::make_shared<Frameworks::Localization::LocalizationAdapter>();
    return localization->Format("Unlock-Message", {Runtime::FormatArg(level)});
}

// Progress is tried first and the saved record second. The comparison is strict: for a feature at
// level 20, a last unlocked level of 20 does not open the gate, 21 does. The record covers the
// case in which progress alone does not reach that far.
FeatureAccessResult SagaLevelFeatureGate::RequestAccess() {
    const int32_t level = GetUnlockLevel();
    auto progress = m_progress->Value();
    if (progress && level < progress->LastLevelUnlocked()) return {true, level, {}};
    // FeatureGateLocator builds its gates without unlock data, so those gates find the record
    // through the service locator at the time of the request and not when they are built.
    auto unlockData = m_unlockData ? m_unlockData : ::ServiceLocator<IFeatureUnlockData>::Service();
    // Access through the record reports level 0 and not the feature's level, unlike access through
    // progress, so callers cannot read the unlock level from this result.
    if (unlockData && unlockData->IsFeatureAlreadyUnlocked(m_feature)) return {true, 0, {}};
    return {false, level, GetLockedLocalizedString(level)};
}

FeatureGateLocator::FeatureGateLocator(std::shared_ptr<const IFeatureUnlockConfigProvider> configuration,
                                       std::shared_ptr<ProgressProvider> progress)
    : m_configuration(std::move(configuration)), m_progress(std::move(progress)) {
    if (!m_configuration) throw Runtime::ArgumentNullException("configuration");
}

// The configuration provider has to be initialised before this call, because Rebuild copies its
// list of features at once; with empty maps no gates would be made.
void FeatureGateLocator::Initialize(Player::IGameDataProvider& gameData) {
    Rebuild();
    m_masterDataSetup = OnMasterDataSetup(gameData, "The feature gates", [this] { Rebuild(); });
}

void FeatureGateLocator::Rebuild() {
    // Clearing first is required: RegisterFeatureGate throws for a feature that still has a gate.
    // It also drops gates registered from outside, which must be registered again after a rebuild.
    // A caller holding an old gate keeps it alive through its shared pointer.
    m_gates.clear();
    for (Feature feature : m_configuration->GetAllLevelFeatureUnlocks())
        RegisterFeatureGate(feature, std::make_shared<SagaLevelFeatureGate>(feature, m_progress, m_configuration));
}

std::shared_ptr<IFeatureGate> FeatureGateLocator::GetGate(Feature feature) {
    auto it = m_gates.find(feature);
    return it == m_gates.end() ? m_alwaysPass : it->second;
}

void FeatureGateLocator::RegisterFeatureGate(Feature feature, std::shared_ptr<IFeatureGate> gate) {
    // Refusing a second gate keeps one registration from silently replacing another.
    if (m_gates.count(feature))
        throw Runtime::InvalidOperationException("A gate is registered already for " + Runtime::EnumToString(feature));
    m_gates[feature] = std::move(gate);
}

// --- recent unlocks

void RecentFeatureUnlockQueue::Initialize(Player::IGameDataProvider& gameData) {
    // This subscribes without clearing, so features queued before the call stay until the next
    // set-up.
    m_masterDataSetup = OnMasterDataSetup(gameData, "The recent feature unlocks", [this] { m_features.clear(); });
}

void RecentFeatureUnlockQueue::EnqueueFeatureUnlock(Feature feature) {
    if (!FeatureUnlocksContains(m_features, feature)) m_features.push_back(feature);
}

bool RecentFeatureUnlockQueue::TryDequeueFeatureUnlock(Feature feature) {
    // Removing the first match is enough, since EnqueueFeatureUnlock lets each feature in once.
    auto it = std::find(m_features.begin(), m_features.end(), feature);
    if (it == m_features.end()) return false;
    m_features.erase(it);
    return true;
}

bool RecentFeatureUnlockQueue::ContainsFeatureUnlock(Feature feature) const {
    return FeatureUnlocksContains(m_features, feature);
}

// --- unlock record

FeatureUnlockDataProvider::FeatureUnlockDataProvider(std::shared_ptr<DataProvider> data,
                                                     std::shared_ptr<ISagaMapFeatureAccessController> access,
                                                     std::shared_ptr<const IFeatureUnlockConfigProvider> configuration,
                                                     std::shared_ptr<IRecentFeatureUnlockQueue> recent,
                                                     std::shared_ptr<GameStates::IEventManager> events)
    : m_data(std::move(data)),
      m_access(std::move(access)),
      m_configuration(std::move(configuration)),
      m_recent(std::move(recent)),
      m_events(std::move(events)) {
    if (!m_data) throw Runtime::ArgumentNullException("featureUnlockData");
    if (!m_configuration) throw Runtime::ArgumentNullException("configuration");
}

void FeatureUnlockDataProvider::Initialize(Player::ISagaLevelCompletionNotifier& notifier) {
    // The table is read when the level is completed, so a rebuilt table takes effect without a new
    // subscription. Replaying a level is harmless to the record: SetFeatureUnlocked answers false
    // for a listed feature and the answer is ignored here.
    m_levelCompleted = notifier.OnSagaLevelCompleted().Subscribe([this](int32_t level, int32_t, bool) {
        if (auto feature = m_configuration->TryGetFeatureUnlockForLevel(level))
            SetFeatureUnlocked(*feature, Player::FeatureUnlockSource::SagaMap);
    });
}

// Used where a missing record is an error. IsFeatureAlreadyUnlocked reads the provider directly
// instead, so gates can be asked before the player is set up.
std::shared_ptr<Player::FeatureUnlockData> FeatureUnlockDataProvider::Data() const {
    auto data = m_data->Value();
    if (!data) throw Runtime::InvalidOperationException("The player document holds no feature unlock data.");
    return data;
}

bool FeatureUnlockDataProvider::IsFeatureAlreadyUnlocked(Feature feature) {
    // Before the player is set up nothing is unlocked.
    auto data = m_data->Value();
    return data && FeatureUnlocksContains(data->PreviouslyUnlockedFeatures, feature);
}

bool FeatureUnlockDataProvider::SetFeatureUnlocked(Feature feature, Player::FeatureUnlockSource source) {
    auto data = Data();
    if (FeatureUnlocksContains(data->PreviouslyUnlockedFeatures, feature)) return false;
    // A refused feature leaves no trace in the record or the queue, so a later attempt asks the
    // age rules afresh.
    if (m_access && !m_access->CanAccess(feature)) return false;
    // The feature is listed and queued before the event goes out, so a listener that asks the
    // record, a gate or the recent queue already sees the unlock.
    data->PreviouslyUnlockedFeatures.push_back(feature);
    if (m_recent) m_recent->EnqueueFeatureUnlock(feature);
    auto events = m_events ? m_events : ::ServiceLocator<GameStates::IEventManager>::Service();
    if (events) events->Send(Player::FeatureUnlockedEventArgs{static_cast<int32_t>(feature), source});
    return true;
}

// Returns a copy, so changing the result does not touch the saved record.
std::vector<Feature> FeatureUnlockDataProvider::PreviouslyUnlockedFeatures() const {
    return Data()->PreviouslyUnlockedFeatures;
}

// --- pickup

std::optional<Feature> FeatureUnlockLevelPickupProvider::TryGetFeatureUnlockForLevel(int32_t level) const {
    auto configuration = ::ServiceLocator<IFeatureUnlockConfigProvider>::Service();
    return configuration ? configuration->TryGetFeatureUnlockForLevel(level) : std::nullopt;
}

// Tries three reasons in turn: the gate is locked, the unlock is still in the recent queue, or the
// feature pod invites a first play. When none holds, the level has no pickup.
std::optional<Levels::LevelPickup> FeatureUnlockLevelPickupProvider::TryGet(int32_t level) {
    const auto feature = TryGetFeatureUnlockForLevel(level);
    if (!feature) return std::nullopt;
    auto gates = ::ServiceLocator<IFeatureGateLocator>::Service();
    auto gate = gates ? gates->GetGate(*feature) : nullptr;
    if (!gate) return std::nullopt;
    auto recent = ::ServiceLocator<IRecentFeatureUnlockQueue>::Service();
    bool shown = !gate->RequestAccess().IsUnlocked;
    // Completing the level records the feature, which opens the gate at once. The queue entry is
    // what keeps the pickup on the map until ClearRecentUnlocksForLevel takes it out.
    if (!shown) shown = recent && recent->ContainsFeatureUnlock(*feature);
    if (!shown) {
        auto pods = ::ServiceLocator<FeaturePodLaunchService>::Service();
        // This last reason needs an open gate and ends once the feature has been played, so the
        // pickup does not return for a feature the player has tried.
        shown = pods && pods->IsConfigEnabled() && FeaturePodLaunchService::IsValidFromSagaMap(*feature) &&
                gate->RequestAccess().IsUnlocked && !FeaturePodLaunchService::IsPlayedOnce(*feature);
    }
    if (!shown) return std::nullopt;
    Levels::LevelPickup pickup;
    pickup.Type = Levels::LevelPickupType::FeatureUnlock;
    pickup.Count = 1;
    // The pickup carries the feature as its enum name, so readers of Value depend on the names of
    // the members.
    pickup.Value = Runtime::EnumToString(*feature);
    return pickup;
}

void FeatureUnlockLevelPickupProvider::ClearRecentUnlocksForLevel(int32_t level) {
    const auto feature = TryGetFeatureUnlockForLevel(level);
    if (!feature) return;
    // The result is ignored because a feature that is not queued is a normal case here.
    if (auto recent = ::ServiceLocator<IRecentFeatureUnlockQueue>::Service()) recent->TryDequeueFeatureUnlock(*feature);
}

// --- tutorials

FeatureUnlockTutorialController::FeatureUnlockTutorialController(std::shared_ptr<DataProvider> data)
    : m_data(std::move(data)) {
    if (!m_data) throw Runtime::ArgumentNullException("featureUnlockData");
}

std::shared_ptr<Player::FeatureUnlockData> FeatureUnlockTutorialController::Data() const {
    auto data = m_data->Value();
    if (!data) throw Runtime::InvalidOperationException("The player document holds no feature unlock data.");
    return data;
}

// Looks at the oldest entry without removing it, so repeated calls give the same tutorial until
// SetTutorialSeen removes it.
std::optional<Feature> FeatureUnlockTutorialController::TryGetQueuedTutorial() {
    auto data = Data();
    if (data->QueuedTutorials.empty()) return std::nullopt;
    return data->QueuedTutorials.front();
}

bool FeatureUnlockTutorialController::QueueTutorialForFeature(Feature feature) {
    auto data = Data();
    // Only the queue is consulted, so a tutorial on the seen list can be queued again.
    if (FeatureUnlocksContains(data->QueuedTutorials, feature)) return false;
    data->QueuedTutorials.push_back(feature);
    return true;
}

bool FeatureUnlockTutorialController::SetTutorialSeen(Feature feature) {
    auto data = Data();
    // A reference into the saved record, so the erase below edits the document itself; `data`
    // keeps the record alive meanwhile.
    auto& queued = data->QueuedTutorials;
    // The queue is cleaned before the seen list is checked, so a tutorial queued again after it
    // was seen still leaves the queue even though the answer is false.
    queued.erase(std::remove(queued.begin(), queued.end(), feature), queued.end());
    if (FeatureUnlocksContains(data->SeenTutorials, feature)) return false;
    data->SeenTutorials.push_back(feature);
    return true;
}

bool FeatureUnlockTutorialController::IsTutorialQueuedForFeature(Feature feature) {
    return FeatureUnlocksContains(Data()->QueuedTutorials, feature);
}

// --- deck-building tracker

FeatureGateServiceContainer::FeatureGateServiceContainer(Player::IGameDataProvider& gameData, TrackerFactory factory)
    : m_factory(factory ? std::move(factory) : TrackerFactory([] {
          return BuildYourDeck::BuildYourDeckFeatureUnlockTrackerFactory::Create();
      })) {
    // The constructor subscribes and builds nothing: the first tracker comes with the next
    // master-data set-up or with a direct call to RegisterServices.
    m_masterDataSetup = OnMasterDataSetup(gameData, "The deck-building unlock tracker", [this] { RegisterServices(); });
}

// Before the first set-up there is no tracker, hence the check.
FeatureGateServiceContainer::~FeatureGateServiceContainer() {
    if (m_tracker) m_tracker->Teardown();
}

void FeatureGateServiceContainer::RegisterServices() {
    // The old tracker is torn down before the new one is made, so the two are not active together.
    if (m_tracker) m_tracker->Teardown();
    // Letting go of the old tracker first matters if the factory throws: the member is then null,
    // and neither the destructor nor the next call tears the same tracker down twice.
    m_tracker = nullptr;
    m_tracker = m_factory();
}

}  // namespace Brask::Tezra::Saga
