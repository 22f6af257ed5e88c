#pragma once
// The client's way to the bracket tournament server: sign-up, progress, the
// extra try, the score of a round's run and the rewards claim. Server
// failures are never raised: each flow gives its result with the server's
// error, or none. It also keeps the last progress of every running tournament
// an event refresh has seen, for the tournament's badges and local
// notifications; a tournament is prefetched at most once while the
// controller lives, and a prefetch ends when the controller is disposed.
//
// Main thread only. Not built here yet: starting and launching a round's run.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "events/core/bracket/BracketTournamentEventNotifications.h"
#include "game/ports/events/PostRunEventServices.h"
#include "game/ports/events/ShutdownServices.h"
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

namespace Brask::Tezra::Events {

class IEventController;

enum class BracketTournamentPurchaseStatus : int32_t {
    Success = 0,
    CannotPurchase = 1,
    CannotAfford = 2,
    ServerForbidden = 3,
    UnexpectedPurchaseFailure = 4,
    AlreadyOwned = 5
};

template <class T>
using BracketResult = std::pair<T, std::optional<Online::DetailedErrorResponse>>;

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
    // Localisation, logger and player id of the notification records.
    BracketTournamentNotificationServices Notifications;
};

class BracketTournamentController final : public IBracketTournamentController,
                                          public IBracketTournamentScoreSubmission,
                                          public std::enable_shared_from_this<BracketTournamentController> {
public:
    using Progress = BracketTournamentEventExtensions::Progress;
    using Reward = BracketTournamentEventExtensions::Reward;

    explicit BracketTournamentController(BracketTournamentControllerServices services);
    ~BracketTournamentController() override;

    void Initialize();
    void UpdateNotificationBadgesForEvent(const LiveEvent& event);
    // Lazy: the server time and the player id are read when the walk starts.
    Runtime::Generator<BracketTournamentEventNotifications::LocalNotification> GetLocalNotificationsToSchedule();
    Runtime::Task<BracketResult<std::optional<Progress>>> FetchTournamentProgressAsync(BracketTournamentEvent event);
    Runtime::Task<BracketResult<bool>> SignUpPlayerAsync(BracketTournamentEvent event);
    Runtime::Task<BracketResult<BracketTournamentPurchaseStatus>> PurchaseRetryTicketAsync(
        BracketTournamentEvent event);
    Runtime::Task<BracketResult<std::optional<Reward>>> ClaimRewardsAsync(BracketTournamentEvent event);
    Runtime::Task<BracketScoreSubmissionResult> SubmitScoreAsync(
        Runtime::Guid eventId, Runtime::Guid runTicketId, Runtime::DateTime roundEndTime,
        std::shared_ptr<RunValidation::Common::IRunValidationManager> runValidation, int32_t runScore) override;
    void Dispose() override;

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

    BracketTournamentControllerServices m_services;
    std::map<Runtime::Guid, std::optional<BracketTournamentEventNotifications>> m_cachedNotificationDataPerEventId;
    Runtime::Connection m_refreshConnection;
    Runtime::CancellationTokenSource m_disposed;
};

}  // namespace Brask::Tezra::Events
