/*
 * Opens the hatchling crib as a start-up routine. A chain of tasks shows a connecting popup, logs
 * the player in silently, fetches the hatchling and then its food, closes the connecting popup and
 * shows the slingshot popup. The engine routine polls that chain to its end and then waits on one
 * shared operation. A path that ends without a slingshot popup finishes the operation itself;
 * otherwise the popup's exit does. Services, operation and crib state travel as shared pointers,
 * so they outlive the suspended steps that use them.
 */
#include "shell/startup/HatchlingActionHelper.h"

#include <exception>
#include <string>
#include <utility>

#include "engine/Debug.h"
#include "engine/scene/Ref.h"
#include "player/account/ports/AccountUIPorts.h"
#include "runtime/Exception.h"
#include "runtime/tasks/FireAndForget.h"
#include "server/client/http/HttpErrors.h"
#include "ui/core/GUIFullscreenPopup.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::StartScreen {

namespace {

using Player::BackendPlayers::SilentLoginResult;
using Services = std::shared_ptr<const Hatchling::HatchlingLauncherServices>;
using Operation = std::shared_ptr<UI::AsyncOperation>;
using Popup = std::shared_ptr<UI::Ports::IClosablePopup>;

std::string Describe(const std::exception_ptr& error) {
    try {
        // Rethrowing is how the stored exception is inspected. The pointer must not be null, so
        // callers test it first.
        std::rethrow_exception(error);
    } catch (const Runtime::Exception& exception) {
        return exception.Message();
    } catch (const std::exception& exception) {
        return exception.what();
    } catch (...) {
    }
    return "unknown error";
}

void LogFailure(const std::string& step, const std::exception_ptr& error) {
    Engine::Debug::LogError("[HatchlingActionHelper] " + step + " failed: " + Describe(error));
}

// Closes the connecting popup and waits until it has closed; a failure to close is logged.
Runtime::Task<void> Close(Popup popup) {
    // There is no popup when no popup service was there to show one.
    if (!popup) co_return;
    std::exception_ptr failure;
    try {
        co_await popup->CloseAsync();
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) LogFailure("Closing the connecting popup", failure);
}

void ShowError(const Services& services, Online::DetailedErrorResponse error) {
    if (!services->ErrorHandler) {
        Engine::Debug::LogError("[HatchlingActionHelper] A server error came back and no error handler can show it: " +
                                error.message);
        return;
    }
    // Not awaited, so the crib's wait does not hang on the player dismissing the error.
    Runtime::Forget(services->ErrorHandler->ShowErrorAsync(std::move(error), true));
}

// The crib once shown: the wait also ends when it is destroyed without exiting.
struct CribState {
    // Tells "never opened" from "opened and since destroyed", as the reference below is empty in
    // both cases.
    bool shown = false;
    Engine::Ref<UI::GUIFullscreenPopup> popup;
};
using Crib = std::shared_ptr<CribState>;

void OpenHatchlingSlingshotPopup(const Services& services, const Operation& operation,
                                 std::optional<Hatchling::PlayerHatchlingHttpResponse> response, const Crib& crib) {
    UI::GUIFullscreenPopup* popup = nullptr;
    std::exception_ptr failure;
    try {
        // Thrown inside the try so that an absent service takes the same log-and-finish route as a
        // popup that fails to show.
        if (!services->SlingshotPopup) throw Runtime::InvalidOperationException("The hatchling popup is missing.");
        popup = services->SlingshotPopup->ShowHatchlingSlingshotPopup(std::move(response));
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) LogFailure("Showing the hatchling popup", failure);
    // Covers a thrown failure and a call that returned null without throwing.
    if (popup == nullptr) {
        operation->MarkAsFinished();
        return;
    }
    // The handler owns a share of the operation, so the popup can exit after this function has
    // returned.
    popup->Exited.Add([operation] { operation->MarkAsFinished(); });
    crib->shown = true;
    crib->popup = popup;
}

Runtime::Task<void> GetHatchlingData(Services services, Operation operation, Popup connectingPopup, Crib crib) {
    std::optional<Hatchling::PlayerHatchlingHttpResponse> hatchling;
    // Errors are carried out of the catch blocks in this variable because C++ forbids co_await
    // inside a handler, and closing the popup needs one.
    std::exception_ptr failure;
    try {
        if (!services->Hatchling) throw Runtime::InvalidOperationException("The hatchling controller is missing.");
        hatchling = co_await services->Hatchling->GetPlayerHatchling(true);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        LogFailure("Fetching the hatchling", failure);
        co_await Close(connectingPopup);
        operation->MarkAsFinished();
        co_return;
    }
    if (!hatchling->IsSuccessful()) {
        // The connecting popup is gone before the error is shown, so the two do not overlap.
        co_await Close(connectingPopup);
        operation->MarkAsFinished();
        ShowError(services, *hatchling->Error);
        co_return;
    }
    std::optional<Online::HttpResponse<int32_t>> food;
    try {
        food = co_await services->Hatchling->GetHatchlingFood();
    } catch (...) {
        failure = std::current_exception();
    }
    // Closed before the outcome is examined, so this one call serves a thrown failure, a server
    // error and success alike.
    co_await Close(connectingPopup);
    if (failure) {
        LogFailure("Fetching the hatchling's food", failure);
        operation->MarkAsFinished();
        co_return;
    }
    if (!food->IsSuccessful()) {
        operation->MarkAsFinished();
        ShowError(services, *food->Error);
        co_return;
    }
    // The food answer only has to succeed; its number is not passed on. The popup gets the
    // hatchling the controller holds now, not the response fetched above.
    OpenHatchlingSlingshotPopup(services, operation, services->Hatchling->PlayerHatchling(), crib);
}

Runtime::Task<void> GetAndOpenHatchling(Services services, Operation operation, Crib crib) {
    Popup connectingPopup;
    if (services->Popups)
        connectingPopup = services->Popups->ShowConnectingPopup(UI::ConnectionType::InternetConnection);
    // Starts as Error so that a login that throws, or cannot be called, falls through to the
    // closing path below.
    SilentLoginResult login = SilentLoginResult::Error;
    std::exception_ptr failure;
    try {
        if (!services->SilentPlayerLogin) throw Runtime::InvalidOperationException("The backend player is missing.");
        login = co_await services->SilentPlayerLogin();
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) LogFailure("The silent login", failure);
    if (login == SilentLoginResult::Success) {
        // Hands over the connecting popup too: GetHatchlingData closes it on each of its paths, so
        // it must not be closed again here.
        co_await GetHatchlingData(services, operation, connectingPopup, crib);
        co_return;
    }
    co_await Close(connectingPopup);
    operation->MarkAsFinished();
}

Engine::Routine RunCrib(Services services) {
    auto operation = std::make_shared<UI::AsyncOperation>();
    auto crib = std::make_shared<CribState>();
    Runtime::Task<void> flow = GetAndOpenHatchling(services, operation, crib);
    while (!flow.IsCompleted()) co_yield nullptr;
    // Catches what escaped the steps' own handlers. Finishing the operation keeps the loop below
    // from waiting for a popup that may never have opened.
    if (flow.IsFaulted() || flow.IsCanceled()) {
        Engine::Debug::LogError("[HatchlingActionHelper] Opening the crib ended abnormally.");
        operation->MarkAsFinished();
    }
    while (!operation->HasFinished()) {
        // For example, a scene change that destroys the popup without raising Exited leaves shown
        // true and the reference empty, and the wait ends here.
        if (crib->shown && !crib->popup) {
            operation->MarkAsFinished();
            break;
        }
        co_yield nullptr;
    }
}

}  // namespace

HatchlingActionHelper::HatchlingActionHelper(std::shared_ptr<StartScreen::StartupParams> params,
                                             std::optional<Hatchling::HatchlingLauncherServices> services)
    : StartupParams(std::move(params)), m_services(std::move(services)) {}

Engine::Routine HatchlingActionHelper::ShowHatchlingCrib() {
    // Uses the services given to the constructor, or gathers them from the locator on each call.
    // The routine owns its own copy and takes nothing else from this helper, so it can outlive it.
    return RunCrib(std::make_shared<const Hatchling::HatchlingLauncherServices>(
        m_services ? *m_services : Hatchling::HatchlingLauncherServices::FromServiceLocator()));
}

}  // namespace Brask::Tezra::StartScreen
