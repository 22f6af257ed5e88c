/*
 * Fronts the player's login, set-up, cards, star rank and purchases, handing most of the work to
 * the injected services and to the player data controller, which holds the document. Login and
 * set-up each take a shared StatusLease that keeps the status busy until the first outcome
 * releases it. Set-up is a chain of callbacks passing one lease along: merge local and cloud data,
 * install the merged document, initialize consent, start the social manager. Beside the document
 * lives a small private cache of the last seen date and money spent, saved to local storage under
 * its own key.
 */
#include "player/controller/PlayerController.h"

#include <algorithm>
#include <exception>

#include <nlohmann/json.hpp>

#include "backend/PellickServerTime.h"
#include "backend/compliance/Consent.h"
#include "backend/compliance/Eraser.h"
#include "backend/config/VersionInformation.h"
#include "bootstrap/commons/logging/IDebugLogger.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "commons/system/ServiceLocator.h"
#include "player/account/BackendPlayerController.h"
#include "bootstrap/ports/level/ChapterDefinition.h"
#include "bootstrap/ports/saga/LevelResources.h"
#include "player/config/PlayerDataConfiguration.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/controller/IGameDataProvider.h"
#include "player/document/PlayerData.h"
#include "player/document/PlayerDataMetadata.h"
#include "player/document/PlayerProgress.h"
#include "player/config/FeatureUnlockConfiguration.h"
#include "player/config/GameMasterData.h"
#include "player/ports/costumes/CostumeSlingshotServices.h"
#include "player/ports/rewards/ConfiguredRewardFactory.h"
#include "player/ports/saga/FeatureGates.h"
#include "player/ports/store/PaymentProduct.h"
#include "player/ports/store/ProductLookup.h"
#include "player/sections/costumes/PersistentCostumeData.h"
#include "player/sections/flock/config/BirdUnlockConfiguration.h"
#include "player/sections/flock/config/GuestBirdConfiguration.h"
#include "player/sections/events/core/config/DailyChallengeConfiguration.h"
#include "player/storage/StorageController.h"
#include "player/storage/StorageProvider.h"
#include "runtime/Exception.h"
#include "runtime/json/JsonRecord.h"
#include "runtime/tasks/Task.h"
#include "ui/widgets/PlayerNames.h"

namespace Brask::Tezra::Player {

TEZRA_JSON_RECORD_IMPL(PrivateProfileLocalCache)

Runtime::DateTime PrivateProfileLocalCache::DefaultLastSeenDate() {
    return Backend::PellickServerTime::BraskDefaultTime();
}

namespace {

constexpr const char* Tag = "[PlayerController] ";

}  // namespace

// Kept behind a shared_ptr that the controller owns, while leases and callbacks hold it weakly.
// Its expiry therefore also tells a late callback that the controller is gone.
struct PlayerController::StatusState {
    Status current = Status::Idle;
};

// Holds a busy status for one long operation. The first Release returns the facade to idle and
// answers true; later ones answer false, so exactly one callback of the operation runs. A lease
// that every continuation dropped without releasing returns the status to idle as it goes.
class PlayerController::StatusLease {
public:
    explicit StatusLease(std::weak_ptr<StatusState> state) : m_state(std::move(state)) {}
    ~StatusLease() { Release(); }
    // A copy would carry its own released flag, and its destruction would set the status to idle
    // while the operation still runs. Callbacks share one lease through a shared_ptr instead.
    StatusLease(const StatusLease&) = delete;
    StatusLease& operator=(const StatusLease&) = delete;

    bool Release() {
        if (m_released) return false;
        m_released = true;
        // When the controller is already gone there is no status to reset, but the answer is still
        // true, so the caller's callback runs all the same.
        if (auto state = m_state.lock()) state->current = Status::Idle;
        return true;
    }

private:
    std::weak_ptr<StatusState> m_state;
    bool m_released = false;
};

PlayerController::PlayerController(Services services, std::shared_ptr<PlayerDataController> playerDataController,
                                   std::shared_ptr<Storage::IPlayerStorageController> playerStorageController)
    : m_currentStatus(std::make_shared<StatusState>()),
      m_services(std::move(services)),
      m_playerDataController(std::move(playerDataController)),
      m_playerStorageController(std::move(playerStorageController)) {
    // Both controllers are dereferenced without a test throughout the class, so null is refused
    // here.
    if (!m_playerDataController) throw Runtime::ArgumentNullException("playerDataController");
    if (!m_playerStorageController) throw Runtime::ArgumentNullException("playerStorageController");
    // The events of the data controller are raised again as this class's own, so listeners need
    // not know the data controller. The handlers capture this, which is why the connections are
    // kept as a member.
    m_connections.push_back(m_playerDataController->OnSagaLevelCompleted().Subscribe(
        [this](int32_t level, int32_t timesCompleted, bool nextUnlocked) {
            m_onSagaLevelCompleted.Raise(level, timesCompleted, nextUnlocked);
        }));
    m_connections.push_back(m_playerDataController->OnSagaLevelFailed().Subscribe(
        [this](int32_t level, bool isLastUnlocked) { m_onSagaLevelFailed.Raise(level, isLastUnlocked); }));
    // Gives the social calls an instance to work on before any set-up has run. StartSocialManager
    // later replaces it with a new one and initializes that.
    m_socialManager = std::make_shared<Player::SocialManager>(m_services.GameData, m_services.Social);
    LoadPrivateProfileCache();
}

PlayerController::~PlayerController() = default;

PlayerController::Status PlayerController::CurrentStatus() const { return m_currentStatus->current; }

// Allows only idle to busy and busy to idle. Going from LoggingInOrOut to SettingUpPlayer throws,
// and so does idle to idle. A lease does not come through here when it ends: it writes idle
// directly, so releasing cannot throw.
void PlayerController::ChangeStatus(Status newStatus) {
    const bool busyNow = m_currentStatus->current != Status::Idle;
    const bool busyNext = newStatus != Status::Idle;
    if (busyNow == busyNext) {
        throw Runtime::InvalidOperationException(std::string(Tag) + "Illegal status change from " +
                                                 Runtime::EnumToString(m_currentStatus->current) + " to " +
                                                 Runtime::EnumToString(newStatus));
    }
    m_currentStatus->current = newStatus;
}

// Throws when another operation is running, before a lease exists, so the running operation keeps
// its status. Callers take the lease outside their try block, so this exception reaches whoever
// started the second operation and neither of its callbacks runs.
std::shared_ptr<PlayerController::StatusLease> PlayerController::BeginBusy(Status busy) {
    ChangeStatus(busy);
    return std::make_shared<StatusLease>(m_currentStatus);
}

// Call it only from inside a catch block, since the exception to log is taken from
// std::current_exception. The exception is logged in any case, but onError runs only when no other
// outcome has released the lease before.
void PlayerController::Fail(const std::shared_ptr<StatusLease>& lease, const std::function<void()>& onError) {
    if (m_services.Logger) m_services.Logger->LogException(std::current_exception());
    if (lease->Release() && onError) onError();
}

// --- login

void PlayerController::Login(std::function<void()> onSuccess, LoginError onError,
                             std::optional<::Vantor::NetworkCredentials> credentials, bool forceNetworkLogin) {
    auto lease = BeginBusy(Status::LoggingInOrOut);
    try {
        m_services.SessionManager->Login(
            [lease, onSuccess] {
                // Release comes first, so the status is idle again by the time onSuccess runs and
                // the callback may start the next busy operation, such as the set-up, without an
                // illegal status change.
                if (lease->Release() && onSuccess) onSuccess();
            },
            [lease, onError](Backend::Vantor::SessionErrorCode code, Backend::Vantor::LoginErrorContext context) {
                if (lease->Release() && onError) onError(code, context);
            },
            std::move(credentials), forceNetworkLogin);
    } catch (...) {
        // A login that throws while starting reports by exception and not through onError. The
        // session manager may still hold copies of the callbacks, so the lease is released here
        // and not left to its destructor; a late callback then finds it spent and stays silent.
        lease->Release();
        throw;
    }
}

// Keeps the same contract as Login: one busy lease, at most one of the two callbacks, and a
// rethrow when the start itself fails.
void PlayerController::LoginWithNetworkCredentials(std::optional<::Vantor::NetworkCredentials> credentials,
                                                   std::function<void()> onSuccess, LoginError onError) {
    auto lease = BeginBusy(Status::LoggingInOrOut);
    try {
        m_services.SessionManager->LoginWithNetworkCredentials(
            std::move(credentials),
            [lease, onSuccess] {
                if (lease->Release() && onSuccess) onSuccess();
            },
            [lease, onError](Backend::Vantor::SessionErrorCode code, Backend::Vantor::LoginErrorContext context) {
                if (lease->Release() && onError) onError(code, context);
            });
    } catch (...) {
        lease->Release();
        throw;
    }
}

// Adapter for callers that want a plain number: the error code is cast to int32_t and the error
// context is dropped. Passing std::nullopt for the credentials selects the four-argument overload
// above, which takes the lease.
void PlayerController::Login(std::function<void()> onSuccess, std::function<void(int32_t)> onError,
                             bool forceNetworkLogin) {
    Login(
        std::move(onSuccess),
        [onError](Backend::Vantor::SessionErrorCode code, Backend::Vantor::LoginErrorContext) {
            if (onError) onError(static_cast<int32_t>(code));
        },
        std::nullopt, forceNetworkLogin);
}

bool PlayerController::IsLoggedInToVantor() const {
    return m_services.SessionManager && m_services.SessionManager->IsLoggedInToVantor();
}

// --- set-up

void PlayerController::SetupPlayerAndSyncWithCloud(std::function<void()> onSuccess, std::function<void()> onError,
                                                   std::shared_ptr<Storage::IPlayerDataMergeResolver> resolver,
                                                   Storage::PlayerDataMergeContext context) {
    // Taken outside the try block: starting while busy throws to the caller, whereas a failure
    // after this point is logged and reported through onError.
    auto lease = BeginBusy(Status::SettingUpPlayer);
    try {
        auto config = m_services.GameData ? m_services.GameData->PlayerDataConfiguration() : nullptr;
        // A default configuration stands in while the game data has none, so the merge can run
        // before the game data is ready.
        if (!config) config = std::make_shared<PlayerDataConfiguration>();
        std::weak_ptr<StatusState> alive = m_currentStatus;
        m_playerStorageController->LoadLocalDataFromDiskAndMergeWithCloud(
            config,
            [this, alive, lease, context, onSuccess, onError](Storage::PlayerDataMergeOutcome outcome) {
                // The callback captures a raw this, so it must not touch the controller after its
                // destruction. In that case it returns with neither onSuccess nor onError called,
                // and the lease ends with the callback.
                if (alive.expired()) return;
                OnMerged(lease, std::move(outcome), context, onSuccess, onError);
            },
            std::move(resolver), context);
    } catch (...) {
        Fail(lease, onError);
    }
}

// Second stage of the set-up, run when the merge has chosen a document. The order matters: the
// document is installed first because the later steps read it through the data controller. An
// exception in any of these steps ends the set-up through Fail, but the new document stays
// installed, as nothing here rolls it back.
void PlayerController::OnMerged(const std::shared_ptr<StatusLease>& lease, Storage::PlayerDataMergeOutcome outcome,
                                const Storage::PlayerDataMergeContext& context, std::function<void()> onSuccess,
                                std::function<void()> onError) {
    bool isExistingUser = false;
    try {
        auto selected = outcome.SelectedPlayerData;
        if (!selected)
            throw Runtime::InvalidOperationException(std::string(Tag) + "The merge selected no player data.");
        selected->PlayerProgress->ForceUseThisData = false;
        // From here on GetProgress, GetDocument and the card collections answer from the merged
        // document. Moving this below the version update would raise the level count in the old
        // document.
        m_playerDataController->ResetPlayerData(selected);
        // With nullptr the container's version information is used. When there is none the call
        // throws, which fails the whole set-up.
        UpdateVersionInformation(nullptr);
        if (m_services.GameData && m_services.GameData->IsInitialized()) {
            m_playerDataController->LateInit(true);
            // Done before CreateGuestBirdUnlockDataController, which asks this controller whether
            // the patching of the guest birds is resolved.
            if (m_services.GuestBirdController) m_services.GuestBirdController->SetPlayerDataReferences(selected);
            // One handler however many set-ups run: each master-data set-up makes one new controller.
            if (!m_gameMasterDataSetup.Connected()) {
                m_gameMasterDataSetup = m_services.GameData->OnGameMasterDataSetupEvent().Subscribe(
                    [this] { CreateGuestBirdUnlockDataController(); });
            }
            CreateGuestBirdUnlockDataController(true);
        }
        // Sent once the document is in place, so a listener that reads the player data sees the
        // merged state and not the one before it.
        Send(Storage::PlayerDataMergeOccurredEventArgs(outcome, context));
        if (m_services.CostumeController) m_services.CostumeController->OnPlayerDataReset();
        // Comes after OnPlayerDataReset because it asks the costume controller which sets are
        // owned, and those answers should follow the reset.
        PostMergeEvaluateCostumeDataAndSetSlingshotLevel();
        if (m_services.Eraser) m_services.Eraser->Refresh();
        const auto cards = CoreBirdCards();
        // A player counts as existing when the default bird is among the core cards. The answer is
        // only needed for the consent set-up below.
        isExistingUser = std::any_of(cards.begin(), cards.end(), [](const CardPtr& card) {
            return card && card->CardTemplateIdentifier() == DefaultBirdIdentifier;
        });
    } catch (...) {
        Fail(lease, onError);
        return;
    }
    // Consent is a required stage: without its controller the set-up ends in onError, even though
    // the merged document is already in use.
    if (!m_services.ConsentController) {
        if (m_services.Logger) m_services.Logger->LogError(std::string(Tag) + "No consent controller to initialize.");
        if (lease->Release() && onError) onError();
        return;
    }
    std::weak_ptr<StatusState> alive = m_currentStatus;
    try {
        m_services.ConsentController->Initialize(
            isExistingUser, IsLoggedInToVantor(),
            [this, alive, lease, onSuccess, onError] {
                // The same guard as in the merge callback, needed because StartSocialManager is
                // called on this. The error callback below touches no member and so needs none.
                if (alive.expired()) return;
                StartSocialManager(lease, onSuccess, onError);
            },
            [lease, onError] {
                if (lease->Release() && onError) onError();
            });
    } catch (...) {
        Fail(lease, onError);
    }
}

// Last stage of the set-up. Each run makes a new social manager and so starts without the state of
// an earlier set-up. An exception that leaves Init after a callback has released the lease is only
// logged, because Fail then finds the lease spent and does not call onError.
void PlayerController::StartSocialManager(const std::shared_ptr<StatusLease>& lease, std::function<void()> onSuccess,
                                          std::function<void()> onError) {
    try {
        m_socialManager = std::make_shared<Player::SocialManager>(m_services.GameData, m_services.Social);
        m_socialManager->Init(
            [lease, onSuccess] {
                if (lease->Release() && onSuccess) onSuccess();
            },
            [lease, onSuccess, onError](SocialErrorCode code) {
                // Released before the code is examined, so whichever callback follows runs with an
                // idle status, and a second report from the social manager is ignored.
                if (!lease->Release()) return;
                // Offline or not signed in to a social network: the set-up still succeeded.
                if (code == SocialErrorCode::NetworkFailureError || code == SocialErrorCode::NotLoggedInError) {
                    if (onSuccess) onSuccess();
                } else if (onError) {
                    onError();
                }
            });
    } catch (...) {
        Fail(lease, onError);
    }
}

// Turns the login identities into a merge context, with the network providers as plain int32_t
// values, and uses the merge resolver from the services. The overload above does the work.
void PlayerController::SetupPlayerAndSyncWithCloud(std::function<void()> onSuccess, std::function<void()> onError,
                                                   const PlayerLoginIdentities& identities) {
    auto networks = [](const std::vector<::Vantor::NetworkProvider>& providers) {
        std::vector<int32_t> values;
        for (auto provider : providers) values.push_back(static_cast<int32_t>(provider));
        return values;
    };
    Storage::PlayerDataMergeContext context;
    context.LocalPlayerId = identities.LocalPlayerId;
    context.LocalPlayerAttachedNetworks = networks(identities.LocalPlayerAttachedNetworks);
    context.RemotePlayerId = identities.RemotePlayerId;
    context.RemotePlayerAttachedNetworks = networks(identities.RemotePlayerAttachedNetworks);
    SetupPlayerAndSyncWithCloud(std::move(onSuccess), std::move(onError), m_services.MergeResolver, std::move(context));
}

bool PlayerController::IsLocalSynchronizedWithCloud() {
    auto document = m_playerDataController->GetDocument();
    // A missing document or missing metadata counts as not synchronized.
    return document && document->Metadata && document->Metadata->IsLocalSynchronizedWithCloud();
}

Runtime::Task<void> PlayerController::SynchronizeWithCloudAsync() {
    return m_playerDataController->SynchronizeWithCloudAsync();
}

void PlayerController::Update(const Commons::Vantor::IVersionInformation& versionInformation) {
    UpdateVersionInformation(&versionInformation);
}

// Compares the released levels and card levels with what the player has already been given, and
// raises the stored values where there is more. Called with nullptr by the set-up and with a
// caller's version information by Update. Throws when neither source has any.
PlayerController::UpdateResult PlayerController::UpdateVersionInformation(
    const Commons::Vantor::IVersionInformation* versionInformation) {
    UpdateResult result;
    // A given version information serves this call; the set-up uses the container's.
    const auto* info = versionInformation ? versionInformation : m_services.VersionInformation.get();
    if (!info) {
        throw Runtime::InvalidOperationException("VersionInformation has not been properly initialized.");
    }
    int32_t releasedLevels = 0;
    int32_t newestCardLevel = 0;
    auto clock = m_services.ServerTime;
    if (clock && clock->IsSyncedWithServer()) {
        const auto now = clock->Now();
        releasedLevels = info->ServerVersionInformation().GetTotalNumExistingLevels(now);
        newestCardLevel = info->ServerCardLevelInformation().GetHighestCardLevel(now);
    } else {
        // Without server time the local clock is not used to decide what is released: the numbers
        // fall back to the oldest releases. The sync is only started, its result is ignored, and a
        // later call benefits from it.
        if (clock) clock->SyncWithServer(std::function<void(bool)>([](bool) {}));
        releasedLevels = info->ServerVersionInformation().GetOldestLevelRelease();
        newestCardLevel = info->ServerCardLevelInformation().GetOldestCardLevelRelease();
    }
    // No more levels count than the installed level resources hold.
    int32_t levelCount = releasedLevels;
    // Example: with 100 levels released and installed chapters of 40 and 45 levels, the count is
    // min(100, 85) = 85. Null chapters add nothing, and without level resources the released
    // number stands uncapped.
    if (auto resources = m_services.GameData ? m_services.GameData->LevelResources() : nullptr) {
        int32_t installed = 0;
        for (const auto& chapter : resources->m_chapters) {
            if (chapter) installed += static_cast<int32_t>(chapter->LevelDefinitions.size());
        }
        levelCount = std::min(levelCount, installed);
    }
    auto& progress = *m_playerDataController->GetProgress();
    // The stored count only goes up here. With 80 stored and 85 available it becomes 85 and the
    // flag is set; a second call with the same 85 leaves the flag false.
    if (progress.TotalLevelCountDuringLastSession < levelCount) {
        progress.TotalLevelCountDuringLastSession = levelCount;
        result.NewLevelsReleased = true;
    }
    if (m_playerDataController->GetMaxCardLevel() < newestCardLevel) {
        m_playerDataController->SetNewMaxCardLevelAndUpdateCards(newestCardLevel);
        result.NewCardLevelsReleased = true;
    }
    // Holds the result of the latest call only, so a repeated call replaces a true flag with false
    // once the new level count is stored.
    m_cachedInformationUpdateResult = result;
    return result;
}

// --- last played date

void PlayerController::UpdateLastPlayedDate() {
    auto clock = m_services.ServerTime;
    if (!clock) return;
    if (clock->IsSyncedWithServer()) {
        UpdateLastPlayedDateOnline(clock->Now());
    } else {
        m_playerDataController->UpdateLastPlayedDateOffline(clock->Now());
    }
}

// Replays the days noted offline, then counts today. Example: last seen on the 3rd, noted 4th, 6th
// and 5th, today the 7th. Events go out for the 4th and 6th, the 5th is skipped because the last
// seen date has already passed it, and the 7th follows at the end.
void PlayerController::UpdateLastPlayedDateOnline(const Runtime::DateTime& now) {
    auto& dates = m_playerDataController->GetProgress()->NoticedOfflinePlayedDates;
    const auto today = now.Date();
    bool changed = false;
    // The loop runs over a copy, so a listener of the event that adds to or clears the list cannot
    // invalidate the iteration.
    for (const auto& date : std::vector<Runtime::DateTime>(dates)) {
        // The last seen date moves with every accepted entry, so duplicates are skipped too. Today
        // and later dates are left out; today is handled once, after the loop.
        if (date > m_privateProfileCache.LastSeenDate && date < today) {
            m_privateProfileCache.LastSeenDate = date;
            Send(LastDatePlayedChangedEventArgs{date});
            changed = true;
        }
    }
    // The list is emptied whether or not its entries were accepted, so no entry is examined again
    // on the next call.
    dates.clear();
    if (today > m_privateProfileCache.LastSeenDate) {
        m_privateProfileCache.LastSeenDate = today;
        // The event for today carries the full time, while the cache keeps the bare date.
        // Comparing bare dates is what limits this event to one per day.
        Send(LastDatePlayedChangedEventArgs{now});
        changed = true;
    }
    if (changed) SavePrivateProfileCache();
}

// --- session and names

std::string PlayerController::CustomerId() const {
    return m_services.SessionManager ? m_services.SessionManager->CustomerId() : std::string("unknown");
}

std::string PlayerController::PlayerId() {
    return m_services.SessionManager ? m_services.SessionManager->PlayerId() : std::string("unknown");
}

// The name of the session wins. The generated nickname is used only when the tweak data enables it
// and the player has one; otherwise there is no name, and the caller must handle that.
std::optional<std::string> PlayerController::GetName() {
    if (m_services.SessionManager) {
        if (auto name = m_services.SessionManager->Name()) return name;
    }
    auto tweak = m_services.GameData ? m_services.GameData->TweakData() : nullptr;
    const auto& progress = *m_playerDataController->GetProgress();
    if (tweak && tweak->PlayerNickNameEnabled && progress.PlayerHasNickName) {
        return UI::Widgets::PlayerNameHelper::GetPlayerNickName(progress.PlayerFirstNameIndex,
                                                                progress.PlayerSurNameIndex);
    }
    return std::nullopt;
}

int32_t PlayerController::AvatarId() {
    // The value -1 stands for no avatar, whether there is no session manager or the session itself
    // answers -1. Either way the avatar stored in the player's progress is used.
    const int32_t session = m_services.SessionManager ? m_services.SessionManager->AvatarId() : -1;
    if (session != -1) return session;
    return m_playerDataController->GetProgress()->AvatarIdNr;
}

// Derived from the player id, so without a session manager it is computed from the text "unknown".
int32_t PlayerController::FallbackAvatarId() { return TEZRAUser::GetAvatarIdForPlayer(PlayerId()); }

bool PlayerController::IsCoppaProtected() const {
    if (!m_services.SessionManager) return false;
    const int32_t age = m_services.SessionManager->Age();
    // Ages 0 to 12 are protected and 13 is not. A negative age answers false, as does a missing
    // session manager above.
    return age >= 0 && age < 13;
}

// All three conditions must hold: an online profile, no age protection and an open feature gate. A
// missing gate counts as locked. Access is requested from the gate first, even when one of the
// other conditions then fails.
bool PlayerController::CanPlayClans() {
    auto gate =
        m_services.FeatureGates ? m_services.FeatureGates->GetGate(FeatureUnlock::FeatureUnlock::Clans) : nullptr;
    const bool unlocked = gate && gate->RequestAccess().IsUnlocked;
    return HasTEZRAOnlineProfile() && !IsCoppaProtected() && unlocked;
}

// Rebuilds the list of costume sets whose reward counts as received: basic sets that are owned
// entirely and are included for slingshot upgrades. The list is replaced and not extended, so a
// set that no longer qualifies after a merge drops out. Without a costume controller or document
// the stored list stays as it was.
void PlayerController::PostMergeEvaluateCostumeDataAndSetSlingshotLevel() {
    auto costumes = m_services.CostumeController;
    auto document = m_playerDataController->GetDocument();
    if (!costumes || !document) return;
    std::vector<std::string> rewarded;
    for (const auto& setId : costumes->GetAllSetIds()) {
        if (costumes->IsEntireBasicSetOwned(setId) && costumes->HatSetIsIncludedForSlingshotUpgrades(setId)) {
            rewarded.push_back(setId);
        }
    }
    if (!document->CostumeData) document->CostumeData = std::make_shared<Costumes::PersistentCostumeData>();
    document->CostumeData->SetsReceivedRewardFor = std::move(rewarded);
}

// Looks the provider up in the ServiceLocator on every call, unlike the services injected at
// construction, so a provider registered later is found.
bool PlayerController::HasTEZRAOnlineProfile() {
    auto backend = ::ServiceLocator<BackendPlayers::IBackendPlayerProvider>::Service();
    return backend && backend->HasPlayer();
}

namespace {
// An identifier that is present but empty counts as not connected.
bool HasText(const std::optional<std::string>& text) { return text && !text->empty(); }
}  // namespace

bool PlayerController::IsSessionConnectedToFacebook() const {
    return m_services.SessionManager && HasText(m_services.SessionManager->FacebookId());
}
bool PlayerController::IsSessionConnectedToGooglePlay() const {
    return m_services.SessionManager && HasText(m_services.SessionManager->GooglePlayId());
}
bool PlayerController::IsSessionConnectedToApple() const {
    return m_services.SessionManager && HasText(m_services.SessionManager->AppleId());
}
bool PlayerController::IsSessionConnectedToGameCenter() const {
    return m_services.SessionManager && HasText(m_services.SessionManager->GameCenterId());
}
std::string PlayerController::FacebookId() const {
    // A missing session manager and a missing id both give an empty string, so callers cannot tell
    // the two apart.
    if (!m_services.SessionManager) return std::string();
    return m_services.SessionManager->FacebookId().value_or(std::string());
}
int32_t PlayerController::FrameXp() const {
    return m_services.SessionManager ? m_services.SessionManager->FrameXp() : 0;
}
int32_t PlayerController::LastSeason() const {
    return m_services.SessionManager ? m_services.SessionManager->LastSeason() : 0;
}

// --- social

void PlayerController::CheckFacebookConnectionStatus(std::function<void(bool)> callback) {
    m_socialManager->CheckConnectionStatus(std::move(callback));
}

void PlayerController::UpdateUsersProgression(const std::vector<TEZRAUserPtr>& users,
                                              std::function<void()> updateCompleted) {
    m_socialManager->UpdateUsersProgression(users, std::move(updateCompleted), true);
}

// --- the document

int32_t PlayerController::LastRunUnlocked() const { return m_playerDataController->NumUnlockedLevels(); }

std::vector<PlayerController::CardPtr> PlayerController::CoreBirdCards() {
    return m_playerDataController->GetCoreBirdsCollection();
}

std::string PlayerController::GetBirdIdentifierOfLowestBirdInDeck() {
    // Core and guest birds; on a tie the first card found wins.
    CardPtr lowest;
    for (const auto& card : GetCards(Cards::CardTypes::AllBirds)) {
        if (card && (!lowest || card->Tokens() < lowest->Tokens())) lowest = card;
    }
    return lowest ? lowest->CardTemplateIdentifier() : std::string(DefaultBirdIdentifier);
}

// Guest birds are written after core birds, so if an identifier occurred in both, the guest card's
// level would be the one kept.
std::unordered_map<std::string, int32_t> PlayerController::GetBirdCardLevels() {
    std::unordered_map<std::string, int32_t> levels;
    for (const auto& card : m_playerDataController->GetCoreBirdsCollection())
        levels[card->CardTemplateIdentifier()] = card->Level();
    for (const auto& card : m_playerDataController->GetGuestBirdCollection())
        levels[card->CardTemplateIdentifier()] = card->Level();
    return levels;
}

// Gives one entry per identifier, in the same order. An identifier without a card leaves a null
// entry, so callers can match by index but must test each card.
std::vector<PlayerController::CardPtr> PlayerController::GetCards(const std::vector<std::string>& birdsId) {
    std::vector<CardPtr> cards;
    cards.reserve(birdsId.size());
    for (const auto& id : birdsId) cards.push_back(m_playerDataController->GetCard(id));
    return cards;
}

// Treats the card types as bit flags and appends core birds, guest birds and spells in that fixed
// order. GetBirdIdentifierOfLowestBirdInDeck relies on the order for its ties: a core bird wins
// over a guest bird with as many tokens.
std::vector<PlayerController::CardPtr> PlayerController::GetCards(Cards::CardTypes cardTypes) {
    const auto has = [cardTypes](Cards::CardTypes kind) {
        return (static_cast<int32_t>(cardTypes) & static_cast<int32_t>(kind)) != 0;
    };
    std::vector<CardPtr> cards;
    const auto append = [&cards](const std::vector<CardPtr>& more) {
        cards.insert(cards.end(), more.begin(), more.end());
    };
    if (has(Cards::CardTypes::CoreBirds)) append(m_playerDataController->GetCoreBirdsCollection());
    if (has(Cards::CardTypes::GuestBirds)) append(m_playerDataController->GetGuestBirdCollection());
    if (has(Cards::CardTypes::Spells)) append(m_playerDataController->GetSpellCardsCollection());
    return cards;
}

// True as soon as one identifier has no card. With identifiers A and B and a card for A only, B
// makes it true. An empty identifier list gives false, and null cards match nothing.
bool PlayerController::CanUnlockABird(const std::vector<CardPtr>& cards,
                                      const std::vector<std::string>& identifiers) const {
    return std::any_of(identifiers.begin(), identifiers.end(), [&](const std::string& id) {
        return std::none_of(cards.begin(), cards.end(),
                            [&](const CardPtr& card) { return card && card->CardTemplateIdentifier() == id; });
    });
}

bool PlayerController::CanUnlockRegularBird() {
    std::vector<std::string> coreBirds;
    // Without the bird ids the list stays empty, and the answer is then false: nothing is left to
    // unlock.
    if (m_services.BirdIds) {
        for (const auto& bird : m_services.BirdIds->Get(GameServer::Common::Models::Costumes::BirdType::Core)) {
            coreBirds.push_back(bird.Id);
        }
    }
    return CanUnlockABird(CoreBirdCards(), coreBirds);
}

int32_t PlayerController::GetCardPower(const std::string& cardId, const std::shared_ptr<TEZRAUser>& user,
                                       const std::optional<Hatchling>& hatchling, bool isLocalPlayer) {
    if (!m_services.BirdPowers)
        throw Runtime::InvalidOperationException(std::string(Tag) + "There are no bird power providers.");
    return m_services.BirdPowers->GetPower(0, isLocalPlayer, user, hatchling, cardId);
}

// The bonus of a bird is the total flock power minus the bird's own power: a total of 130 with an
// own power of 50 gives 80. A spell has no such power and takes the bonus of the weakest bird
// instead. A null user means the local player.
int32_t PlayerController::GetTotalBonusScoreMultiplierWithCostume(const CardPtr& card,
                                                                  const std::shared_ptr<TEZRAUser>& user,
                                                                  const std::optional<Hatchling>& hatchling) {
    if (!card) return 0;
    if (card->IsSpell()) return GetCardMultiplierInfoForBirdWithLowestBirdpower(user, hatchling).BonusMultiplier;
    if (!m_services.FlockPowers)
        throw Runtime::InvalidOperationException(std::string(Tag) + "There is no flock power calculator.");
    const bool isLocalPlayer = user == nullptr;
    const auto& id = card->CardTemplateIdentifier();
    return m_services.FlockPowers->CalculateTotalFlockPower(user, hatchling, isLocalPlayer, id) -
           GetCardPower(id, user, hatchling, isLocalPlayer);
}

int32_t PlayerController::GetTotalBonusScoreMultiplier(const CardPtr& card, const std::shared_ptr<TEZRAUser>& user,
                                                       const std::optional<Hatchling>& hatchling) {
    return card ? GetTotalBonusScoreMultiplierWithCostume(card, user, hatchling) : 0;
}

// Picks the bird with the lowest sum of level and bonus. Level 10 with bonus 5 gives 15, level 8
// with bonus 6 gives 14, so the second is returned. With no bird at all the result is a default
// CardMultiplierInfo.
Saga::CardMultiplierInfo PlayerController::GetCardMultiplierInfoForBirdWithLowestBirdpower(
    const std::shared_ptr<TEZRAUser>& user, const std::optional<Hatchling>& hatchling) {
    // A user without a card collection is answered over the local player's core birds, the same as
    // no user at all.
    const std::vector<CardPtr> cards = user && user->CardCollection ? *user->CardCollection : CoreBirdCards();
    std::optional<Saga::CardMultiplierInfo> lowest;
    for (const auto& card : cards) {
        // A spell is no bird (and would ask for the lowest bird again without end): another
        // player's document that lists one among its birds is answered over its birds alone.
        if (!card || card->IsSpell()) continue;
        Saga::CardMultiplierInfo info{card->Level(), GetTotalBonusScoreMultiplierWithCostume(card, user, hatchling)};
        // The first of the lowest wins, as a stable ordering would give.
        if (!lowest || info.Level + info.BonusMultiplier < lowest->Level + lowest->BonusMultiplier) lowest = info;
    }
    return lowest.value_or(Saga::CardMultiplierInfo{});
}

// Birds are ranked by score multiplier plus bonus, and the level of the lowest is returned, which
// need not be the lowest level. Example: level 9 with 40 + 10 = 50 against level 12 with 30 + 15 =
// 45 returns 12. Without cards it returns 0.
int32_t PlayerController::GetLevelOfLowestFinalScoreMultiplierBird() {
    CardPtr lowest;
    int32_t lowestMultiplier = 0;
    for (const auto& card : CoreBirdCards()) {
        if (!card) continue;
        const int32_t multiplier = card->ScoreMultiplier() + GetTotalBonusScoreMultiplierWithCostume(card, nullptr, {});
        // The first of the lowest wins, as a stable ordering would give.
        if (!lowest || multiplier < lowestMultiplier) {
            lowest = card;
            lowestMultiplier = multiplier;
        }
    }
    return lowest ? lowest->Level() : 0;
}

bool PlayerController::UnlockedSpell(const std::string& identifier) {
    auto spells = m_playerDataController->GetSpellCollection();
    return spells && spells->HasUnlockedSpell(identifier);
}

int32_t PlayerController::GetCurrentAmountOfEnergy() { return m_playerDataController->GetProgress()->Energy; }

bool PlayerController::IsOutOfEnergyInDailyChallenge() {
    auto config = m_services.GameData ? m_services.GameData->DailyChallengeConfiguration() : nullptr;
    // The daily challenge has an energy of its own only when the configuration says so. Otherwise,
    // and without a configuration, the ordinary energy decides.
    if (config && config->UseDailyChallengeEnergy) return m_playerDataController->IsOutOfDailyChallengeEnergy();
    return m_playerDataController->IsOutOfEnergy();
}

bool PlayerController::HasCard(const std::string& cardIdentifier) { return GetCard(cardIdentifier) != nullptr; }

// --- guest birds

void PlayerController::CreateGuestBirdUnlockDataController(bool patchData) {
    auto unlocks = m_services.GuestBirdUnlocks;
    auto collection = m_services.GuestBirdCollectionController;
    auto document = m_playerDataController->GetDocument();
    if (!unlocks || !collection || !document) return;
    auto guestBirds = m_services.GuestBirdController;
    if (patchData && guestBirds && !guestBirds->IsPatchingForGuestBirdUnlocksResolved()) {
        // The patching step takes the section by dereference, so a document that lacks it gets an
        // empty one first.
        if (!document->PersistentClientEvents)
            document->PersistentClientEvents = std::make_shared<PersistentClientEvents>();
        unlocks->PerformPatchingStepForGuestBirdUnlocks(*document->PersistentClientEvents);
        // Marked as resolved only after the step has finished, then saved at once. A step that
        // throws is thus tried again at the next set-up, while a finished one is not repeated
        // after a restart that loads this save.
        guestBirds->SetPatchingForGuestBirdUnlocksResolved(true);
        m_playerDataController->SaveToLocalStorage();
    }
    // The old controller is disposed before its successor is created, so the two are not active
    // side by side.
    if (auto previous = ::ServiceLocator<Saga::IGuestBirdUnlockDataController>::Service()) previous->Dispose();
    std::vector<int32_t> unlockLevels;
    auto birdUnlocks = m_services.GameData ? m_services.GameData->BirdUnlockConfiguration() : nullptr;
    // With specific bird unlocks the level list stays empty. Otherwise it comes from the guest
    // bird configuration, or from that type's built-in defaults when none is loaded.
    if (!(birdUnlocks && birdUnlocks->UseSpecificBirdUnlocks)) {
        auto guestConfiguration = m_services.GameData ? m_services.GameData->GuestBirdConfiguration() : nullptr;
        unlockLevels = guestConfiguration ? guestConfiguration->GuestBirdUnlockLevels
                                          : Flock::GuestBirdConfiguration{}.GuestBirdUnlockLevels;
    }
    // The section is created in the document before it is handed over, so the new controller and
    // the document refer to the same object and unlocks recorded there are saved with the
    // document.
    if (!document->BirdUnlockData) document->BirdUnlockData = std::make_shared<BirdUnlockData>();
    auto created = unlocks->CreateGuestBirdUnlockDataController(*this, collection->GetUnlockedGuestBirdCount(),
                                                                std::move(unlockLevels), document->BirdUnlockData,
                                                                GetProgress()->LastLevelUnlocked());
    ::ServiceLocator<Saga::IGuestBirdUnlockDataController>::SetService(created);
}

// --- analytics

void PlayerController::SendLiveEventPlayerStatusAnalytics() {
    auto document = m_playerDataController->GetDocument();
    if (m_services.LiveEventStatus && document) m_services.LiveEventStatus->SendPlayerStatus(*document);
}

// --- star rank

const StarRankCalculator& PlayerController::StarCalculator() {
    // Built on first use and then kept, so tweak data arriving after the first star rank question
    // does not change the thresholds used here. When no tweak data is loaded at that time, the
    // default values apply.
    if (!m_starCalculator) {
        auto tweak = m_services.GameData ? m_services.GameData->TweakData() : nullptr;
        const Configuration::TweakDataConfiguration defaults;
        const auto& values = tweak ? *tweak : defaults;
        m_starCalculator.emplace(values.StarsRequiredForFirstLevelUp, values.StarIncreaseForEachLevel);
    }
    return *m_starCalculator;
}

int32_t PlayerController::CalculateCurrentStarRank() {
    return StarCalculator().CalculateStarRank(m_playerDataController->GetProgress()->RecalculateAndGetTotalStarCount());
}

// Returns null for a rank without a configured reward. The factory is needed only when there is a
// reward to create, so its absence throws only then. Missing master data falls back to a default
// feature unlock configuration.
std::shared_ptr<Rewards::IReward> PlayerController::GetStarRankRewardForRank(int32_t rank) {
    (void)StarCalculator();
    auto masterData = m_services.GameData ? m_services.GameData->GameMasterData() : nullptr;
    const auto* featureUnlocks = masterData ? masterData->FeatureUnlockConfiguration.get() : nullptr;
    const FeatureUnlockConfiguration defaults;
    const auto description = (featureUnlocks ? *featureUnlocks : defaults).GetStarRankReward(rank);
    if (!description) return nullptr;
    if (!m_services.RewardFactory) {
        throw Runtime::InvalidOperationException(std::string(Tag) + "No reward factory for the star rank reward.");
    }
    return m_services.RewardFactory->CreateReward(*description,
                                                  GameServer::Common::Models::Rewards::RewardSource::StarRankUpgrade);
}

int32_t PlayerController::GetStarsRequiredForNextStarRank(int32_t rank) {
    return StarCalculator().GetStarsRequiredForNextStarRank(rank);
}

int32_t PlayerController::GetTotalStarsRequiredForStarRank(int32_t rank) {
    return StarCalculator().GetTotalStarsRequiredForStarRank(rank);
}

// --- the private spending cache

void PlayerController::LoadPrivateProfileCache() {
    m_privateProfileCache = PrivateProfileLocalCache{};
    if (!m_services.LocalStorage) return;
    m_services.LocalStorage->Load(
        LOCAL_PROFILE_STORAGE_KEY,
        [this](const std::string&, const std::string& value) {
            // An empty text is what UpdatePrivatePlayerProfile stores when there is no profile, so
            // it is not logged as an error.
            if (value.empty()) return;
            if (auto cache = ReadPrivateProfileCache(value)) {
                m_privateProfileCache = *cache;
            } else if (m_services.Logger) {
                m_services.Logger->LogError(std::string(Tag) +
                                            "The stored spending cache could not be read; using the defaults.");
            }
        },
        [](const std::string&, Storage::StorageProvider::ErrorCode) {}, true);
}

// Turns a Runtime::Exception from parsing into an empty result, so a damaged text does not stop
// the constructor, which loads the cache.
std::optional<PrivateProfileLocalCache> PlayerController::ReadPrivateProfileCache(const std::string& text) {
    if (text.empty()) return std::nullopt;
    try {
        return Runtime::Json::Deserialize<PrivateProfileLocalCache>(text);
    } catch (const Runtime::Exception&) {
        return std::nullopt;
    }
}

// Writes the whole cache, the last seen date as well as the spending. The callbacks are empty: a
// failed write is not reported, and the values stay in memory until the next save.
void PlayerController::SavePrivateProfileCache() {
    m_playerStorageController->SaveToLocalStorage(
        LOCAL_PROFILE_STORAGE_KEY, Runtime::Json::Serialize(m_privateProfileCache), [](const std::string&) {},
        [](const std::string&, Storage::StorageProvider::ErrorCode, const std::string&, const std::string&) {});
}

void PlayerController::UpdatePrivatePlayerProfile(
    const std::optional<GameServer::Common::Models::Players::PrivatePlayerProfile>& profile) {
    m_privateProfile = profile;
    // Without a profile the stored text is blanked, which the next load reads as the defaults.
    if (!profile) {
        m_playerStorageController->SaveToLocalStorage(
            LOCAL_PROFILE_STORAGE_KEY, std::string(), [](const std::string&) {},
            [](const std::string&, Storage::StorageProvider::ErrorCode, const std::string&, const std::string&) {});
        return;
    }
    auto& cache = m_privateProfileCache;
    // The cache keeps the report narrowed to float, so the report is compared narrowed too: in
    // double precision a value such as 9.99 never equals its stored float, and every repeat of an
    // unchanged report would drop the purchases counted on this device since.
    if (static_cast<float>(profile->MoneySpent) != cache.LastRemoteMoneySpent) {
        cache.LastRemoteMoneySpent = static_cast<float>(profile->MoneySpent);
        // A changed report is taken to include the purchases counted on this device. With 20
        // reported before and 5 counted here, a new report of 25 sets the delta back to 0; keeping
        // it would count those 5 twice.
        cache.LocalMoneySpentDelta = 0.0f;
        // The largest purchase never goes down: a purchase seen on this device outlasts a report
        // that does not know it yet.
        cache.MaxPurchaseSeen = std::max(cache.MaxPurchaseSeen, profile->MaxPurchasePrice);
        SavePrivateProfileCache();
    } else if (profile->MaxPurchasePrice > cache.MaxPurchaseSeen) {
        // The total is unchanged, so the local delta must survive; only the higher maximum is
        // taken over.
        cache.MaxPurchaseSeen = profile->MaxPurchasePrice;
        SavePrivateProfileCache();
    }
}

std::optional<float> PlayerController::GetBundlePricePrediction() const {
    return m_privateProfile ? m_privateProfile->BundlePricePrediction : std::nullopt;
}

// Counts a purchase in the cache alone and saves at once. StorePurchaseLoot does its own counting,
// so calling both for one purchase would add the price twice.
void PlayerController::UpdateMoneyStatus(float usdPrice) {
    m_privateProfileCache.LocalMoneySpentDelta += usdPrice;
    if (usdPrice > m_privateProfileCache.MaxPurchaseSeen) m_privateProfileCache.MaxPurchaseSeen = usdPrice;
    SavePrivateProfileCache();
}

void PlayerController::StorePurchaseLoot(Store::PaymentProduct& product, Ports::VoucherSourceType source,
                                         Store::Billing::IProductPriceLookup* paymentController) {
    // Asked before this purchase is added to the cache, so a player's first purchase does not
    // raise the event but later ones do.
    if (GetMoneySpent() > 0.0f) Send(SpenderMadePurchaseEventArgs{});
    // The cache is written once, and only after the document that holds the purchase reached the
    // device: the store hands a purchase over again when the game ended before it was recorded,
    // and a cache written first would count that purchase's money twice.
    bool cacheChanged = false;
    // Only a real purchase adds to the money spent. The maximum below is raised for every source.
    if (source == Ports::VoucherSourceType::Purchase) {
        m_privateProfileCache.LocalMoneySpentDelta += product.ReferencePrice();
        cacheChanged = true;
    }
    if (m_privateProfileCache.MaxPurchaseSeen < product.ReferencePrice()) {
        m_privateProfileCache.MaxPurchaseSeen = product.ReferencePrice();
        cacheChanged = true;
    }
    if (m_privateProfile) {
        // Subscriptions and feature offers do not normally become the last purchased product, on
        // which GetLastPurchasePrice is based. Other products always replace it, even cheaper
        // ones.
        const bool offerLike = product.Type == Configuration::TEZRAIAPType::Subscription ||
                               product.Type == Configuration::TEZRAIAPType::FeatureOffer;
        if (!offerLike) {
            m_privateProfile->LastPurchasedProductId = product.Id();
        } else {
            auto tweak = m_services.GameData ? m_services.GameData->TweakData() : nullptr;
            // With the tweak enabled an offer may raise the last price but not lower it: after a
            // product of 4.99 an offer of 9.99 is recorded, one of 1.99 is not. An unknown last
            // price counts as 0.0, so then any offer with a positive price is recorded.
            if (tweak && tweak->RatchetUpShopFromOffers &&
                GetLastPurchasePrice(paymentController) < product.ReferencePrice()) {
                m_privateProfile->LastPurchasedProductId = product.Id();
            }
        }
    }
    const bool documentSaved = m_playerDataController->StorePurchaseLoot(product, source);
    // When the document did not reach the device the cache in memory stays as it is and is
    // written with the next change.
    if (cacheChanged && documentSaved) SavePrivateProfileCache();
}

// Gives 0.0 when there is no profile, no recorded product or no price lookup, and also when the
// lookup does not know the product. Callers cannot tell an unknown price from a free product.
double PlayerController::GetLastPurchasePrice(Store::Billing::IProductPriceLookup* paymentController) const {
    if (!m_privateProfile || m_privateProfile->LastPurchasedProductId.empty() || !paymentController) return 0.0;
    return paymentController->ReferencePriceOf(m_privateProfile->LastPurchasedProductId).value_or(0.0);
}

// The filter itself is worked out by the data controller. This class adds the two values it keeps
// outside the document: the money spent and the largest purchase seen.
Configuration::ProductFilter PlayerController::GetActiveProductFilter(
    const std::function<bool(const std::string&)>& isActiveOffer) const {
    return m_playerDataController->GetActiveProductFilter(isActiveOffer, GetMoneySpent(),
                                                          m_privateProfileCache.MaxPurchaseSeen);
}

}  // namespace Brask::Tezra::Player
