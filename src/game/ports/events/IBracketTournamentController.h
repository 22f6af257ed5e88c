#pragma once
// The bracket tournament as the bracket screens, the start-screen actions, the
// post-run handler, the local-notification scheduler and the shutdown reach it:
// the live events core implements it and puts it into the service locator.
//
// Server failures are never raised: each flow gives its result with the
// server's error, or none. Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "game/ports/events/PostRunEventServices.h"
#include "runtime/IDisposable.h"
#include "runtime/tasks/Generator.h"
#include "runtime/tasks/Task.h"
#include "runtime/time/DateTime.h"
#include "server/client/http/HttpErrors.h"
#include "server/model/events/Event.h"
#include "server/model/events/bracket_tournament/BracketTournamentEventConfiguration.h"
#include "server/model/events/bracket_tournament/BracketTournamentProgress.h"
#include "server/model/players/PlayerProfile.h"
#include "server/model/rewards/Reward.h"

namespace Brask::Tezra::Events {

using BracketTournamentEvent = GameServer::Common::Models::Events::TypedEvent<
    GameServer::Common::Models::Events::BracketTournamentEventConfiguration>;

enum class BracketTournamentPurchaseStatus : int32_t {
    Success = 0,
    // Produced by the bracket screens: the state is not a round.
    CannotPurchase = 1,
    CannotAfford = 2,
    ServerForbidden = 3,
    UnexpectedPurchaseFailure = 4,
    // Produced by the bracket screens: a free try is available.
    AlreadyOwned = 5
};

// A flow's result and the server's error, or none.
template <class T>
using BracketResult = std::pair<T, std::optional<Online::DetailedErrorResponse>>;

class IBracketTournamentController : public Runtime::IDisposable, public IBracketTournamentScoreSubmission {
public:
    using Progress = GameServer::Common::Models::Events::BracketTournament::BracketTournamentProgress;
    using Reward = GameServer::Common::Models::Rewards::Reward;
    using PlayerProfile = GameServer::Common::Models::Players::PlayerProfile;
    // A UTC fire date and the localised text.
    using LocalNotification = std::pair<Runtime::DateTime, std::string>;

    // Follows the event refreshes until disposed.
    virtual void Initialize() = 0;
    // Clears the event's badge dates and schedules those of its last known progress.
    virtual void UpdateNotificationBadgesForEvent(const GameServer::Common::Models::Events::Event& event) = 0;
    // Lazy: the server time and the player id are read when the walk starts.
    virtual Runtime::Generator<LocalNotification> GetLocalNotificationsToSchedule() = 0;
    virtual Runtime::Task<BracketResult<std::optional<Progress>>> FetchTournamentProgressAsync(
        BracketTournamentEvent event) = 0;
    // Sends the player's flock power first; nothing is registered when that fails.
    virtual Runtime::Task<BracketResult<bool>> SignUpPlayerAsync(BracketTournamentEvent event) = 0;
    // Asks the server for a run of the round and, when it gives one, hands the run to the run
    // entry point.
    virtual Runtime::Task<BracketResult<bool>> StartBracketTournamentRunAsync(
        BracketTournamentEvent event, Runtime::Guid tournamentId, int32_t roundNum, Runtime::DateTime roundEndTime,
        std::shared_ptr<const PlayerProfile> opponentProfile, int32_t opponentScore) = 0;
    // Pays the extra try's gems only after the server sold it.
    virtual Runtime::Task<BracketResult<BracketTournamentPurchaseStatus>> PurchaseRetryTicketAsync(
        BracketTournamentEvent event) = 0;
    // The reward the server granted, for display; the server deposits it.
    virtual Runtime::Task<BracketResult<std::optional<Reward>>> ClaimRewardsAsync(BracketTournamentEvent event) = 0;
};

}  // namespace Brask::Tezra::Events
