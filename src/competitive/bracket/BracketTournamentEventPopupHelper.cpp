/*
 * Drives a tournament refresh from a coroutine: each attempt waits, starts the view model's
 * asynchronous refresh, yields until that task completes and then compares the refreshed state
 * with the expected one. The connecting popup spans the whole polling loop and is closed before
 * the callback runs, so the callback can open its own UI without overlapping it.
 */
#include "competitive/bracket/BracketTournamentEventPopupHelper.h"

#include <string>
#include <utility>

#include "bootstrap/ports/ui/ConnectingPopup.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/routines/CustomYieldInstruction.h"
#include "engine/routines/YieldInstruction.h"

namespace Brask::Tezra::Competitive::Bracket {

Engine::Routine GUIBracketTournamentEventPopupHelper::RefreshAndWaitForNewTournamentState(
    std::shared_ptr<BracketTournamentEventViewModel> viewModel, BracketTournamentState expectedState,
    RefreshCallback onDone, std::shared_ptr<UI::IConnectingPopupStack> connectingPopups) {
    if (!connectingPopups) connectingPopups = ::ServiceLocator<UI::IConnectingPopupStack>::Service();
    std::shared_ptr<UI::IConnectingPopup> popup;
    if (connectingPopups) {
        popup = connectingPopups->ShowConnectingPopup(
            UI::GUIConnectingPopupInitContext{UI::ConnectionType::InternetConnection});
    }
    bool success = false;
    std::optional<Online::DetailedErrorResponse> error;
    for (int32_t attempts = 0; !success && attempts < MAX_NEW_STATE_REFRESH_ATTEMPTS; ++attempts) {
        co_yield Engine::WaitForSeconds(1.0F);
        Runtime::Task<BracketResult<bool>> refresh = viewModel->RefreshTournamentProgressAsync();
        auto finished = std::make_shared<Engine::WaitUntil>([refresh] { return refresh.IsCompleted(); });
        co_yield finished;
        // Starts as a failure, so when Result() throws, the attempt counts as failed and carries
        // no server error.
        BracketResult<bool> result{false, std::nullopt};
        try {
            result = refresh.Result();
        } catch (const std::exception& failure) {
            // Counts as a failed attempt.
            Engine::Debug::LogError(std::string("[GUIBracketTournamentEventPopupHelper] The refresh failed: ") +
                                    failure.what());
        }
        // Overwritten on each attempt: an error from attempt one is gone if attempt two gets
        // through but still finds the old state. The callback can therefore receive false with no
        // error.
        error = std::move(result.second);
        success = result.first && viewModel->CurrentTournamentState() == expectedState;
    }
    if (popup) {
        std::shared_ptr<Engine::CustomYieldInstruction> closed = popup->BackAfterTween();
        if (closed) co_yield closed;
    }
    if (onDone) onDone(success, std::move(error));
}

}  // namespace Brask::Tezra::Competitive::Bracket
