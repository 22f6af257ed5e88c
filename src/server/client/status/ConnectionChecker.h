#pragma once
// The one connection checker of the application, kept in the service locator and handed out by
// the container. A silent check switches the player's input off, runs a session restore to its end,
// then asks the server clock to synchronise, waiting frame by frame in unscaled time until the clock
// answers or 5 s have passed (so it also ends at time scale 0); the answer is whether the sync
// succeeded. `CheckSilently` is that check with a caller's limit: the frame's unscaled duration is
// taken off the limit from the frame of the sync request on, so a limit of 0 answers in that frame. The input comes
// back on every path. A prompting check reports reachable at once. A check never fails: anything that goes wrong counts
// as not connected.
//
// Main thread only.

#include <functional>
#include <memory>
#include <tuple>

#include "engine/routines/Routine.h"
#include "server/client/status/IConnectionChecker.h"

namespace Brask::Tezra::Commons::ServerTime {
class IServerTime;
}
namespace Brask::Tezra::UI {
class IUserInputSwitch;
}
namespace Brask::Tezra::GameStates {
class ISessionRestore;
}

namespace Brask::Tezra::Online {

// What a check uses; any of them may be absent (no clock: a silent check answers false).
struct ConnectionCheckServices {
    std::shared_ptr<Commons::ServerTime::IServerTime> ServerTime;
    std::shared_ptr<UI::IUserInputSwitch> Input;
    std::shared_ptr<GameStates::ISessionRestore> SessionRestore;
};

class ConnectionChecker final : public IConnectionChecker {
public:
    static constexpr float SilentCheckTimeoutSeconds = 5.0f;

    using Interfaces = std::tuple<IConnectionChecker>;
    using ServicesSource = std::function<ConnectionCheckServices()>;

    // The services are taken from the service locator at each check.
    ConnectionChecker();
    explicit ConnectionChecker(ServicesSource services);

    Runtime::Task<bool> CheckConnectionAsync(bool silent, bool showConnectionPopup,
                                             bool canCloseRetryPopupInOfflineMode) override;
    // The frame routine behind the task: calls `onConnectionEstablished` once with the answer.
    Engine::Routine CheckConnection(bool silent, bool showConnectionPopup, bool canCloseRetryPopupInOfflineMode,
                                    std::function<void(bool)> onConnectionEstablished);
    // The silent check with its own limit, in seconds: calls `onAnswer` once with the answer.
    Engine::Routine CheckSilently(float timeoutSeconds, std::function<void(bool)> onAnswer);

private:
    ServicesSource m_services;
};

}  // namespace Brask::Tezra::Online
