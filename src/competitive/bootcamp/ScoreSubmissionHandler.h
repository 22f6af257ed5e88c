#pragma once
// Sends the score of a finished bootcamp run to the game server and turns the answer into the
// submission data the score-event post-run popups show. A run that outlived its tournament, or
// one without an end date, is never sent.
//
// Main thread only; one request at a time per run.

#include <memory>
#include <optional>

#include "game/ports/competitive/ScoreSubmission.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Commons::ServerTime {
class IServerTime;
}
namespace Brask::Tezra::UI {
class IConnectingPopupStack;
}
namespace Brask::Tezra::Online {
class IDetailedErrorResponseHandler;
}

namespace Brask::Tezra::ScoreTournament {

class IScoreTournamentController;

class AQBScoreSubmissionHandler final : public Competitive::IAQBScoreSubmissionHandler {
public:
    struct Services {
        // Shows the connecting popup while the request runs.
        std::shared_ptr<UI::IConnectingPopupStack> ConnectingPopups;
        std::shared_ptr<Online::IDetailedErrorResponseHandler> ErrorResponseHandler;
        std::shared_ptr<Commons::ServerTime::IServerTime> ServerTime;
        std::shared_ptr<IScoreTournamentController> Controller;
    };

    // ArgumentNullException for a missing service.
    explicit AQBScoreSubmissionHandler(Services services);

    // InvalidOperationException when the run's outcome is not a score outcome or it has no
    // run validator. The connecting popup is closed on every path before anything else shows.
    Runtime::Task<std::optional<Competitive::AQBScoreSubmissionData>> HandleScoreSubmission(
        std::shared_ptr<GameStates::StartEventRunInfo> startEventRunInfo) override;

private:
    Services m_services;
};

}  // namespace Brask::Tezra::ScoreTournament
