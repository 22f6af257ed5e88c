/*
 * Carries a player through a bracket tournament by way of the bracket service, from sign-up and
 * runs to scores, retry tickets and rewards, and keeps the progress that notifications are built
 * from. After `Initialize`, each event refresh adds an empty cache entry for a newly seen
 * tournament and starts a prefetch. Successful progress fetches fill that entry, and the badge and
 * local notification methods read it. Server failures come back as the error in a result, while a
 * missing service or an unusable reply is thrown. The request coroutines call `shared_from_this`,
 * so a `shared_ptr` must own the controller.
 */
#include "events/core/bracket/BracketTournamentController.h"

#include "analytics/core/AnalyticsLifecycle.h"
#include "bootstrap/commons/logging/IDebugLogger.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "events/core/gameplay/EventDefinitionExtensions.h"
#include "game/orchestration/runs/StartEventRunInfo.h"
#include "game/orchestration/validation/SimpleRunValidationManager.h"
#include "player/controller/PlayerController.h"
#include "rewards/ports/events/EventServices.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Delay.h"
#include "runtime/tasks/FireAndForget.h"
#include "runtime/text/Format.h"
#include "server/client/rest/PetServices.h"

namespace Brask::Tezra::Events {

namespace {
using BracketTournamentControllerConfig =
    ::Brask::Tezra::GameServer::Common::Models::Events::BracketTournamentEventConfiguration;
using BracketTournamentControllerTier =
    ::Brask::Tezra::GameServer::Common::Models::Events::BracketTournament::BracketTournamentRewardTier;
// Ten seconds between two looks for the service while a prefetch waits for it.
constexpr int32_t kBracketControllerServicePollMs = 10000;
// Counts fetches that brought no progress. Time spent waiting for the service does not count.
constexpr int32_t kBracketControllerPrefetchAttempts = 2;
}  // namespace

BracketTournamentController::BracketTournamentController(BracketTournamentControllerServices services)
    : m_services(std::move(services)) {}

// Cancels here as well, so that a prefetch waiting in its delay is told to stop even when
// `Dispose` was not called.
BracketTournamentController::~BracketTournamentController() { m_disposed.Cancel(); }

void BracketTournamentController::Initialize() {
    // Without an event controller there are no refreshes and so no prefetches, but the request
    // methods do not depend on it.
    if (!m_services.EventController) return;
    // The callback holds a plain `this`, so the subscription must not outlive the controller.
    // `Dispose` cuts it.
    m_refreshConnection =
        m_services.EventController->OnRefreshEventsCompleted().Subscribe([this] { OnEventRefresh(); });
}

void BracketTournamentController::Dispose() {
    // The connection goes first, so that no refresh can start another prefetch once the token is
    // cancelled.
    m_refreshConnection.Disconnect();
    m_disposed.Cancel();
}

void BracketTournamentController::LogError(const std::string& message) const {
    if (m_services.Notifications.Logger) m_services.Notifications.Logger->LogError(message);
}

// The service is asked for anew on each call and is not stored, because the provider may return
// null at one time and a service later. The prefetch polls for this before it fetches; the other
// requests throw.
std::shared_ptr<Online::IBracketTournamentEventService> BracketTournamentController::RequireService() const {
    auto service = m_services.Service ? m_services.Service() : nullptr;
    if (!service) throw Runtime::InvalidOperationException("There is no bracket tournament service to send to.");
    return service;
}

void BracketTournamentController::OnEventRefresh() {
    // Read once, so that one pass measures all events against the same moment.
    const Runtime::DateTime now = m_services.ServerTime->Now();
    for (const LiveEventPtr& running :
         m_services.EventController->GetRunningEvents<BracketTournamentControllerConfig>()) {
        // The end is exclusive: an event whose `EndDate` equals `now` is already skipped. The null
        // check has to stay first, since the other conditions dereference the pointer.
        if (!running ||
            running->Type != ::Brask::Tezra::GameServer::Common::Models::Events::EventType::BracketTournament ||
            !(running->EndDate > now))
            continue;
        const Runtime::Guid id = running->Id();
        // An id in the map is skipped whether its entry is filled or still empty. A prefetch that
        // gave up is therefore not started again by a later refresh.
        if (m_cachedNotificationDataPerEventId.contains(id)) continue;
        // The placeholder goes in before the prefetch starts, so that a tournament has one prefetch.
        m_cachedNotificationDataPerEventId.emplace(id, std::nullopt);
        // The task is not awaited by anyone, so it gets a weak pointer, its own event and a token.
        // It must not rely on `running` or keep the controller alive.
        Runtime::Forget(FetchProgressForNotificationData(
            weak_from_this(), running->ToEvent<BracketTournamentControllerConfig>(), m_disposed.Token()));
    }
}

// The inner loop waits until a service exists, and the outer loop fetches until progress arrives
// or the attempts run out. The controller is locked only for short stretches and checked again
// after each wait, because it may be gone or disposed by then.
Runtime::Task<void> BracketTournamentController::FetchProgressForNotificationData(
    std::weak_ptr<BracketTournamentController> self, BracketTournamentEvent event,
    Runtime::CancellationToken disposed) {
    int32_t attempts = 0;
    while (true) {
        while (true) {
            auto controller = self.lock();
            if (!controller || disposed.IsCancellationRequested()) co_return;
            if (controller->m_services.Service && controller->m_services.Service()) break;
            // Released before the wait. Otherwise this task would hold the controller for ten
            // seconds at a time, and its destructor could not run meanwhile.
            controller.reset();
            try {
                co_await Runtime::Delay(kBracketControllerServicePollMs, disposed);
            } catch (const Runtime::OperationCanceledException&) {
                // Cancellation is the normal way for the wait to end on disposal, so it finishes
                // the task quietly instead of leaving an exception that nobody awaits.
                co_return;
            }
        }
        auto controller = self.lock();
        if (!controller) co_return;
        Runtime::Task<BracketResult<std::optional<Progress>>> fetch = controller->FetchTournamentProgressAsync(event);
        controller.reset();
        BracketResult<std::optional<Progress>> result = co_await fetch;
        // Nothing is left to do with the progress: the fetch has already put it into the cache.
        if (result.first) co_return;
        controller = self.lock();
        if (!controller || disposed.IsCancellationRequested()) co_return;
        // A successful reply without progress counts as an attempt too. The first one makes
        // `attempts` 1 and the loop goes round again, with no delay if the service is there. The
        // second makes it 2 and ends the task.
        if (++attempts >= kBracketControllerPrefetchAttempts) {
            // There may be no error to log, as when the server answered but had no progress for
            // the player.
            if (result.second) controller->LogError(result.second->message);
            co_return;
        }
    }
}

// Three cases exist: an id that is not in the map is ignored, an empty entry is built from the
// event and its first progress, and a filled entry is updated in place. Progress fetched for an
// event that no refresh has seen is therefore not cached.
void BracketTournamentController::UpdateCachedNotificationData(const BracketTournamentEvent& event,
                                                               const Progress& progress) {
    auto found = m_cachedNotificationDataPerEventId.find(event.Id());
    if (found == m_cachedNotificationDataPerEventId.end()) return;
    if (found->second) {
        found->second->UpdateProgress(progress);
    } else {
        found->second.emplace(event, progress, m_services.Notifications);
    }
    if (m_services.Notifications.Logger) {
        m_services.Notifications.Logger->Log(
            Runtime::Format("Updated progress for cached data notification with event id {0}", event.Id().ToString()));
    }
}

// The pointers lead into the map's own entries, so they hold only while those entries stay in
// place. Empty entries, whose progress has not arrived, are left out.
std::vector<const BracketTournamentEventNotifications*> BracketTournamentController::BracketNotificationCachedData()
    const {
    std::vector<const BracketTournamentEventNotifications*> filled;
    for (const auto& [id, entry] : m_cachedNotificationDataPerEventId) {
        if (entry) filled.push_back(&*entry);
    }
    return filled;
}

void BracketTournamentController::UpdateNotificationBadgesForEvent(const LiveEvent& event) {
    const Runtime::Guid id = event.Id();
    // Old badges are cleared before the lookup, so an event without cached progress ends up with
    // none, and scheduling again does not add to the earlier ones.
    if (m_services.ClearBadges) m_services.ClearBadges(id);
    auto found = m_cachedNotificationDataPerEventId.find(id);
    if (found == m_cachedNotificationDataPerEventId.end() || !found->second || !m_services.ScheduleBadge) return;
    for (const Runtime::DateTime& date : found->second->ExtractNotificationBadgeDates(m_services.ServerTime)) {
        m_services.ScheduleBadge(id, date);
    }
}

// The generator uses the controller and pointers into its cache between yields. The controller
// must stay alive, and the entries in place, until the caller has finished the walk.
Runtime::Generator<BracketTournamentController::LocalNotification>
BracketTournamentController::GetLocalNotificationsToSchedule() {
    auto serverTime = m_services.ServerTime;
    // Without a player id provider the notifications are still produced, with an empty id.
    const std::string playerId =
        m_services.Notifications.PlayerId ? m_services.Notifications.PlayerId() : std::string();
    for (const BracketTournamentEventNotifications* entry : BracketNotificationCachedData()) {
        for (const auto& notification : entry->ExtractLocalNotifications(serverTime, playerId)) {
            co_yield notification;
        }
    }
}

// There are three outcomes: an error, progress, or neither when the request succeeded but the
// reply held no progress. Callers must not take missing progress for a failure.
Runtime::Task<BracketResult<std::optional<BracketTournamentController::Progress>>>
BracketTournamentController::FetchTournamentProgressAsync(BracketTournamentEvent event) {
    // This copy lives in the coroutine frame and keeps the controller alive across the `co_await`.
    // The other request methods hold one for the same reason.
    auto self = shared_from_this();
    auto response = co_await RequireService()->GetProgressAsync(event.Id());
    if (!response.IsSuccessful()) co_return BracketResult<std::optional<Progress>>{std::nullopt, response.Error};
    std::optional<Progress> progress = std::move(response.Response.Progress);
    // The cache is updated before the progress is moved into the result, since the move would
    // leave nothing to copy from.
    if (progress) UpdateCachedNotificationData(event, *progress);
    co_return BracketResult<std::optional<Progress>>{std::move(progress), std::nullopt};
}

// The flock power upload, where one is configured, comes first. If it fails, its error is returned
// and the registration request is not sent.
Runtime::Task<BracketResult<bool>> BracketTournamentController::SignUpPlayerAsync(BracketTournamentEvent event) {
    auto self = shared_from_this();
    if (m_services.UploadFlockPower) {
        std::optional<Online::DetailedErrorResponse> uploadError = co_await m_services.UploadFlockPower();
        if (uploadError) co_return BracketResult<bool>{false, std::move(uploadError)};
    }
    auto response = co_await RequireService()->RegisterAsync(event.Id());
    co_return BracketResult<bool>{response.IsSuccessful(), response.Error};
}

Runtime::Task<BracketResult<bool>> BracketTournamentController::StartBracketTournamentRunAsync(
    BracketTournamentEvent event, Runtime::Guid tournamentId, int32_t roundNum, Runtime::DateTime roundEndTime,
    std::shared_ptr<const PlayerProfile> opponentProfile, int32_t opponentScore) {
    auto self = shared_from_this();
    // The server spends the run's ticket on startrun: a client that could not play the run asks for none.
    if (!m_services.RunPreparation || !m_services.PlayEventRun) {
        throw Runtime::InvalidOperationException(
            "A bracket tournament run cannot be started without the run preparation and the run entry point.");
    }
    auto response = co_await RequireService()->StartRunAsync(event.Id());
    if (!response.IsSuccessful()) co_return BracketResult<bool>{false, response.Error};
    // A successful reply without run settings cannot be played, so it is thrown and not returned
    // as a server error.
    if (!response.Response.RunSettings) {
        throw Runtime::InvalidOperationException(
            Runtime::Format("The bracket tournament {0} started a run without run settings", event.Id().ToString()));
    }
    auto runState = std::make_shared<BracketTournamentRunEventState>();
    runState->EventId = event.Id().ToString();
    // The seeds are optional. Without them `LevelSeeds` keeps its default value.
    const auto& seeds = BracketTournamentEventExtensions::Config(event).RunSeeds;
    if (seeds) runState->LevelSeeds = *seeds;
    runState->OpponentProfile = std::move(opponentProfile);
    runState->OpponentScore = opponentScore;
    runState->RunTicket = response.Response.Ticket;
    runState->RoundNumber = roundNum;
    runState->RoundEndTime = roundEndTime;
    // The settings are moved out of the reply because it is not needed afterwards. The check above
    // guarantees that they are there.
    runState->RunSettings = std::move(*response.Response.RunSettings);
    LaunchBracketTournamentRun(std::move(runState), tournamentId);
    // True means that the run was handed to the entry point, not that it has been played.
    co_return BracketResult<bool>{true, std::nullopt};
}

// Builds the run's start info from the state, fills in validation and metadata, and hands it over
// last. It makes its own checks and is more lenient than `StartBracketTournamentRunAsync`: without
// `RunPreparation` it goes on with default preparation services.
void BracketTournamentController::LaunchBracketTournamentRun(
    std::shared_ptr<const BracketTournamentRunEventState> runState, Runtime::Guid tournamentId) {
    if (!runState) throw Runtime::ArgumentNullException("runState");
    if (!m_services.PlayEventRun) {
        throw Runtime::InvalidOperationException("There is no run entry point to play the bracket tournament run.");
    }
    std::shared_ptr<const EventDefinition> definition =
        EventDefinitionExtensions::ToEventDefinition(runState->RunSettings, runState->EventId);
    const GameStates::EventRunPreparationServices preparation =
        m_services.RunPreparation ? m_services.RunPreparation() : GameStates::EventRunPreparationServices{};
    std::shared_ptr<GameStates::StartEventRunInfo> info =
        GameStates::EventDefinitionHelpers::PrepareBracketTournamentEventRun(definition, runState, preparation);
    // The monitor is optional. When there is one, measuring starts before the entry point is
    // called.
    if (auto monitor = m_services.PerformanceMonitor ? m_services.PerformanceMonitor() : nullptr) {
        monitor->StartMeasure("StartScoreEvent");
    }
    // The validation context must know ticket, event and player before the run begins. A run
    // without a validator or context skips this.
    if (auto context = info->RunValidator ? info->RunValidator->GetContext() : nullptr) {
        context->Ticket = runState->RunTicket;
        // Turns back into an id the text that `StartBracketTournamentRunAsync` made with
        // `ToString`, so `EventId` has to stay parseable as a Guid.
        context->EventId = Runtime::Guid::Parse(runState->EventId);
        context->PlayerId = m_services.Notifications.PlayerId ? m_services.Notifications.PlayerId() : std::string();
    }
    // The keys are plain strings, so the compiler does not notice a renamed key or a changed value
    // type. `Type` goes in as an `int32_t`, not as the enum, and the whole run state travels along
    // as a shared pointer.
    info->Metadata["EndDate"] = runState->RoundEndTime;
    info->Metadata["Type"] = static_cast<int32_t>(GameStates::EventRunType::BracketTournament);
    info->Metadata["HighScore"] = runState->OpponentScore;
    info->Metadata["BracketEventState"] = runState;
    info->Metadata["TournamentId"] = tournamentId;
    m_services.PlayEventRun(std::move(info));
}

// The order is local balance check, server purchase, gem withdrawal. The gems are taken only after
// the server has accepted, so a refused purchase costs the player nothing here.
Runtime::Task<BracketResult<BracketTournamentPurchaseStatus>> BracketTournamentController::PurchaseRetryTicketAsync(
    BracketTournamentEvent event) {
    auto self = shared_from_this();
    using Result = BracketResult<BracketTournamentPurchaseStatus>;
    const int32_t cost = BracketTournamentEventExtensions::Config(event).RetryRunCost;
    auto wallet = m_services.Transactions->GetWallet();
    // A missing wallet counts as too poor. With a cost of 50, a player with 49 gems is turned away
    // without a request, while one with exactly 50 goes on.
    if (!wallet || wallet->Gems < cost) co_return Result{BracketTournamentPurchaseStatus::CannotAfford, std::nullopt};

    auto response = co_await RequireService()->PurchaseTicketAsync(event.Id());
    if (!response.IsSuccessful()) {
        // A refusal by the server has its own status and carries no error. Other failures pass the
        // server's error on to the caller.
        if (response.Error->errorCode == Online::ErrorCode::Forbidden) {
            co_return Result{BracketTournamentPurchaseStatus::ServerForbidden, std::nullopt};
        }
        co_return Result{BracketTournamentPurchaseStatus::UnexpectedPurchaseFailure, response.Error};
    }
    // Anything but `Success` is logged and reported as an unexpected failure. The error stays
    // empty, because the server request itself succeeded.
    if (m_services.Transactions->RequestGemWithdrawal(cost, Player::InventoryChangeType::BracketTournamentRetry, "") !=
        Player::PurchaseStatus::Success) {
        LogError("Gem withdrawal failed while trying to pay for a ticket run");
        co_return Result{BracketTournamentPurchaseStatus::UnexpectedPurchaseFailure, std::nullopt};
    }
    co_return Result{BracketTournamentPurchaseStatus::Success, std::nullopt};
}

Runtime::Task<BracketResult<std::optional<BracketTournamentController::Reward>>>
BracketTournamentController::ClaimRewardsAsync(BracketTournamentEvent event) {
    auto self = shared_from_this();
    using Result = BracketResult<std::optional<Reward>>;
    auto response = co_await RequireService()->ClaimRewardsAsync(event.Id());
    if (!response.IsSuccessful()) co_return Result{std::nullopt, response.Error};
    const BracketTournamentControllerTier tier = response.Response.RewardTier;
    switch (tier) {
        // The lowest tier gets the participation reward. The tiers below go through the total for
        // winning rounds.
        case BracketTournamentControllerTier::Round1:
            co_return Result{BracketTournamentEventExtensions::GetParticipationReward(event), std::nullopt};
        case BracketTournamentControllerTier::Round2:
        case BracketTournamentControllerTier::Round3:
        case BracketTournamentControllerTier::SecondPlace:
        case BracketTournamentControllerTier::FirstPlace:
            // The tier's numeric value is passed as the round number, so the enum values and the
            // rounds this function expects must stay in step.
            co_return Result{BracketTournamentEventExtensions::GetTotalEarnedRewardForWinningRound(
                                 event, static_cast<int32_t>(tier)),
                             std::nullopt};
    }
    // Reached for a tier that the switch does not list, such as a value this client does not know.
    // A new tier needs a case above.
    throw Runtime::InvalidOperationException(Runtime::Format(
        "Undefined rewardTier {0} for the client, please specify the reward for it", static_cast<int32_t>(tier)));
}

Runtime::Task<BracketScoreSubmissionResult> BracketTournamentController::SubmitScoreAsync(
    Runtime::Guid eventId, Runtime::Guid runTicketId, Runtime::DateTime roundEndTime,
    std::shared_ptr<RunValidation::Common::IRunValidationManager> runValidation, int32_t runScore) {
    auto self = shared_from_this();
    // A score sent exactly at `roundEndTime` still counts, and only a later one is dropped. That
    // result is false without an error, whereas a failed request passes on the server's error.
    if (m_services.ServerTime->Now() > roundEndTime) co_return BracketScoreSubmissionResult{false, std::nullopt};
    GameServer::Common::Models::Events::BracketTournament::BracketTournamentCompleteContext context;
    context.Ticket = runTicketId;
    context.Score = runScore;
    if (runValidation) {
        // The outcome flag is set before the data is encoded. Keep this order, so that the
        // encoding can take the flag into account.
        if (auto validationContext = runValidation->GetContext()) validationContext->RunOutcomeSuccessfulClaimed = true;
        context.RunData = runValidation->GetEncodedData();
    }
    // Without run validation the score is still sent, with `RunData` left at its default.
    auto response = co_await RequireService()->CompleteRunAsync(eventId, std::move(context));
    co_return BracketScoreSubmissionResult{response.IsSuccessful(), response.Error};
}

}  // namespace Brask::Tezra::Events
