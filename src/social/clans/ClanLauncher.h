#pragma once
// The way from a clan button into the clan lobby: ClanLauncher checks consent, the offline guard
// and the clans unlock, logs the player in, sends the flock power and refreshes the clan;
// LaunchClansHandler checks the connection and asks for the lobby. Every flow that gets past the
// unlock check creates one UI operation, and every path finishes it: the lobby requested, an
// error shown, the connection given up, or a login flow that ended without going on.
//
// Nothing answers LoadClanLobbyEventArgs: no component requests the lobby state (ClanLobbyState.h)
// with a ClansStateInfo, so the clans flow ends with the request; no other flow enters the lobby.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "bootstrap/commons/system/StateInfo.h"
#include "runtime/Enum.h"
#include "runtime/Guid.h"
#include "runtime/tasks/Task.h"
#include "server/client/http/HttpErrors.h"

namespace Engine {
class Transform;
}
namespace Brask::Tezra::UI {
class AsyncOperation;
}
namespace Brask::Tezra::UI::Ports {
class IClosablePopup;
}
namespace Brask::Tezra::GameStates {
class IEventManager;
}
namespace Brask::Tezra::Platform {
class IInternetRetryPrompt;
}

namespace Brask::Tezra::Social {

namespace StartClanActions {
// What the lobby opens with.
enum class Action : int32_t { Standard = 0, Event = 1, FindClan = 2 };
TEZRA_ENUM(Action, Standard, Event, FindClan)
}  // namespace StartClanActions

// The lobby's entry request.
class ClansStateInfo final : public ::StateInfo {
public:
    ClansStateInfo(StartClanActions::Action entryAction, std::optional<Runtime::Guid> goToEventId)
        : EntryAction(entryAction), GoToEventId(goToEventId) {}

    StartClanActions::Action EntryAction = StartClanActions::Action::Standard;
    // The clan event to open.
    std::optional<Runtime::Guid> GoToEventId;
};

// Sent when the lobby is asked for.
struct LoadClanLobbyEventArgs {};

using ClanOperation = std::shared_ptr<UI::AsyncOperation>;

class LaunchClansHandler {
public:
    struct Services {
        std::shared_ptr<Platform::IInternetRetryPrompt> RetryPrompt;
        std::shared_ptr<GameStates::IEventManager> Events;
        static Services FromServiceLocator();
    };

    // Services left empty are the service locator's, looked up at each start.
    explicit LaunchClansHandler(Services services = {}) : m_services(std::move(services)) {}

    // Starts CheckInternetConnectionAndLoadClans and returns at once.
    void StartClans(ClanOperation op, std::optional<Runtime::Guid> eventId, StartClanActions::Action action);
    // Checks the connection with the retry prompt (connecting popup shown, session restored, the
    // prompt not closable offline); reachable: LoadClanLobby, otherwise `op` finishes. Without a
    // retry prompt the check counts as failed (logged); a check that faults finishes `op` too.
    Runtime::Task<void> CheckInternetConnectionAndLoadClans(ClanOperation op, std::optional<Runtime::Guid> eventId,
                                                            StartClanActions::Action action);
    // Sends LoadClanLobbyEventArgs, then finishes `op`.
    void LoadClanLobby(ClanOperation op, std::optional<Runtime::Guid> eventId, StartClanActions::Action action);

private:
    Services Resolved() const;

    Services m_services;
};

// A member left empty is a service that is not there: consent, the gate and the offline guard then
// block nothing; a missing login or flock power step fails the flow (logged, operation finished).
struct ClanLauncherServices {
    using ProfileLoginContinuation = std::function<void(ClanOperation, std::shared_ptr<UI::Ports::IClosablePopup>)>;

    // Whether the consent-based feature access grants the clans.
    std::function<bool()> HasClansConsent;
    // The clans unlock: none while unlocked, the localised lock reason while locked.
    std::function<std::optional<std::string>()> ClansLockReason;
    // True when the feature must stay closed offline (the guard has told the player).
    std::function<Runtime::Task<bool>()> TryBlockOffline;
    // The advisor's line: localised text, seconds, on the left, as the given character.
    std::function<void(const std::string& text, float seconds, const std::string& character)> ShowAdvisorLeft;
    std::function<std::string(const std::string& key)> Localize;
    // The profile login handler: logs in, checks the ban and runs the continuation with the
    // operation and its connecting popup when the player may go on; it may end without doing so.
    std::function<Runtime::Task<void>(ClanOperation, ProfileLoginContinuation, Engine::Transform*)> ProfileLogin;
    // The deck's total and hidden flock power.
    std::function<int32_t()> TotalFlockPower;
    std::function<int32_t()> HiddenFlockPower;
    // The flock power of the game-server player record; none without a record.
    std::function<std::optional<int32_t>()> RecordedFlockPower;
    // The tuning switch that sends the flock power at every entry (true when not wired).
    std::function<bool()> AlwaysUpdateFlockpower;
    std::function<Runtime::Task<Online::HttpResponse<std::string>>(int32_t total, int32_t hidden)> UpdateFlockPower;
    std::function<bool()> IsInClan;
    std::function<bool()> HasPendingJoinRequest;
    // Refreshes the own clan with its members; the player record (and with it the membership).
    std::function<Runtime::Task<void>()> RefreshClan;
    std::function<Runtime::Task<void>()> RefreshPlayer;
    // The server error handler's popup, with the way back to the start screen.
    std::function<void(const Online::DetailedErrorResponse&)> ShowError;
    std::function<void(ClanOperation, std::optional<Runtime::Guid>, StartClanActions::Action)> StartClans;

    static ClanLauncherServices FromServiceLocator();
};

class ClanLauncher {
public:
    static constexpr const char* LockedHeaderKey = "Clan-Hub-Header";
    static constexpr const char* AdvisorCharacter = "DarEzid";
    static constexpr float LockedAdvisorSeconds = 2.0F;

    // The services of the service locator, read when a flow starts.
    ClanLauncher() = default;
    explicit ClanLauncher(ClanLauncherServices services) : m_services(std::move(services)) {}

    bool CanAccess();
    // Ends when the flow has ended: quietly when blocked, otherwise once its operation finished.
    Runtime::Task<void> OpenAsync(std::optional<Runtime::Guid> eventId, StartClanActions::Action action,
                                  Engine::Transform* transform);
    // After the login: sends the flock power when due, refreshes the clan or the pending request,
    // closes the connecting popup and hands over to the launch handler. Every failure finishes `op`.
    Runtime::Task<void> GetClanData(ClanOperation op, std::shared_ptr<UI::Ports::IClosablePopup> connectingPopup,
                                    std::optional<Runtime::Guid> eventId, StartClanActions::Action action);
    bool CanUpdateFlockPower(int32_t totalFlockPower);

private:
    using Services = std::shared_ptr<const ClanLauncherServices>;
    static Runtime::Task<void> Open(Services services, std::optional<Runtime::Guid> eventId,
                                    StartClanActions::Action action, Engine::Transform* transform);
    static Runtime::Task<void> FetchClanData(Services services, ClanOperation op,
                                             std::shared_ptr<UI::Ports::IClosablePopup> connectingPopup,
                                             std::optional<Runtime::Guid> eventId, StartClanActions::Action action);
    static bool FlockPowerDue(const ClanLauncherServices& services, int32_t totalFlockPower);
    Services Resolved() const;

    std::optional<ClanLauncherServices> m_services;
};

}  // namespace Brask::Tezra::Social
