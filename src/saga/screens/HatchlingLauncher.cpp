/*
 * Runs the tap on the hatchling as a chain of static coroutines that share a const block of
 * services and a UI operation. Run handles the guard and the silent login, then branches on the
 * login result; the success branch goes through GetHatchlingData and the profile check to
 * OpenHatchlingSlingshotPopup. The connecting popup is handed along the chain, and a step that
 * receives it closes it before showing something else. Steps can return before the player is done,
 * so Run waits on the operation, and each path that has one must mark it finished.
 */
#include "saga/screens/HatchlingLauncher.h"

#include <exception>
#include <string>
#include <utility>

#include "bootstrap/commons/async/BraskTaskExtensions.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "player/account/Banning.h"
#include "player/account/ProfileHelpers.h"
#include "player/account/UIAccountServices.h"
#include "player/account/ports/AccountUIPorts.h"
#include "runtime/Exception.h"
#include "runtime/tasks/FireAndForget.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "server/client/http/HttpErrors.h"
#include "ui/core/GUIFullscreenPopup.h"
#include "ui/core/IUICore.h"
#include "ui/core/UIOperation.h"
#include "ui/popups/StartScreenAccess.h"

namespace Brask::Tezra::Hatchling {

Engine::Ref<Engine::Transform> HatchlingLauncher::s_origin;

namespace {

using Player::BackendPlayers::SilentLoginResult;

// The error must not be null, since rethrowing a null pointer is undefined; the callers test it
// first. Rethrowing is how the stored exception's type is recovered, and anything that is neither
// known type keeps the text "unknown error".
void LogFailure(const std::string& step, const std::exception_ptr& error) {
    std::string message = "unknown error";
    try {
        std::rethrow_exception(error);
    } catch (const Runtime::Exception& exception) {
        message = exception.Message();
    } catch (const std::exception& exception) {
        message = exception.what();
    } catch (...) {
    }
    Engine::Debug::LogError("[HatchlingLauncher] " + step + " failed: " + message);
}

// Closes the popup with its tween; a failure to close is logged, not passed on.
Runtime::Task<void> Close(std::shared_ptr<UI::Ports::IClosablePopup> popup) {
    // Null is allowed, so callers need not know whether a connecting popup was ever shown or was
    // closed earlier.
    if (!popup) co_return;
    std::exception_ptr failure;
    try {
        co_await popup->CloseAsync();
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) LogFailure("Closing the connecting popup", failure);
}

// A popup destroyed without closing cancels its close wait: the operation finishes then too.
Runtime::Task<void> FinishWhenGone(Runtime::Task<void> closed, std::shared_ptr<UI::AsyncOperation> operation) {
    try {
        co_await closed;
    } catch (...) {
    }
    operation->MarkAsFinished();
}

}  // namespace

// Apart from UtcNow, which is set unconditionally, a function is filled in only when its service
// was found, and the flow tests the function itself.
HatchlingLauncherServices HatchlingLauncherServices::FromServiceLocator() {
    HatchlingLauncherServices services;
    if (auto guard = ::ServiceLocator<UI::OfflineAccessBlock>::Service()) {
        services.TryBlockOffline = [guard] { return guard->TryBlock(); };
    }
    if (auto uiCore = ::ServiceLocator<UI::IUICore>::Service()) {
        services.Popups = std::make_shared<Player::Account::UICorePopups>(uiCore);
    }
    if (auto backend = ::ServiceLocator<Player::BackendPlayers::BackendPlayerController>::Service()) {
        services.SilentPlayerLogin = [backend] { return ::BraskTaskExtensions::ToTask(backend->SilentPlayerLogin()); };
        services.BackendPlayerBanExpiry = [backend]() -> std::optional<std::optional<Runtime::DateTime>> {
            // Two levels of optional keep two cases apart: the outer one is empty without a player
            // record, the inner one when the record has no expiry date. The profile check needs
            // only the outer one.
            const auto& player = backend->Player();
            if (!player) return std::nullopt;
            return player->BanExpirationDate;
        };
    }
    services.UtcNow = [] { return Runtime::DateTime::UtcNow(); };
    if (auto bans = ::ServiceLocator<Players::Banning::BanPopupFactory>::Service()) {
        services.ShowBanPopup = [bans](Runtime::DateTime expiry) -> Runtime::Task<void> {
            std::shared_ptr<Players::Banning::BanPopupPresenter> presenter =
                bans->Create(Players::Banning::ModReason::Unspecified, expiry);
            presenter->Show();
            return presenter->WaitUntilClosed();
        };
    }
    services.Hatchling = ::ServiceLocator<IHatchlingServerData>::Service();
    services.ErrorHandler = ::ServiceLocator<Online::IDetailedErrorResponseHandler>::Service();
    if (auto login = ::ServiceLocator<PlayerProfile::PlayerProfileLoginHandler>::Service()) {
        services.ProfileLogin = [login](std::shared_ptr<UI::AsyncOperation> operation,
                                        ProfileLoginContinuation continuation, Engine::Transform* origin,
                                        std::shared_ptr<UI::Ports::IClosablePopup> connectingPopup) {
            return login->HandlePlayerLoginAndBan(std::move(operation), std::move(continuation), origin,
                                                  std::move(connectingPopup));
        };
    }
    services.SlingshotPopup = ::ServiceLocator<IHatchlingSlingshotPopupOpener>::Service();
    return services;
}

HatchlingLauncher::HatchlingLauncher(HatchlingLauncherServices services) : m_services(std::move(services)) {}

Runtime::Task<void> HatchlingLauncher::OpenHatchlingAsync(Engine::Transform* origin) {
    s_origin = origin;
    // The services go into a shared block and Run is static, so a started flow does not depend on
    // this launcher staying alive. Without services of its own, the launcher reads the locator
    // anew for each call.
    return Run(std::make_shared<const HatchlingLauncherServices>(
        m_services ? *m_services : HatchlingLauncherServices::FromServiceLocator()));
}

Runtime::Task<void> HatchlingLauncher::Run(Services services) {
    if (services->TryBlockOffline) {
        const bool blocked = co_await services->TryBlockOffline();
        if (blocked) co_return;
    }
    Popup connectingPopup;
    if (services->Popups)
        connectingPopup = services->Popups->ShowConnectingPopup(UI::ConnectionType::InternetConnection);

    // Starts as Error so that a missing login function and a login that throws both take the Error
    // branch, which opens the popup without hatchling data.
    SilentLoginResult login = SilentLoginResult::Error;
    std::exception_ptr loginFailure;
    if (services->SilentPlayerLogin) {
        try {
            login = co_await services->SilentPlayerLogin();
        } catch (...) {
            loginFailure = std::current_exception();
        }
    }
    if (loginFailure) LogFailure("The silent login", loginFailure);

    switch (login) {
        case SilentLoginResult::Success: {
            auto operation = std::make_shared<UI::AsyncOperation>();
            co_await GetHatchlingData(services, operation, connectingPopup);
            // GetHatchlingData can return while the popup is still open, so the flow's end is
            // taken from the operation.
            co_await WaitUntilFinished(operation);
            break;
        }
        case SilentLoginResult::Error: {
            co_await Close(connectingPopup);
            auto operation = std::make_shared<UI::AsyncOperation>();
            co_await OpenHatchlingSlingshotPopup(services, operation, std::nullopt, nullptr);
            co_await WaitUntilFinished(operation);
            break;
        }
        case SilentLoginResult::PlayerBanned: {
            co_await Close(connectingPopup);
            std::optional<Runtime::DateTime> expiry;
            if (services->BackendPlayerBanExpiry) {
                if (auto record = services->BackendPlayerBanExpiry()) expiry = *record;
            }
            // A record without a date, or no record at all, gives the present moment as the
            // expiry; a record with a date gives that date.
            const Runtime::DateTime utcExpiry = expiry ? *expiry : services->UtcNow();
            if (!services->ShowBanPopup) {
                Engine::Debug::LogError("[HatchlingLauncher] The player is banned and no ban popup can be shown.");
                break;
            }
            std::exception_ptr banFailure;
            try {
                co_await services->ShowBanPopup(utcExpiry);
            } catch (...) {
                banFailure = std::current_exception();
            }
            if (banFailure) LogFailure("The ban popup", banFailure);
            break;
        }
        default:
            co_await Close(connectingPopup);
            break;
    }
}

Runtime::Task<void> HatchlingLauncher::GetHatchlingData(Services services, Operation operation, Popup connectingPopup) {
    std::optional<PlayerHatchlingHttpResponse> hatchling;
    std::optional<Online::HttpResponse<int32_t>> food;
    std::exception_ptr failure;
    try {
        // Thrown inside the try so that a missing service takes the same path as a failed request:
        // log, close, finish.
        if (!services->Hatchling) throw Runtime::InvalidOperationException("The hatchling controller is missing.");
        hatchling = co_await services->Hatchling->GetPlayerHatchling(true);
        // Food is asked for only after a successful hatchling response. After a failed one `food`
        // stays empty, so the hatchling check below has to come before food is dereferenced.
        if (hatchling->IsSuccessful()) food = co_await services->Hatchling->GetHatchlingFood();
    } catch (...) {
        failure = std::current_exception();
    }
    // Handled out here because C++ does not allow co_await inside a catch block, and the popup's
    // closing has to be awaited.
    if (failure) {
        LogFailure("Fetching the hatchling", failure);
        co_await Close(connectingPopup);
        operation->MarkAsFinished();
        co_return;
    }
    if (!hatchling->IsSuccessful()) {
        co_await ShowFetchError(services, operation, connectingPopup, *hatchling->Error);
        co_return;
    }
    if (!food->IsSuccessful()) {
        co_await ShowFetchError(services, operation, connectingPopup, *food->Error);
        co_return;
    }
    co_await Close(connectingPopup);
    co_await CheckPlayerAndOpenHatchlingSlingshotPopup(services, operation, services->Hatchling->PlayerHatchling());
}

Runtime::Task<void> HatchlingLauncher::ShowFetchError(Services services, Operation operation, Popup connectingPopup,
                                                      Online::DetailedErrorResponse error) {
    co_await Close(connectingPopup);
    // Finished before the error is shown, so the early return below is covered as well; the error
    // popup's task is let go, and the flow does not wait for the player to dismiss it.
    operation->MarkAsFinished();
    if (!services->ErrorHandler) {
        Engine::Debug::LogError("[HatchlingLauncher] A server error came back and no error handler can show it: " +
                                error.message);
        co_return;
    }
    Runtime::Forget(services->ErrorHandler->ShowErrorAsync(std::move(error), true));
}

Runtime::Task<void> HatchlingLauncher::CheckPlayerAndOpenHatchlingSlingshotPopup(
    Services services, Operation operation, std::optional<PlayerHatchlingHttpResponse> response) {
    // Only the existence of a record counts here: has_value looks at the outer optional, so a
    // record without an expiry date goes straight to the popup.
    const bool hasRecord = services->BackendPlayerBanExpiry && services->BackendPlayerBanExpiry().has_value();
    if (hasRecord) {
        co_await OpenHatchlingSlingshotPopup(services, operation, std::move(response), nullptr);
        co_return;
    }
    if (!services->ProfileLogin) {
        Engine::Debug::LogError("[HatchlingLauncher] The player has no profile and no profile login can make one.");
        operation->MarkAsFinished();
        co_return;
    }
    // The continuation runs inside the login handler, which does not wait for it: the popup's
    // showing is let go and logs its own failure.
    auto continued = std::make_shared<bool>(false);
    HatchlingLauncherServices::ProfileLoginContinuation continuation = [services, response, continued](
                                                                           Operation loggedIn, Popup popup) {
        *continued = true;
        Runtime::Forget(OpenHatchlingSlingshotPopup(services, std::move(loggedIn), response, std::move(popup)));
    };
    std::exception_ptr failure;
    try {
        // The connecting popup is already closed by now, so the login handler gets none.
        // `continued` lives on the heap because the continuation may be copied and may outlast
        // this frame.
        co_await services->ProfileLogin(operation, continuation, s_origin.Get(), nullptr);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) LogFailure("The profile login", failure);
    // A login that ends without going on (refused, banned, failed) ends the flow.
    if (!*continued) operation->MarkAsFinished();
}

Runtime::Task<void> HatchlingLauncher::OpenHatchlingSlingshotPopup(Services services, Operation operation,
                                                                   std::optional<PlayerHatchlingHttpResponse> response,
                                                                   Popup connectingPopup) {
    co_await Close(connectingPopup);
    UI::GUIFullscreenPopup* popup = nullptr;
    std::exception_ptr failure;
    try {
        if (!services->SlingshotPopup) throw Runtime::InvalidOperationException("The hatchling popup is missing.");
        popup = services->SlingshotPopup->ShowHatchlingSlingshotPopup(std::move(response));
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) LogFailure("Showing the hatchling popup", failure);
    // Covers both an opener that threw and one that returned null: with no popup, nothing else
    // would finish the operation.
    if (popup == nullptr) {
        operation->MarkAsFinished();
        co_return;
    }
    // Exited covers a normal leave, the close wait covers a popup that goes another way; whichever
    // comes first releases WaitUntilFinished.
    popup->Exited.Add([operation] { operation->MarkAsFinished(); });
    Runtime::Forget(FinishWhenGone(popup->WaitUntilClosedAsync(), operation));
}

Runtime::Task<void> HatchlingLauncher::WaitUntilFinished(Operation operation) {
    // An operation may be finished before the wait begins, as after a fetch error; returning here
    // avoids waiting for a listener that may not be called any more.
    if (operation->HasFinished()) co_return;
    Runtime::TaskCompletionSource<void> finished;
    operation->AddListener([finished]() mutable { finished.TrySetResult(); });
    co_await finished.Task();
}

}  // namespace Brask::Tezra::Hatchling
