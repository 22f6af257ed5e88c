#include "social/clans/DetailedErrorResponseHandler.h"

#include <vector>

#include "bootstrap/localization/ILocalizationAdapter.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "runtime/text/Format.h"
#include "social/clans/ClanController.h"
#include "ui/core/UICore.h"
#include "ui/popups/GUIAdvisorCharacter.h"

namespace Brask::Tezra::Social {

namespace {

// Set while an error is handled, for every instance; never cleared after a maintenance error.
bool s_isDisplayingError = false;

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
    std::string text = localizationKey;
    if (localization) {
        text = argument ? localization->Format(localizationKey, {Runtime::FormatArg(*argument)})
                        : localization->Get(localizationKey);
    }
    advisor->SetText(std::move(text), seconds, UI::GUIAdvisorCharacter::Side::Right, character);
}

bool DetailedErrorResponseHandler::IsDisplayingError() noexcept { return s_isDisplayingError; }

void DetailedErrorResponseHandler::ResetDisplayingErrorForTests() noexcept { s_isDisplayingError = false; }

Runtime::Task<void> DetailedErrorResponseHandler::ShowErrorAsync(Online::DetailedErrorResponse response, bool) {
    if (s_isDisplayingError) return Runtime::CompletedTask();
    Runtime::TaskCompletionSource<void> closed;
    HandleError(response, [closed]() mutable { closed.TrySetResult(); });
    return closed.Task();
}

Engine::Routine DetailedErrorResponseHandler::ShowErrorCoroutine(Online::DetailedErrorResponse response) {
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
    if (s_isDisplayingError) {
        if (onClose) onClose();
        return;
    }
    s_isDisplayingError = true;
    try {
        Handle(response);
    } catch (...) {
        // A failed handling must not lock out every later error.
        s_isDisplayingError = false;
        throw;
    }
    if (response.errorCode == Online::ErrorCode::ServerMaintenance) return;
    s_isDisplayingError = false;
    if (onClose) onClose();
}

void DetailedErrorResponseHandler::Handle(const Online::DetailedErrorResponse& response) {
    switch (response.errorCode) {
        case Online::ErrorCode::ServerMaintenance:
            // The game stays locked until it is restarted: the handling never ends.
            if (auto screen = Screen()) screen->EnableUserInput(false);
            break;
        case Online::ErrorCode::ClanChestIsActive: {
            auto clans = ::ServiceLocator<ClanController>::Service();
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

void ClanMaintenancePopupHelper::UpdateAdvisorWithClanServerMaintenance() {
    if (auto screen = Screen()) {
        screen->ShowAdvisorOnTheRight("Clan-Server-Maintenance", std::nullopt,
                                      DetailedErrorResponseHandler::AdvisorSeconds,
                                      DetailedErrorResponseHandler::AdvisorCharacter);
    }
}

}  // namespace Brask::Tezra::Social
