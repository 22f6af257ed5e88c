/*
 * Answers whether the game can reach its backend, either through engine routines that report to a
 * callback or through tasks that give a bool. Each task method makes a shared flag, hands a
 * routine a callback that writes it, and lets RunForAnswer run the routine and read the flag. The
 * cached check shares the date of its last success with its callback and goes on to the
 * retry-prompt routine once that date is too old. Separate queries decide whether a popup may
 * appear now and build the offline popup.
 */
#include "platform/connectivity/InternetChecker.h"

#include <algorithm>
#include <utility>

#include "bootstrap/commons/async/RoutineHelper.h"
#include "bootstrap/ports/gamestates/GameStateMachine.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "server/client/status/ConnectionChecker.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/PopupStackAdapter.h"
#include "ui/ports/backend/OfflineAccess.h"

namespace Brask::Tezra::Platform {

namespace {

// The fallback date of the server clock: the first cached check always runs.
Runtime::DateTime FallbackDate() { return Runtime::DateTime(2005, 1, 1, 0, 0, 0, Runtime::DateTimeKind::Utc); }

// Turns a callback-style routine into a bool task. The answer counts only if the run itself
// reports true, so a run that reports false or throws gives false even if the callback had already
// stored true. Both parameters are taken by value, which keeps them in the coroutine's frame while
// it is suspended.
Runtime::Task<bool> RunForAnswer(Engine::Routine routine, std::shared_ptr<bool> answer) {
    auto held = std::make_shared<Engine::Routine>(std::move(routine));
    bool ended = false;
    try {
        ended = co_await RoutineHelper::RunRoutineAsTask(held);
    } catch (...) {
        co_return false;
    }
    co_return ended&&* answer;
}

}  // namespace

const std::vector<::Code::System::GameState>& InternetChecker::DisabledConnectingPopupStates() {
    static const std::vector<::Code::System::GameState> states{::Code::System::GameState::Arena,
                                                               ::Code::System::GameState::ArenaLobby,
                                                               ::Code::System::GameState::FirstTimeFTUE};
    return states;
}

InternetChecker::InternetChecker(InternetCheckerServices services)
    : m_services(std::move(services)),
      m_lastSuccessfulInternetReachableCheck(std::make_shared<Runtime::DateTime>(FallbackDate())) {}

Runtime::DateTime InternetChecker::UtcNow() const {
    return m_services.UtcNow ? m_services.UtcNow() : Runtime::DateTime::UtcNow();
}

Engine::Routine InternetChecker::IsInternetReachableRoutine(float timeOutAfterSeconds,
                                                            std::function<void(bool)> isInternetReachableCallback) {
    // The local copy keeps the connection checker alive in the routine's frame while the yielded
    // check runs.
    std::shared_ptr<Online::ConnectionChecker> checker = m_services.Checker;
    if (!checker) {
        if (isInternetReachableCallback) isInternetReachableCallback(false);
        co_return;
    }
    co_yield checker->CheckSilently(timeOutAfterSeconds, std::move(isInternetReachableCallback));
}

Engine::Routine InternetChecker::IsInternetReachableRoutineWithRetryPrompt(
    std::function<void(bool)> isInternetReachableCallback, bool, bool, bool) {
    // This edition reports reachable at once; the flags have no effect.
    if (isInternetReachableCallback) isInternetReachableCallback(true);
    co_return;
}

Engine::Routine InternetChecker::IsInternetReachableCachedWithRetryPrompt(
    std::function<void(bool)> isInternetReachableCallback) {
    const int32_t cacheTime = m_services.CacheTimeInSeconds ? m_services.CacheTimeInSeconds() : 0;
    // The comparison is strict. With a cache time of 30, a success 12 or exactly 30 seconds ago is
    // reused, while one 31 seconds ago leads to a new check.
    if (GetSecondsSinceLastCheck() > static_cast<double>(cacheTime)) {
        auto last = m_lastSuccessfulInternetReachableCheck;
        auto now = m_services.UtcNow;
        // The callback holds the shared date and a copy of the clock instead of `this`, so it does
        // not depend on the checker's lifetime. It stamps the moment the answer arrives, and does
        // so before passing the answer on, so the caller's callback already sees the new date.
        auto inner = [last, now, callback = std::move(isInternetReachableCallback)](bool reachable) {
            if (reachable) *last = now ? now() : Runtime::DateTime::UtcNow();
            if (callback) callback(reachable);
        };
        co_yield IsInternetReachableRoutineWithRetryPrompt(std::move(inner), false, false, false);
        co_return;
    }
    // Yields once before answering, so that a cached answer also comes after the routine's first
    // step and not within it.
    co_yield nullptr;
    if (isInternetReachableCallback) isInternetReachableCallback(true);
}

Runtime::Task<bool> InternetChecker::IsConnectedAsync(float timeoutSeconds) {
    // The flag is owned jointly by the callback and the task, so it outlives this call. It starts
    // false, so a routine that ends without calling back counts as not connected.
    auto answer = std::make_shared<bool>(false);
    return RunForAnswer(IsInternetReachableRoutine(timeoutSeconds, [answer](bool reachable) { *answer = reachable; }),
                        answer);
}

Runtime::Task<bool> InternetChecker::IsInternetReachableWithRetryPrompt(bool showConnectingPopup,
                                                                        bool skipSessionRestore,
                                                                        bool canCloseRetryPromptInOfflineMode) {
    auto answer = std::make_shared<bool>(false);
    return RunForAnswer(IsInternetReachableRoutineWithRetryPrompt([answer](bool reachable) { *answer = reachable; },
                                                                  showConnectingPopup, skipSessionRestore,
                                                                  canCloseRetryPromptInOfflineMode),
                        answer);
}

Runtime::Task<bool> InternetChecker::IsInternetReachableCachedAsync() {
    auto answer = std::make_shared<bool>(false);
    return RunForAnswer(IsInternetReachableCachedWithRetryPrompt([answer](bool reachable) { *answer = reachable; }),
                        answer);
}

UI::GUIOfflinePopup* InternetChecker::CreateRetryPrompt(bool canCloseRetryPromptInOfflineMode) {
    bool offline = false;
    // Offline mode is asked only when closing is allowed, because the back button needs both. The
    // injected function takes precedence over the located service; with neither, `offline` stays
    // false and the button is hidden.
    if (canCloseRetryPromptInOfflineMode) {
        if (m_services.IsOfflineMode) {
            offline = m_services.IsOfflineMode();
        } else if (auto checker = ::ServiceLocator<Backend::UIPorts::IOfflineModeChecker>::Service()) {
            offline = checker->IsOfflineMode();
        }
    }
    auto context = std::make_shared<UI::GUIOfflinePopup::InitContext>();
    context->HideBackButton = !(canCloseRetryPromptInOfflineMode && offline);
    // When this function is set it replaces the popup stack altogether. Otherwise the result is
    // null if there is no stack, and callers must allow for that.
    if (m_services.ShowOfflinePopup) return m_services.ShowOfflinePopup(std::move(context));
    UI::IFullScreenPopupStack* stack = UI::CurrentFullScreenPopupStack();
    if (stack == nullptr) {
        Engine::Debug::LogError("[InternetChecker] The retry prompt needs the UI's popup stack.");
        return nullptr;
    }
    return stack->Show<UI::GUIOfflinePopup>(std::move(context));
}

bool InternetChecker::IsCorvaneInitialized() {
    std::shared_ptr<IBackendHubStatus> status = ::ServiceLocator<IBackendHubStatus>::Service();
    return status && status->IsBackendHubInitialized();
}

bool InternetChecker::ShouldShowPopup() const {
    const std::string scene = m_services.ActiveSceneName ? m_services.ActiveSceneName() : std::string();
    if (scene == "Boot" || scene == "Main") return false;
    // A machine that is absent or has no current state blocks nothing; HasCurrentState is tested
    // before CurrentState is read.
    auto machine = m_services.StateMachine ? m_services.StateMachine() : nullptr;
    if (machine && machine->HasCurrentState()) {
        const auto& disabled = DisabledConnectingPopupStates();
        if (std::find(disabled.begin(), disabled.end(), machine->CurrentState()) != disabled.end()) return false;
    }
    return true;
}

// Counts from the last success, not the last attempt. A failure does not move the date, so the
// next cached call checks again.
double InternetChecker::GetSecondsSinceLastCheck() const {
    return (UtcNow() - *m_lastSuccessfulInternetReachableCheck).TotalSeconds();
}

}  // namespace Brask::Tezra::Platform
