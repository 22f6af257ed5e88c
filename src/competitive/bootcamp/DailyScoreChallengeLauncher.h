#pragma once
// The one way into the bootcamp lobby. GoToDailyScoreChallengeAsync checks that the mode is
// switched on, online and unlocked, logs the player in, sends the flock power, fetches the
// tournament, refuses entry between seasons, fetches the clan board when that is switched on and
// hands over to LaunchDailyScoreChallengeHandler. Every flow that gets past the unlock check
// creates one UI operation and every path finishes it: the lobby requested, an error shown, entry
// refused between seasons, or a login flow that ended without going on.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "competitive/aquilor/DailyScoreChallengeLauncher.h"
#include "runtime/Guid.h"
#include "runtime/tasks/Task.h"
#include "runtime/time/DateTime.h"
#include "server/client/http/HttpErrors.h"
#include "server/model/tournaments/ScoreTournamentRequests.h"

namespace Brask::Tezra::UI {
class AsyncOperation;
}
namespace Brask::Tezra::UI::Ports {
class IClosablePopup;
}
namespace Brask::Tezra::ScoreTournament {
class IScoreTournamentController;
}

namespace Brask::Tezra::Competitive {

using BootcampOperation = std::shared_ptr<UI::AsyncOperation>;

// A member left empty is a service that is not there: the switches then count as on, the offline
// guard and the gate block nothing; a missing login, flock power or controller step fails the flow
// (logged, operation finished).
struct DailyScoreChallengeLauncherServices {
    using TournamentResponse = GameServer::Common::Http::Tournaments::ScoreTournamentResponse;
    using ProfileLoginContinuation = std::function<void(BootcampOperation, std::shared_ptr<UI::Ports::IClosablePopup>)>;

    std::function<bool()> DailyScoreChallengeEnabled;
    std::function<bool()> ClanLeaderboardEnabled;
    // The age gate and consents.
    std::function<bool()> HasFeatureAccess;
    // True when the mode must stay closed offline (the guard has told the player).
    std::function<Runtime::Task<bool>()> TryBlockOffline;
    // The bootcamp's unlock: none while unlocked, the localised lock reason while locked.
    std::function<std::optional<std::string>()> LockReason;
    // The advisor's line: localised text, seconds, on the left (else right), as the character.
    std::function<void(const std::string& text, float seconds, bool left, const std::string& character)> ShowAdvisor;
    std::function<std::string(const std::string& key)> Localize;
    // Logs in, checks the ban and runs the continuation with the operation and its connecting
    // popup when the player may go on; it may end without doing so.
    std::function<Runtime::Task<void>(BootcampOperation, ProfileLoginContinuation, Engine::Transform*)> ProfileLogin;
    // Sends the deck's current flock power.
    std::function<Runtime::Task<Online::HttpResponse<std::string>>()> UpdateFlockPower;
    std::shared_ptr<ScoreTournament::IScoreTournamentController> Controller;
    std::function<Runtime::DateTime()> Now;
    // The clan of the game-server player record; none without one.
    std::function<std::optional<Runtime::Guid>()> PlayerClanId;
    // The server error handler's popup.
    std::function<Runtime::Task<void>(const Online::DetailedErrorResponse&)> ShowError;
    std::function<void(BootcampOperation, std::optional<TournamentResponse>, ScoreTournamentStartScreenType)>
        StartLobby;

    static DailyScoreChallengeLauncherServices FromServiceLocator();
};

class DailyScoreChallengeLauncher final : public IDailyScoreChallengeLauncher {
public:
    static constexpr const char* AQB_HEADER_TEXT_KEY = "Score-Challenge-Header";
    static constexpr const char* AQB_WAIT_TEXT_KEY = "Score-Challenge-Wait-Message";
    static constexpr const char* AdvisorCharacter = "DarEzid";
    static constexpr float ADVISOR_TIMER = 3.0F;
    static constexpr float LockedAdvisorSeconds = 2.0F;

    // The services of the service locator, read when a flow starts.
    explicit DailyScoreChallengeLauncher(ScoreTournamentStartScreenType type) : m_type(type) {}
    DailyScoreChallengeLauncher(ScoreTournamentStartScreenType type, DailyScoreChallengeLauncherServices services)
        : m_type(type), m_services(std::move(services)) {}

    bool IsDailyScoreUnlocked() override;
    // Ends when the flow has ended: quietly when blocked, otherwise once its operation finished.
    Runtime::Task<void> GoToDailyScoreChallengeAsync(Engine::Transform* origin) override;
    ScoreTournamentStartScreenType StartScreenType() const noexcept { return m_type; }

    // With access and the mode switched on, runs a lobby launcher's way in bound to `op` (finished
    // when it ends) and returns at once; otherwise `op` finishes at once, having launched nothing.
    static void LaunchDailyScoreEvent(BootcampOperation op, Engine::Transform* origin,
                                      std::optional<DailyScoreChallengeLauncherServices> services = std::nullopt);

private:
    using Services = std::shared_ptr<const DailyScoreChallengeLauncherServices>;
    Services Resolved() const;
    static Runtime::Task<void> Run(Services services, ScoreTournamentStartScreenType type, Engine::Transform* origin);
    static Runtime::Task<void> SetUpData(Services services, ScoreTournamentStartScreenType type, BootcampOperation op,
                                         std::shared_ptr<UI::Ports::IClosablePopup> connectingPopup);
    static Runtime::Task<void> ConnectionError(Services services, BootcampOperation op,
                                               std::shared_ptr<UI::Ports::IClosablePopup> connectingPopup,
                                               Online::DetailedErrorResponse error);

    ScoreTournamentStartScreenType m_type;
    std::optional<DailyScoreChallengeLauncherServices> m_services;
};

// Whether the season or its tournament has ended at `now` so that no one may enter: after the
// season's grace period, or after the end of a tournament the server still holds as pending.
bool IsBetweenSeasons(const GameServer::Common::Http::Tournaments::ScoreTournamentResponse& response,
                      Runtime::DateTime now);

}  // namespace Brask::Tezra::Competitive
