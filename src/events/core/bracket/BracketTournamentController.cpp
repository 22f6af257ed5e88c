#include "events/core/bracket/BracketTournamentController.h"

#include "bootstrap/commons/logging/IDebugLogger.h"
#include "bootstrap/commons/time/IServerTime.h"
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
constexpr int32_t kBracketControllerServicePollMs = 10000;
constexpr int32_t kBracketControllerPrefetchAttempts = 2;
}  // namespace

BracketTournamentController::BracketTournamentController(BracketTournamentControllerServices services)
    : m_services(std::move(services)) {}

BracketTournamentController::~BracketTournamentController() { m_disposed.Cancel(); }

void BracketTournamentController::Initialize() {
    if (!m_services.EventController) return;
    m_refreshConnection =
        m_services.EventController->OnRefreshEventsCompleted().Subscribe([this] { OnEventRefresh(); });
}

void BracketTournamentController::Dispose() {
    m_refreshConnection.Disconnect();
    m_disposed.Cancel();
}

void BracketTournamentController::LogError(const std::string& message) const {
    if (m_services.Notifications.Logger) m_services.Notifications.Logger->LogError(message);
}

void BracketTournamentController::OnEventRefresh() {
    const Runtime::DateTime now = m_services.ServerTime->Now();
    for (const LiveEventPtr& running :
         m_services.EventController->GetRunningEvents<BracketTournamentControllerConfig>()) {
        if (!running ||
            running->Type != ::Brask::Tezra::GameServer::Common::Models::Events::EventType::BracketTournament ||
            !(running->EndDate > now))
            continue;
        const Runtime::Guid id = running->Id();
        if (m_cachedNotificationDataPerEventId.contains(id)) continue;
        // The placeholder goes in before the prefetch starts, so that a tournament has one prefetch.
        m_cachedNotificationDataPerEventId.emplace(id, std::nullopt);
        Runtime::Forget(FetchProgressForNotificationData(
            weak_from_this(), running->ToEvent<BracketTournamentControllerConfig>(), m_disposed.Token()));
    }
}

Runtime::Task<void> BracketTournamentController::FetchProgressForNotificationData(
    std::weak_ptr<BracketTournamentController> self, BracketTournamentEvent event,
    Runtime::CancellationToken disposed) {
    int32_t attempts = 0;
    while (true) {
        while (true) {
            auto controller = self.lock();
            if (!controller || disposed.IsCancellationRequested()) co_return;
            if (controller->m_services.Service && controller->m_services.Service()) break;
            controller.reset();
            try {
                co_await Runtime::Delay(kBracketControllerServicePollMs, disposed);
            } catch (const Runtime::OperationCanceledException&) {
                co_return;
            }
        }
        auto controller = self.lock();
        if (!controller) co_return;
        Runtime::Task<BracketResult<std::optional<Progress>>> fetch = controller->FetchTournamentProgressAsync(event);
        controller.reset();
        BracketResult<std::optional<Progress>> result = co_await fetch;
        if (result.first) co_return;
        controller = self.lock();
        if (!controller || disposed.IsCancellationRequested()) co_return;
        if (++attempts >= kBracketControllerPrefetchAttempts) {
            if (result.second) controller->LogError(result.second->message);
            co_return;
        }
    }
}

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
    if (m_services.ClearBadges) m_services.ClearBadges(id);
    auto found = m_cachedNotificationDataPerEventId.find(id);
    if (found == m_cachedNotificationDataPerEventId.end() || !found->second || !m_services.ScheduleBadge) return;
    for (const Runtime::DateTime& date : found->second->ExtractNotificationBadgeDates(m_services.ServerTime)) {
        m_services.ScheduleBadge(id, date);
    }
}

Runtime::Generator<BracketTournamentEventNotifications::LocalNotification>
BracketTournamentController::GetLocalNotificationsToSchedule() {
    auto serverTime = m_services.ServerTime;
    const std::string playerId =
        m_services.Notifications.PlayerId ? m_services.Notifications.PlayerId() : std::string();
    for (const BracketTournamentEventNotifications* entry : BracketNotificationCachedData()) {
        for (const auto& notification : entry->ExtractLocalNotifications(serverTime, playerId)) {
            co_yield notification;
        }
    }
}

Runtime::Task<BracketResult<std::optional<BracketTournamentController::Progress>>>
BracketTournamentController::FetchTournamentProgressAsync(BracketTournamentEvent event) {
    auto self = shared_from_this();
    auto response = co_await m_services.Service()->GetProgressAsync(event.Id());
    if (!response.IsSuccessful()) co_return BracketResult<std::optional<Progress>>{std::nullopt, response.Error};
    std::optional<Progress> progress = std::move(response.Response.Progress);
    if (progress) UpdateCachedNotificationData(event, *progress);
    co_return BracketResult<std::optional<Progress>>{std::move(progress), std::nullopt};
}

Runtime::Task<BracketResult<bool>> BracketTournamentController::SignUpPlayerAsync(BracketTournamentEvent event) {
    auto self = shared_from_this();
    if (m_services.UploadFlockPower) {
        std::optional<Online::DetailedErrorResponse> uploadError = co_await m_services.UploadFlockPower();
        if (uploadError) co_return BracketResult<bool>{false, std::move(uploadError)};
    }
    auto response = co_await m_services.Service()->RegisterAsync(event.Id());
    co_return BracketResult<bool>{response.IsSuccessful(), response.Error};
}

Runtime::Task<BracketResult<BracketTournamentPurchaseStatus>> BracketTournamentController::PurchaseRetryTicketAsync(
    BracketTournamentEvent event) {
    auto self = shared_from_this();
    using Result = BracketResult<BracketTournamentPurchaseStatus>;
    const int32_t cost = BracketTournamentEventExtensions::Config(event).RetryRunCost;
    auto wallet = m_services.Transactions->GetWallet();
    if (!wallet || wallet->Gems < cost) co_return Result{BracketTournamentPurchaseStatus::CannotAfford, std::nullopt};

    auto response = co_await m_services.Service()->PurchaseTicketAsync(event.Id());
    if (!response.IsSuccessful()) {
        if (response.Error->errorCode == Online::ErrorCode::Forbidden) {
            co_return Result{BracketTournamentPurchaseStatus::ServerForbidden, std::nullopt};
        }
        co_return Result{BracketTournamentPurchaseStatus::UnexpectedPurchaseFailure, response.Error};
    }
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
    auto response = co_await m_services.Service()->ClaimRewardsAsync(event.Id());
    if (!response.IsSuccessful()) co_return Result{std::nullopt, response.Error};
    const BracketTournamentControllerTier tier = response.Response.RewardTier;
    switch (tier) {
        case BracketTournamentControllerTier::Round1:
            co_return Result{BracketTournamentEventExtensions::GetParticipationReward(event), std::nullopt};
        case BracketTournamentControllerTier::Round2:
        case BracketTournamentControllerTier::Round3:
        case BracketTournamentControllerTier::SecondPlace:
        case BracketTournamentControllerTier::FirstPlace:
            co_return Result{BracketTournamentEventExtensions::GetTotalEarnedRewardForWinningRound(
                                 event, static_cast<int32_t>(tier)),
                             std::nullopt};
    }
    throw Runtime::InvalidOperationException(Runtime::Format(
        "Undefined rewardTier {0} for the client, please specify the reward for it", static_cast<int32_t>(tier)));
}

Runtime::Task<BracketScoreSubmissionResult> BracketTournamentController::SubmitScoreAsync(
    Runtime::Guid eventId, Runtime::Guid runTicketId, Runtime::DateTime roundEndTime,
    std::shared_ptr<RunValidation::Common::IRunValidationManager> runValidation, int32_t runScore) {
    auto self = shared_from_this();
    if (m_services.ServerTime->Now() > roundEndTime) co_return BracketScoreSubmissionResult{false, std::nullopt};
    GameServer::Common::Models::Events::BracketTournament::BracketTournamentCompleteContext context;
    context.Ticket = runTicketId;
    context.Score = runScore;
    if (runValidation) {
        if (auto validationContext = runValidation->GetContext()) validationContext->RunOutcomeSuccessfulClaimed = true;
        context.RunData = runValidation->GetEncodedData();
    }
    auto response = co_await m_services.Service()->CompleteRunAsync(eventId, std::move(context));
    co_return BracketScoreSubmissionResult{response.IsSuccessful(), response.Error};
}

}  // namespace Brask::Tezra::Events
