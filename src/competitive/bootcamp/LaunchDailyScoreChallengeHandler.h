#pragma once
// The last step into the bootcamp: a connection check with a retry prompt, then the request for
// the lobby game state with the tournament answer and the first screen. Offline, the operation
// finishes and nothing else happens (the retry prompt was the message).
//
// Main thread only.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "competitive/aquilor/DailyScoreChallengeLauncher.h"
#include "runtime/tasks/Task.h"
#include "server/model/tournaments/ScoreTournamentRequests.h"

namespace Brask::Tezra::UI {
class AsyncOperation;
}
namespace Brask::Tezra::GameStates {
class IEventManager;
}
namespace Brask::Tezra::Platform {
class IInternetRetryPrompt;
}

namespace Brask::Tezra::ScoreTournament {

// Sent when the lobby is being requested.
struct LoadDailyScoreChallengeLobbyEventArgs {};

class LaunchDailyScoreChallengeHandler {
public:
    static constexpr const char* StartMeasureName = "Start";
    using Response = GameServer::Common::Http::Tournaments::ScoreTournamentResponse;

    struct Services {
        std::shared_ptr<Platform::IInternetRetryPrompt> RetryPrompt;
        std::shared_ptr<GameStates::IEventManager> Events;
        // Starts a performance measure; the located performance monitor's by default.
        std::function<void(const std::string& name)> StartMeasure;
        static Services FromServiceLocator();
    };

    // Checks the connection (connecting popup shown, session restored, the prompt not closable
    // offline), then loads the lobby; `op` finishes either way. Services left empty are the
    // service locator's; without a retry prompt the check counts as failed (logged).
    static Runtime::Task<void> Start(std::shared_ptr<UI::AsyncOperation> op, std::optional<Response> response,
                                     Competitive::ScoreTournamentStartScreenType startScreen, Services services = {});
    // Sends LoadDailyScoreChallengeLobbyEventArgs, starts the "Start" measure and requests the lobby
    // state with the state info; finishes `op`.
    static void LoadLobby(std::shared_ptr<UI::AsyncOperation> op, std::optional<Response> response,
                          Competitive::ScoreTournamentStartScreenType startScreen, const Services& services);
};

}  // namespace Brask::Tezra::ScoreTournament
