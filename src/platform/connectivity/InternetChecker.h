#pragma once
// The connectivity check that screens run before they start online-only play: true when the
// backend session can be restored and the server time synced within the timeout (user input is
// off meanwhile), false otherwise.
//
// `InternetChecker` is the platform services' check, over the application's connection checker:
// - the silent check with a limit in seconds of unscaled time (input blocked on every path, also
//   when its routine is stopped; an answer after the limit is ignored);
// - the check with a retry prompt, which in this edition reports reachable at once;
// - the cached check, which skips the check when the last success is more recent than the tuning
//   cache time (its default 0 always checks); a failure leaves the last success as it was.
// `ShouldShowPopup` tells whether a connectivity popup may appear now: never in the boot and the
// main scenes, nor in the arena, its lobby and the first-time tutorial. `IsCorvaneInitialized`
// asks the service locator's `IBackendHubStatus` (false without one).
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bootstrap/commons/system/GameState.h"
#include "engine/routines/Routine.h"
#include "platform/connectivity/InternetRetryPrompt.h"
#include "runtime/tasks/Task.h"
#include "runtime/time/DateTime.h"
#include "ui/popups/GUIOfflinePopup.h"

namespace Brask::Tezra::Online {
class ConnectionChecker;
}
namespace Brask::Tezra::GameStates {
class IGameStateMachine;
}

namespace Brask::Tezra::Platform {

class IInternetChecker {
public:
    virtual ~IInternetChecker() = default;
    virtual Runtime::Task<bool> IsConnectedAsync(float timeoutSeconds) = 0;
};

// Whether the backend services' hub has finished initialising; the backend fills it.
class IBackendHubStatus {
public:
    virtual ~IBackendHubStatus() = default;
    virtual bool IsBackendHubInitialized() const = 0;
};

// What the checker uses; any may be absent (no connection checker: the silent check answers
// false; no cache time: 0; no clock: the system's; no scene name or state machine: not asked).
struct InternetCheckerServices {
    std::shared_ptr<Online::ConnectionChecker> Checker;
    std::function<int32_t()> CacheTimeInSeconds;
    std::function<Runtime::DateTime()> UtcNow;
    std::function<std::string()> ActiveSceneName;
    std::function<std::shared_ptr<GameStates::IGameStateMachine>()> StateMachine;
    // The retry prompt's: whether the game runs in offline mode (the service locator's offline-mode
    // checker when absent) and how the offline popup is shown (the current full-screen stack's).
    std::function<bool()> IsOfflineMode;
    std::function<UI::GUIOfflinePopup*(std::shared_ptr<UI::GUIOfflinePopup::InitContext>)> ShowOfflinePopup;
};

class InternetChecker final : public IInternetChecker, public IInternetRetryPrompt {
public:
    static constexpr int32_t TIME_BETWEEN_CHECKS = 3;
    static const std::vector<::Code::System::GameState>& DisabledConnectingPopupStates();

    explicit InternetChecker(InternetCheckerServices services);

    Runtime::Task<bool> IsConnectedAsync(float timeoutSeconds) override;
    Runtime::Task<bool> IsInternetReachableWithRetryPrompt(bool showConnectingPopup, bool skipSessionRestore,
                                                           bool canCloseRetryPromptInOfflineMode) override;
    // The cached check as a task.
    Runtime::Task<bool> IsInternetReachableCachedAsync();

    // The routines behind the tasks; each calls its callback once (when given).
    Engine::Routine IsInternetReachableRoutine(float timeOutAfterSeconds,
                                               std::function<void(bool)> isInternetReachableCallback);
    Engine::Routine IsInternetReachableRoutineWithRetryPrompt(std::function<void(bool)> isInternetReachableCallback,
                                                              bool showConnectingPopup, bool skipSessionRestore,
                                                              bool canCloseRetryPromptInOfflineMode);
    Engine::Routine IsInternetReachableCachedWithRetryPrompt(std::function<void(bool)> isInternetReachableCallback);

    // Shows the offline popup; its back button only when closing is allowed in offline mode and the
    // game runs in offline mode.
    UI::GUIOfflinePopup* CreateRetryPrompt(bool canCloseRetryPromptInOfflineMode);
    bool ShouldShowPopup() const;
    static bool IsCorvaneInitialized();
    double GetSecondsSinceLastCheck() const;
    Runtime::DateTime LastSuccessfulCheck() const { return *m_lastSuccessfulInternetReachableCheck; }

private:
    Runtime::DateTime UtcNow() const;

    InternetCheckerServices m_services;
    // Shared with the running cached routines, which may outlive a call's frame.
    std::shared_ptr<Runtime::DateTime> m_lastSuccessfulInternetReachableCheck;
};

}  // namespace Brask::Tezra::Platform
