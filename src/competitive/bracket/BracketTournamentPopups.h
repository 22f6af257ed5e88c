#pragma once
// Opening the bracket tournament's popups: a view model over the process's services, and the
// sign-up popup from its template on the current full-screen popup stack.
//
// Main thread only.

#include <memory>

#include "competitive/bracket/BracketTournamentEventViewModel.h"
#include "engine/routines/Routine.h"
#include "server/model/events/Event.h"

namespace Brask::Tezra::Competitive::Bracket {

inline constexpr const char* kSignUpPopupTemplate = "UI/BracketTournament/GUIBracketTournamentSignUpEventPopup";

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

}  // namespace Brask::Tezra::Competitive::Bracket
