/*
 * Runs the store readiness check as one routine over a set of replaceable callbacks, and binds
 * those callbacks to the application's services. The routine yields to each step in turn and
 * reports through onDone; the asynchronous form runs it on the shared routine host and turns the
 * report into a task result. The closing of the connecting popup is kept in a guard, which the
 * routine empties on its normal ends and whose destructor acts when the routine is cut short. The
 * bound callbacks look their services up at each use, so the helper can be made before those
 * services exist.
 */
#include "store/offers/screens/ShopScreenHelper.h"

#include <exception>
#include <string>
#include <utility>

#include "bootstrap/commons/async/RoutineHelper.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "bootstrap/ports/ui/ConnectingPopup.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "game/orchestration/root/Game.h"
#include "platform/connectivity/InternetRetryPrompt.h"
#include "platform/connectivity/InternetChecker.h"
#include "runtime/di/IObjectResolver.h"
#include "runtime/di/LifetimeScope.h"
#include "store/billing/PaymentController.h"
#include "store/billing/PaymentReadinessCalls.h"
#include "ui/core/IUICore.h"
#include "ui/popups/GUIAdvisorCharacter.h"

namespace Brask::Tezra::Offers {

namespace {

// Closes the connecting popup when the check ends on any path; a check stopped before its end
// closes it on the shared routine host.
class ConnectingPopupGuard {
public:
    explicit ConnectingPopupGuard(std::function<Engine::Routine()> close) : m_close(std::move(close)) {}
    // Not copyable, since two guards holding the same routine would close the popup twice.
    ConnectingPopupGuard(const ConnectingPopupGuard&) = delete;
    ConnectingPopupGuard& operator=(const ConnectingPopupGuard&) = delete;
    ~ConnectingPopupGuard() {
        // Nothing is left to do when the closing was already taken or no popup was shown, and
        // nothing can be run once the host is gone.
        if (!m_close || RoutineHelper::IsDestroyed()) return;
        // Never throws out of a routine's teardown (the application may be ending).
        try {
            // A destructor cannot wait for a routine, so the closing is handed to the shared host
            // and goes on there by itself.
            RoutineHelper::RunRoutine(Take()());
        } catch (const std::exception& error) {
            Engine::Debug::LogWarning(std::string("[ShopScreenHelper] The connecting popup was not closed: ") +
                                      error.what());
        }
    }
    // Empties the guard, so the closing is started at most once, either by CloseConnecting or by
    // the destructor.
    std::function<Engine::Routine()> Take() { return std::exchange(m_close, nullptr); }

private:
    std::function<Engine::Routine()> m_close;
};

// Yields the closing so that the caller goes on only after it has ended. The guard is taken by
// reference: it lives in the calling routine, which is suspended meanwhile.
Engine::Routine CloseConnecting(ConnectingPopupGuard& guard) {
    std::function<Engine::Routine()> close = guard.Take();
    if (close) co_yield close();
}

}  // namespace

ShopScreenHelper::ShopScreenHelper(Services services) : m_services(std::make_shared<Services>(std::move(services))) {}

// Reports false when the internet is not reachable, otherwise whether the payments are initialised
// at the end. A routine stopped before that does not call onDone.
Engine::Routine ShopScreenHelper::CheckInternetAndPaymentRoutine(bool isInternetCheckSilent,
                                                                 std::function<void(bool)> onDone) {
    // The services and the message are held by the routine, which may outlive this helper.
    std::shared_ptr<Services> services = m_services;
    const std::string noShopItemsMessage = m_noShopItemsMessage;
    // The callback is moved out before it is called, so it cannot be called a second time.
    auto answer = [&onDone](bool usable) {
        if (auto done = std::exchange(onDone, nullptr)) done(usable);
    };
    ConnectingPopupGuard connecting(services->ShowConnectingPopup ? services->ShowConnectingPopup()
                                                                  : std::function<Engine::Routine()>());
    if (services->TrySessionRestore) co_yield services->TrySessionRestore();

    // A missing InternetRequired counts as not required, and the reachability check is then
    // skipped.
    const bool internetRequired = services->InternetRequired && services->InternetRequired();
    if (internetRequired && services->CheckReachability) {
        // Shared with the check, which can then still write its result if this routine is
        // destroyed first.
        auto reachable = std::make_shared<bool>(false);
        co_yield services->CheckReachability(isInternetCheckSilent, reachable);
        if (!*reachable) {
            co_yield CloseConnecting(connecting);
            answer(false);
            co_return;
        }
    }

    // Asked anew at each use, because the answer can change during the waits.
    auto initialized = [&services] { return services->PaymentsInitialized && services->PaymentsInitialized(); };
    if (!initialized()) {
        // This call is not waited for itself; the loop below polls once per resumption until the
        // initialising is over, whether it succeeded or not. The outcome is read afterwards.
        if (services->InitializePayments) services->InitializePayments();
        while (services->PaymentsInitializing && services->PaymentsInitializing()) co_yield nullptr;
    }
    if (initialized()) {
        if (services->ConsumeAnyUnconsumedVouchers) {
            // Both callbacks hold the flag, so one that comes after the routine was stopped still
            // writes to valid memory. An error ends the wait just as success does and leaves the
            // answer unchanged.
            auto ended = std::make_shared<bool>(false);
            services->ConsumeAnyUnconsumedVouchers(
                [ended] { *ended = true; },
                [ended](const std::string& message) {
                    Engine::Debug::LogWarning("[ShopScreenHelper] Consuming the held vouchers failed: " + message);
                    *ended = true;
                });
            while (!*ended) co_yield nullptr;
        }
    } else if (!noShopItemsMessage.empty() && services->SayAdvisor) {
        services->SayAdvisor(noShopItemsMessage, NO_SHOP_ITEMS_SECONDS);
    }
    // Closed here and not left to the guard's destructor, which would start the closing without
    // waiting, so that onDone would run with the popup still on screen.
    co_yield CloseConnecting(connecting);
    answer(initialized());
}

// The routine writes its answer into the shared flag, and the flag is read only after the run has
// been awaited. The value of the run itself is not used.
Runtime::Task<bool> ShopScreenHelper::CheckInternetAndPaymentsAsync(bool silentInternetCheck) {
    auto usable = std::make_shared<bool>(false);
    auto routine = std::make_shared<Engine::Routine>(
        CheckInternetAndPaymentRoutine(silentInternetCheck, [usable](bool result) { *usable = result; }));
    Runtime::Task<bool> run = RoutineHelper::RunRoutineAsTask(std::move(routine));
    co_await run;
    co_return *usable;
}

// ---- the application's services ----

namespace {

// Gives a function that looks the service up at each call. It holds the container weakly, so the
// callbacks do not keep it alive; once the container is gone, or if the resolver is no
// LifetimeScope, the function answers null.
template <class T>
std::function<std::shared_ptr<T>()> ResolveEachTime(Runtime::DI::IObjectResolver& resolver) {
    auto* scope = dynamic_cast<Runtime::DI::LifetimeScope*>(&resolver);
    std::weak_ptr<Runtime::DI::LifetimeScope> container =
        scope ? scope->weak_from_this() : std::weak_ptr<Runtime::DI::LifetimeScope>();
    return [container] {
        std::shared_ptr<T> service;
        if (auto alive = container.lock()) alive->TryResolve(service);
        return service;
    };
}

// Turns a task into a routine by polling it. A faulted or cancelled task gives false, and a fault
// is logged and not thrown, so the calling routine goes on. The result may be null when the
// outcome does not matter.
Engine::Routine AwaitTask(Runtime::Task<bool> task, std::shared_ptr<bool> result) {
    while (!task.IsCompleted()) co_yield nullptr;
    if (result) *result = task.IsCompletedSuccessfully() && task.Result();
    if (task.IsFaulted()) Engine::Debug::LogException(task.Exception());
}

Engine::Routine CloseConnectingPopup(std::shared_ptr<UI::IConnectingPopup> popup) {
    if (!popup) co_return;
    if (auto closing = popup->BackAfterTween()) co_yield closing;
}

}  // namespace

// The resolver is used only during this call; the callbacks keep the weak container reference from
// ResolveEachTime.
ShopScreenHelper::Services BindShopScreenHelperServices(Runtime::DI::IObjectResolver& resolver) {
    auto payments = ResolveEachTime<Payment::PaymentController>(resolver);
    auto connecting = ResolveEachTime<UI::IConnectingPopupStack>(resolver);
    auto retryPrompt = ResolveEachTime<Platform::IInternetRetryPrompt>(resolver);
    auto internet = ResolveEachTime<Platform::IInternetChecker>(resolver);

    ShopScreenHelper::Services services;
    services.ShowConnectingPopup = [connecting]() -> std::function<Engine::Routine()> {
        auto stack = connecting();
        if (!stack) {
            Engine::Debug::LogError("[ShopScreenHelper] No connecting popup stack is bound.");
            return {};
        }
        std::shared_ptr<UI::IConnectingPopup> popup =
            stack->ShowConnectingPopup(UI::GUIConnectingPopupInitContext{UI::ConnectionType::InternetConnection});
        // The popup is passed by value to a separate routine, which keeps it in its own frame. A
        // routine written as this lambda would read its capture from the function object, which
        // the guard destroys right after the call.
        return [popup] { return CloseConnectingPopup(popup); };
    };
    services.TrySessionRestore = []() -> Engine::Routine {
        if (!GameStates::Game::HasExistingInstance()) co_return;
        Runtime::Task<bool> restoring = GameStates::Game::Instance()->TrySessionRestore();
        // The outcome is dropped: a failed restore is logged, and the readiness check goes on.
        co_yield AwaitTask(std::move(restoring), nullptr);
    };
    const Payment::PaymentReadinessCalls paymentCalls =
        Payment::MakePaymentReadinessCalls(payments, "[ShopScreenHelper]");
    services.InternetRequired = paymentCalls.InternetRequired;
    // Starts from not reachable, so each early return below counts as offline. An unbound checker
    // or prompt thus fails the check, whereas an empty CheckReachability passes it. The lambda is
    // itself a routine and reads its captures from the Services object, which the running check
    // keeps alive.
    services.CheckReachability = [retryPrompt, internet](bool silent,
                                                         std::shared_ptr<bool> reachable) -> Engine::Routine {
        *reachable = false;
        if (silent) {
            auto checker = internet();
            if (!checker) {
                Engine::Debug::LogError("[ShopScreenHelper] No internet check is bound.");
                co_return;
            }
            Runtime::Task<bool> check = checker->IsConnectedAsync(ShopScreenHelper::SILENT_INTERNET_CHECK_SECONDS);
            co_yield AwaitTask(std::move(check), reachable);
            co_return;
        }
        auto prompt = retryPrompt();
        if (!prompt) {
            Engine::Debug::LogError("[ShopScreenHelper] No internet check with retry prompt is bound.");
            co_return;
        }
        Runtime::Task<bool> check = prompt->IsInternetReachableWithRetryPrompt(false, false, true);
        co_yield AwaitTask(std::move(check), reachable);
    };
    services.PaymentsInitialized = paymentCalls.Initialized;
    services.PaymentsInitializing = paymentCalls.Initializing;
    services.InitializePayments = paymentCalls.Initialize;
    services.ConsumeAnyUnconsumedVouchers = paymentCalls.ConsumeAnyUnconsumedVouchers;
    services.SayAdvisor = [](const std::string& key, float seconds) {
        auto core = ::ServiceLocator<UI::IUICore>::Service();
        UI::GUIAdvisorCharacter* advisor = core ? core->Advisor() : nullptr;
        // Without an advisor the line is only logged, and the check still gives its answer.
        if (advisor == nullptr) {
            Engine::Debug::LogError("[ShopScreenHelper] No advisor to say \"" + key + "\".");
            return;
        }
        auto localization = ::ServiceLocator<Frameworks::Localization::ILocalizationAdapter>::Service();
        // Without a localisation service the advisor says the key itself.
        advisor->SetText(localization ? localization->Get(key) : key, seconds, UI::GUIAdvisorCharacter::Side::Right,
                         UI::GUIAdvisorCharacter::DEFAULT_CHARACTER, Engine::Vector3{});
    };
    return services;
}

}  // namespace Brask::Tezra::Offers
