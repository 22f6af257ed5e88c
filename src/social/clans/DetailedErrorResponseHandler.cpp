/*
 * Funnels the three Show entry points into HandleError, which claims one process-wide flag before
 * it looks at the error code. Maintenance keeps that flag until its popup has closed; other codes
 * are handled on the spot and release it before the caller's close action runs. What the player
 * sees goes through IServerErrorScreen, looked up for each use, and UICoreServerErrorScreen
 * carries it out on the UI core.
 */
#include "social/clans/DetailedErrorResponseHandler.h"

#include <atomic>
#include <vector>

#include "bootstrap/commons/async/RoutineHelper.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "runtime/tasks/MainThreadDispatcher.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "runtime/text/Format.h"
#include "social/clans/ClanController.h"
#include "ui/core/InputActivation.h"
#include "ui/core/UICore.h"
#include "ui/popups/GUIAdvisorCharacter.h"
#include "ui/popups/GUIErrorPopup.h"

namespace Brask::Tezra::Social {

namespace {

// Set while an error is handled, for every instance; the HTTP chain hands errors on from the
// transport's thread.
std::atomic<bool> s_isDisplayingError = false;

// May be null when no screen is registered, so each caller checks the result before using it.
std::shared_ptr<IServerErrorScreen> Screen() { return ::ServiceLocator<IServerErrorScreen>::Service(); }

}  // namespace

void UICoreServerErrorScreen::EnableUserInput(bool enable) {
    if (auto core = ::ServiceLocator<UI::UICore>::Service()) core->EnableUserInput(enable);
}

void UICoreServerErrorScreen::ShowAdvisorOnTheRight(const std::string& localizationKey,
                                                    const std::optional<std::string>& argument, float seconds,
                                                    const std::string& character) {
    auto core = ::ServiceLocator<UI::UICore>::Service();
    UI::GUIAdvisorCharacter* advisor = core ? core->Advisor() : nullptr;
    if (advisor == nullptr) {
        Engine::Debug::LogWarning("There is no advisor character: '" + localizationKey + "' is not said.");
        return;
    }
    auto localization = ::ServiceLocator<Frameworks::Localization::ILocalizationAdapter>::Service();
    // The key itself is the fallback text: without a localization service the advisor says
    // "Clan-Server-Maintenance" literally.
    std::string text = localizationKey;
    if (localization) {
        // The choice depends on whether an argument was given, not on its content: an empty name
        // still goes through Format.
        text = argument ? localization->Format(localizationKey, {Runtime::FormatArg(*argument)})
                        : localization->Get(localizationKey);
    }
    advisor->SetText(std::move(text), seconds, UI::GUIAdvisorCharacter::Side::Right, character);
}

void UICoreServerErrorScreen::ShowMaintenancePopup(std::function<void()> closed) {
    // The HTTP chain hands the error on from the transport's thread: the popup is the main thread's.
    if (!Runtime::MainThreadDispatcher::IsMainThread()) {
        // The posted call uses a fresh temporary, so it does not depend on this instance still
        // existing when the main thread gets to it. This works because the class has no state.
        Runtime::MainThreadDispatcher::Post([closed = std::move(closed)]() mutable {
            UICoreServerErrorScreen().ShowMaintenancePopup(std::move(closed));
        });
        return;
    }
    auto core = ::ServiceLocator<UI::UICore>::Service();
    if (!core || !core->IsInitialized() || core->GetFullScreenPopupStack() == nullptr) {
        // Skipping this call would leave the error handler's flag set, and every later error would
        // be dropped.
        if (closed) closed();
        return;
    }
    // The popup holds the player's input on while it is up, whatever turns it off meanwhile; what
    // is behind it stays out of reach (its layer is on top). When it closes, the input is as its
    // owners last asked, changes made while it was up included.
    std::shared_ptr<UI::UserInputHold> input = core->HoldUserInput();
    // The closure owns the input hold, which keeps it alive as long as the popup can still report
    // back. The hold is released first, so the close action already runs with the input back to
    // normal.
    auto once = std::make_shared<std::function<void()>>([input, closed = std::move(closed)] {
        input->Dispose();
        if (closed) closed();
    });
    RoutineHelper::RunRoutine(UI::GUIErrorPopup::Show("Maintenance-Popup-Title", std::nullopt, std::nullopt,
                                                      UI::GUIErrorPopup::ButtonConfiguration::Back,
                                                      [once](UI::GUIErrorPopup::ErrorPopupResult) {
                                                          // Emptying the shared function before the call makes
                                                          // a second result a no-op, even one arriving from
                                                          // inside the close action. The explicit null is
                                                          // needed because a moved-from std::function has no
                                                          // specified content.
                                                          std::function<void()> run = std::move(*once);
                                                          *once = nullptr;
                                                          if (run) run();
                                                      }));
}

bool DetailedErrorResponseHandler::IsDisplayingError() noexcept { return s_isDisplayingError; }

// Clears the flag only: an open popup stays up and no waiting close action is run.
void DetailedErrorResponseHandler::ResetDisplayingError() noexcept { s_isDisplayingError = false; }

Runtime::Task<void> DetailedErrorResponseHandler::ShowErrorAsync(Online::DetailedErrorResponse response, bool) {
    // A shortcut only; the exchange in HandleError decides when two threads both get past this
    // check.
    if (s_isDisplayingError) return Runtime::CompletedTask();
    Runtime::TaskCompletionSource<void> closed;
    HandleError(response, [closed]() mutable { closed.TrySetResult(); });
    return closed.Task();
}

Engine::Routine DetailedErrorResponseHandler::ShowErrorCoroutine(Online::DetailedErrorResponse response) {
    // Shared with the callback, because a popup can close after the routine was stopped and its
    // frame destroyed.
    auto closed = std::make_shared<bool>(false);
    HandleError(response, [closed] { *closed = true; });
    while (!*closed) co_yield nullptr;
}

void DetailedErrorResponseHandler::ShowError(const Online::DetailedErrorResponse& response,
                                             std::function<void()> onClose, bool) {
    HandleError(response, std::move(onClose));
}

void DetailedErrorResponseHandler::HandleError(const Online::DetailedErrorResponse& response,
                                               std::function<void()> onClose) {
    // Testing and setting in one step lets just one of two simultaneous callers through. The other
    // leaves the flag alone, since it belongs to the error being handled.
    if (s_isDisplayingError.exchange(true)) {
        if (onClose) onClose();
        return;
    }
    try {
        // Returns with the flag still set; the popup's close clears it. A throw on the way still
        // reaches the catch below.
        if (response.errorCode == Online::ErrorCode::ServerMaintenance) return HandleMaintenance(std::move(onClose));
        Handle(response);
    } catch (...) {
        // A failed handling must not lock out every later error.
        s_isDisplayingError = false;
        throw;
    }
    // Cleared before the close action, so an error raised from inside that action is handled
    // instead of dropped.
    s_isDisplayingError = false;
    if (onClose) onClose();
}

void DetailedErrorResponseHandler::HandleMaintenance(std::function<void()> onClose) {
    const auto ended = [onClose = std::move(onClose)] {
        s_isDisplayingError = false;
        if (onClose) onClose();
    };
    std::shared_ptr<IServerErrorScreen> screen = Screen();
    if (!screen) return ended();
    screen->ShowMaintenancePopup(ended);
}

void DetailedErrorResponseHandler::Handle(const Online::DetailedErrorResponse& response) {
    switch (response.errorCode) {
        case Online::ErrorCode::ClanChestIsActive: {
            auto clans = ::ServiceLocator<ClanController>::Service();
            // Stays empty when there is no clan controller, no kick under way or no name on the
            // player; the advisor speaks in each case.
            std::string name;
            if (clans && clans->TryingToKickThisPlayer()) name = clans->TryingToKickThisPlayer()->Name.value_or("");
            if (auto screen = Screen()) {
                screen->ShowAdvisorOnTheRight("Compliance-Kick-Player-Donator", name, AdvisorSeconds, AdvisorCharacter);
            }
            break;
        }
        case Online::ErrorCode::PlayerNotInClan:
            if (auto clans = ::ServiceLocator<ClanController>::Service()) clans->OnNotInClanError(response);
            break;
        default:
            break;
    }
}

// Goes straight to the screen without touching the flag, so it also speaks while another error is
// being handled.
void ClanMaintenancePopupHelper::UpdateAdvisorWithClanServerMaintenance() {
    if (auto screen = Screen()) {
        screen->ShowAdvisorOnTheRight("Clan-Server-Maintenance", std::nullopt,
                                      DetailedErrorResponseHandler::AdvisorSeconds,
                                      DetailedErrorResponseHandler::AdvisorCharacter);
    }
}

}  // namespace Brask::Tezra::Social
