#pragma once
// What the bracket tournament's sign-up and tabs popups share: polling the server, behind the
// connecting popup, until the tournament has moved to the state they expect.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "competitive/bracket/BracketTournamentEventViewModel.h"
#include "engine/routines/Routine.h"
#include "server/client/http/HttpErrors.h"

namespace Brask::Tezra::UI {
class IConnectingPopupStack;
}

namespace Brask::Tezra::Competitive::Bracket {

class GUIBracketTournamentEventPopupHelper final {
public:
    static constexpr int32_t MAX_NEW_STATE_REFRESH_ATTEMPTS = 3;
    // Whether the state arrived, and the last attempt's error (none when its call succeeded).
    using RefreshCallback = std::function<void(bool, std::optional<Online::DetailedErrorResponse>)>;

    GUIBracketTournamentEventPopupHelper() = delete;

    // Up to three refreshes, each one second after the one before (the first one second after the
    // connecting popup opened), until the view model's state equals `expectedState`; then closes
    // the connecting popup and reports. `onDone` may be empty; the popup stack is the service
    // locator's when none is given.
    static Engine::Routine RefreshAndWaitForNewTournamentState(
        std::shared_ptr<BracketTournamentEventViewModel> viewModel, BracketTournamentState expectedState,
        RefreshCallback onDone, std::shared_ptr<UI::IConnectingPopupStack> connectingPopups = nullptr);
};

}  // namespace Brask::Tezra::Competitive::Bracket
