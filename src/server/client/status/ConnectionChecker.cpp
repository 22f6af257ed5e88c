/*
 * Answers whether the server can be reached by running a frame routine and turning its callback
 * into a task. CheckConnectionAsync starts CheckConnection, which either hands over to
 * CheckSilently or answers straight away; the answer travels back through the callback into a
 * shared flag that the task reads once the routine has ended. The object keeps nothing but its
 * source of services between checks.
 */
#include "server/client/status/ConnectionChecker.h"

#include <utility>

#include "bootstrap/commons/async/RoutineHelper.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Time.h"
#include "runtime/tasks/Task.h"
#include "server/ports/gamestates/SessionRestore.h"
#include "server/ports/ui/UserInputSwitch.h"

namespace Brask::Tezra::Online {

namespace {

// Gives the input back when the check ends, however it ends (also when its routine is stopped).
class InputRestorer {
public:
    explicit InputRestorer(std::unique_ptr<Runtime::IDisposable> context) : m_context(std::move(context)) {}
    InputRestorer(const InputRestorer&) = delete;
    InputRestorer& operator=(const InputRestorer&) = delete;
    ~InputRestorer() {
        if (m_context) m_context->Dispose();
    }

private:
    std::unique_ptr<Runtime::IDisposable> m_context;
};

struct SyncAnswer {
    bool answered = false;
    bool succeeded = false;
};

}  // namespace

ConnectionChecker::ConnectionChecker()
    : ConnectionChecker([] {
          return ConnectionCheckServices{ServiceLocator<Commons::ServerTime::IServerTime>::Service(),
                                         ServiceLocator<UI::IUserInputSwitch>::Service(),
                                         ServiceLocator<GameStates::ISessionRestore>::Service()};
      }) {}

ConnectionChecker::ConnectionChecker(ServicesSource services) : m_services(std::move(services)) {}

Engine::Routine ConnectionChecker::CheckSilently(float timeoutSeconds, std::function<void(bool)> onAnswer) {
    bool connected = false;
    {
        // These copies keep the services alive while the routine is suspended. An empty source
        // gives three null pointers, and the check then answers false without waiting.
        const ConnectionCheckServices services = m_services ? m_services() : ConnectionCheckServices{};
        // Destroyed before the services above, so the input is given back while the switch is
        // still held.
        InputRestorer input(services.Input ? services.Input->DisableUserInput() : nullptr);
        if (services.SessionRestore) {
            // The sync is asked, and the limit starts, once the restore has ended.
            Engine::Routine restore = services.SessionRestore->TrySessionRestore();
            co_yield std::move(restore);
        }
        if (services.ServerTime) {
            // Shared with the callback, which may still be called after this routine has ended and
            // its locals are gone.
            auto answer = std::make_shared<SyncAnswer>();
            services.ServerTime->SyncWithServer([answer](bool succeeded) {
                answer->answered = true;
                answer->succeeded = succeeded;
            });
            // An answer arriving after the limit is ignored.
            float remaining = timeoutSeconds;
            // The answer is tested before the time, so one that arrives during a long last frame
            // still counts. With a limit of 5 s and frames of 0.5 s, the tenth pass brings the
            // rest to 0 and stops, after nine waits.
            while (!answer->answered) {
                remaining -= Engine::Time::UnscaledDeltaTime();
                if (remaining <= 0.0f) break;
                co_yield nullptr;
            }
            connected = answer->answered && answer->succeeded;
        }
        // The answer comes while input is still off; the input comes back right after.
        if (onAnswer) onAnswer(connected);
    }
}

Engine::Routine ConnectionChecker::CheckConnection(bool silent, bool, bool,
                                                   std::function<void(bool)> onConnectionEstablished) {
    if (silent) {
        co_yield CheckSilently(SilentCheckTimeoutSeconds, std::move(onConnectionEstablished));
        // Needed because the callback has been moved away above and must not be used again below.
        co_return;
    }
    // The prompting check reports reachable at once.
    if (onConnectionEstablished) onConnectionEstablished(true);
}

Runtime::Task<bool> ConnectionChecker::CheckConnectionAsync(bool silent, bool showConnectionPopup,
                                                            bool canCloseRetryPopupInOfflineMode) {
    auto result = std::make_shared<bool>(false);
    auto routine =
        std::make_shared<Engine::Routine>(CheckConnection(silent, showConnectionPopup, canCloseRetryPopupInOfflineMode,
                                                          [result](bool connected) { *result = connected; }));
    try {
        co_await RoutineHelper::RunRoutineAsTask(routine);
    } catch (...) {
        // An exception from the routine gives false, whatever the routine had reported before it.
        co_return false;
    }
    co_return *result;
}

}  // namespace Brask::Tezra::Online
