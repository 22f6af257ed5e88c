#pragma once
// Opening the bracket tournament's popups: fetching the progress behind the connecting popup, a view
// model over the process's services, and the sign-up and tabs popups from their templates on the
// current full-screen popup stack.
//
// Main thread only.

#include <functional>
#include <memory>
#include <optional>

#include "competitive/bracket/BracketTournamentEventViewModel.h"
#include "engine/routines/Routine.h"
#include "runtime/tasks/Task.h"
#include "server/client/http/HttpErrors.h"
#include "server/model/events/Event.h"

namespace Brask::Tezra::UI {
class IConnectingPopupStack;
}

namespace Brask::Tezra::Competitive::Bracket {

inline constexpr const char* kSignUpPopupTemplate = "UI/BracketTournament/GUIBracketTournamentSignUpEventPopup";
inline constexpr const char* kTabsPopupTemplate = "UI/BracketTournament/GUIBracketTournamentTabsEventPopup";

// The tournament controller, the local player, the server clock, the wallet and the player
// document's storage from the service locator (members left empty when a service is missing).
BracketTournamentEventViewModel::Services ViewModelServicesFromServiceLocator();

// Null, with an error logged, when the event is not a bracket tournament or a service is missing.
std::shared_ptr<BracketTournamentEventViewModel> CreateBracketViewModel(
    const GameServer::Common::Models::Events::Event& event, BracketTournamentEventViewModel::Progress progress,
    std::shared_ptr<Events::IBracketTournamentEventData> playerEventData, bool isReturningFromEventRun);

// Shows the sign-up popup and ends when it has closed (at once, with an error logged, when it
// cannot be shown).
Engine::Routine ShowBracketSignUpPopup(std::shared_ptr<BracketTournamentEventViewModel> viewModel);

// Shows the tabs popup and ends when it has closed (at once, with an error logged, when it cannot
// be shown).
Engine::Routine ShowBracketTabsPopup(std::shared_ptr<BracketTournamentEventViewModel> viewModel);

struct BracketProgressFetchServices {
    std::shared_ptr<Events::IBracketTournamentController> Controller;
    // None: no connecting popup is shown.
    std::shared_ptr<UI::IConnectingPopupStack> ConnectingPopups;
    // Shows a server error and ends when its popup has closed.
    std::function<Runtime::Task<void>(Online::DetailedErrorResponse)> ShowError;
    static BracketProgressFetchServices FromServiceLocator();
};

// The tournament's progress, fetched behind the connecting popup (closed before the answer is
// given). Without a progress the server's error is shown and waited for, and the answer is none;
// a missing controller, an event that is no bracket tournament or a failing call are logged and
// answer none.
Runtime::Task<std::optional<BracketTournamentEventViewModel::Progress>> FetchBracketProgress(
    std::shared_ptr<const GameServer::Common::Models::Events::Event> event, BracketProgressFetchServices services);

}  // namespace Brask::Tezra::Competitive::Bracket
