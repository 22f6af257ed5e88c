#pragma once
// What the post-run popups of event runs use of the live events core and the
// live event content, which build on the game module: the bracket round's
// score submission, a gameplay event's completed levels, the gameplay event's
// result screen and the eagle bootcamp's room reward popup. Declared here; the
// owners implement them.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/routines/Routine.h"
#include "runtime/Guid.h"
#include "runtime/tasks/Task.h"
#include "runtime/time/DateTime.h"
#include "server/client/http/HttpErrors.h"

namespace Brask::Tezra::RunValidation::Common {
class IRunValidationManager;
}
namespace Brask::Tezra::GameServer::Common::Models::Events {
class GameplayEventConfiguration;
}

namespace Brask::Tezra::Events {

struct BracketScoreSubmissionResult {
    bool Success = false;
    // The server's error; none when the request failed without one.
    std::optional<Online::DetailedErrorResponse> ErrorResponse;
};

// The bracket tournament controller's score submission.
class IBracketTournamentScoreSubmission {
public:
    virtual ~IBracketTournamentScoreSubmission() = default;
    virtual Runtime::Task<BracketScoreSubmissionResult> SubmitScoreAsync(
        Runtime::Guid eventId, Runtime::Guid runTicketId, Runtime::DateTime endDate,
        std::shared_ptr<RunValidation::Common::IRunValidationManager> validator, int32_t score) = 0;
};

// The gameplay challenge data of a gameplay event, by the event's id.
class IGameplayChallengeProgress {
public:
    virtual ~IGameplayChallengeProgress() = default;
    virtual int32_t CompletedLevels(const Runtime::Guid& eventId) = 0;
};

// The room reward popup of the eagle bootcamp, shown on the full-screen popup stack.
class IBootcampRoomRewardPopup {
public:
    virtual ~IBootcampRoomRewardPopup() = default;
    // Real seconds the popup stays before it hides.
    virtual float IdleTime() const = 0;
    virtual Engine::Routine HideAnimation() = 0;
    virtual void Back() = 0;
};

// Shows the result screens of event runs on the full-screen popup stack. A screen that cannot be
// created answers none.
class IEventResultScreens {
public:
    virtual ~IEventResultScreens() = default;
    // The gameplay event's result screen; answers its idle time in real seconds.
    virtual std::optional<float> ShowGameplayEventResultScreen(
        int32_t level, bool completedLevel,
        std::shared_ptr<const GameServer::Common::Models::Events::GameplayEventConfiguration> event) = 0;
    virtual std::shared_ptr<IBootcampRoomRewardPopup> ShowBootcampRoomRewardPopup(
        int32_t roomsCleared, int32_t coinsRewarded, std::optional<int32_t> coinRushMultiplier) = 0;
};

}  // namespace Brask::Tezra::Events
