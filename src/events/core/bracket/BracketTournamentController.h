#pragma once
// The client's way to the bracket tournament server: sign-up, progress, a
// round's run (started on the server, then handed to the run entry point), the
// extra try, the score of a round's run and the rewards claim. Server
// failures are never raised: each flow gives its result with the server's
// error, or none. It also keeps the last progress of every running tournament
// an event refresh has seen, for the tournament's badges and local
// notifications; a tournament is prefetched at most once while the
// controller lives, and a prefetch ends when the controller is disposed.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "events/core/bracket/BracketTournamentEventNotifications.h"
#include "game/orchestration/events/EventDefinitionHelpers.h"
#include "game/ports/events/IBracketTournamentController.h"
#include "runtime/Event.h"
#include "runtime/tasks/Cancellation.h"
#include "runtime/tasks/Task.h"
#include "server/client/http/HttpErrors.h"

namespace Brask::Tezra::Online {
class IBracketTournamentEventService;
}
namespace Brask::Tezra::Player {
class IPlayerTransactions;
}
namespace Brask::Tezra::Analytics {
class IPerformanceMonitor;
}

namespace Brask::Tezra::Events {

class IEventController;

struct BracketTournamentControllerServices {
    std::shared_ptr<IEventController> EventController;
    std::shared_ptr<Commons::ServerTime::IServerTime> ServerTime;
    // The registered service; null while there is none.
    std::function<std::shared_ptr<Online::IBracketTournamentEventService>()> Service;
    std::shared_ptr<Player::IPlayerTransactions> Transactions;
    // Sets and clears the badge dates of an event.
    std::function<void(const Runtime::Guid&)> ClearBadges;
    std::function<void(const Runtime::Guid&, Runtime::DateTime)> ScheduleBadge;
    // Sends the player's flock power; the server's error when that failed.
    std::function<Runtime::Task<std::optional<Online::DetailedErrorResponse>>()> UploadFlockPower;
    // Localisation, logger and player id of the notification records; the player id also goes
    // into the run validator of a launched run.
    BracketTournamentNotificationServices Notifications;
    // What a round's run is generated with, read when a run launches.
    std::function<GameStates::EventRunPreparationServices()> RunPreparation;
    // The run entry point's PlayEventRun.
    std::function<void(std::shared_ptr<GameStates::StartEventRunInfo>)> PlayEventRun;
    // Null while there is none.
    std::function<std::shared_ptr<Analytics::IPerformanceMonitor>()> PerformanceMonitor;
};

class BracketTournamentController final : public IBracketTournamentController,
                                          public std::enable_shared_from_this<BracketTournamentController> {
public:
    explicit BracketTournamentController(BracketTournamentControllerServices services);
    ~BracketTournamentController() override;

    void Initialize() override;
    void UpdateNotificationBadgesForEvent(const LiveEvent& event) override;
    Runtime::Generator<LocalNotification> GetLocalNotificationsToSchedule() override;
    Runtime::Task<BracketResult<std::optional<Progress>>> FetchTournamentProgressAsync(
        BracketTournamentEvent event) override;
    Runtime::Task<BracketResult<bool>> SignUpPlayerAsync(BracketTournamentEvent event) override;
    // Without the run preparation or the entry point the task fails before anything is sent; a run
    // the server gave without run settings fails it too, as does a run that cannot be generated or
    // handed to the entry point.
    Runtime::Task<BracketResult<bool>> StartBracketTournamentRunAsync(
        BracketTournamentEvent event, Runtime::Guid tournamentId, int32_t roundNum, Runtime::DateTime roundEndTime,
        std::shared_ptr<const PlayerProfile> opponentProfile, int32_t opponentScore) override;
    Runtime::Task<BracketResult<BracketTournamentPurchaseStatus>> PurchaseRetryTicketAsync(
        BracketTournamentEvent event) override;
    Runtime::Task<BracketResult<std::optional<Reward>>> ClaimRewardsAsync(BracketTournamentEvent event) override;
    Runtime::Task<BracketScoreSubmissionResult> SubmitScoreAsync(
        Runtime::Guid eventId, Runtime::Guid runTicketId, Runtime::DateTime roundEndTime,
        std::shared_ptr<RunValidation::Common::IRunValidationManager> runValidation, int32_t runScore) override;
    void Dispose() override;

    // Generates the round's run from its run settings, fills its validator context and metadata and
    // hands it to the run entry point.
    void LaunchBracketTournamentRun(std::shared_ptr<const BracketTournamentRunEventState> runState,
                                    Runtime::Guid tournamentId);

    // The filled entries, by event id.
    std::vector<const BracketTournamentEventNotifications*> BracketNotificationCachedData() const;
    bool HasCacheEntry(const Runtime::Guid& eventId) const {
        return m_cachedNotificationDataPerEventId.contains(eventId);
    }

private:
    void OnEventRefresh();
    static Runtime::Task<void> FetchProgressForNotificationData(std::weak_ptr<BracketTournamentController> self,
                                                                BracketTournamentEvent event,
                                                                Runtime::CancellationToken disposed);
    void UpdateCachedNotificationData(const BracketTournamentEvent& event, const Progress& progress);
    void LogError(const std::string& message) const;
    // InvalidOperationException while no service is registered.
    std::shared_ptr<Online::IBracketTournamentEventService> RequireService() const;

    BracketTournamentControllerServices m_services;
    std::map<Runtime::Guid, std::optional<BracketTournamentEventNotifications>> m_cachedNotificationDataPerEventId;
    Runtime::Connection m_refreshConnection;
    Runtime::CancellationTokenSource m_disposed;
};

}  // namespace Brask::Tezra::Events
