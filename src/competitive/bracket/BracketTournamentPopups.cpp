/*
 * Builds the bracket tournament's view model from the process's services, shows it in the sign-up
 * or tabs popup, and fetches the tournament's progress from the server. Fetched progress is passed
 * into the view model's creation, and the resulting model goes to one of the two popup routines,
 * which run until their popup closes. Standard exceptions from conversion, creation, showing and
 * fetching are logged here and become a null model, an ended routine or an empty result. Callers
 * therefore have to test what they get back.
 */
#include "competitive/bracket/BracketTournamentPopups.h"

#include <exception>
#include <string>
#include <utility>

#include "bootstrap/commons/helpers/ConnectingPopupHandler.h"
#include "bootstrap/commons/persistence/IPlayerDataStorageController.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/ports/flock/FlockPowerCalculators.h"
#include "bootstrap/ports/ui/ConnectingPopup.h"
#include "commons/system/ServiceLocator.h"
#include "competitive/bracket/GUIBracketTournamentSignUpEventPopup.h"
#include "competitive/bracket/GUIBracketTournamentTabsEventPopup.h"
#include "engine/Debug.h"
#include "engine/scene/Ref.h"
#include "player/controller/PlayerController.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/PopupStackAdapter.h"

namespace Brask::Tezra::Competitive::Bracket {
namespace {

// Has to stay first: the messages below are built from it during start-up, and within one source
// file such constants are initialised from top to bottom.
const std::string kBracketTournamentPopupsTag = "[BracketTournamentPopups] ";
const std::string kNoStack = kBracketTournamentPopupsTag + "No popup stack: the sign-up popup cannot be shown.";
const std::string kNoPopup = kBracketTournamentPopupsTag + "The sign-up popup cannot be shown: ";
const std::string kNoTabsStack = kBracketTournamentPopupsTag + "No popup stack: the tabs popup cannot be shown.";
const std::string kNoTabsPopup = kBracketTournamentPopupsTag + "The tabs popup cannot be shown: ";
const std::string kNoController =
    kBracketTournamentPopupsTag + "No tournament controller: the progress cannot be fetched.";
const std::string kNotABracket = kBracketTournamentPopupsTag + "The event is no bracket tournament: ";
const std::string kFetchFailed = kBracketTournamentPopupsTag + "Fetching the tournament's progress failed: ";
const std::string kNoProgress = kBracketTournamentPopupsTag + "The server gave no progress and no error.";
const std::string kNoErrorPopup = kBracketTournamentPopupsTag + "No error popup can show the server error: ";

}  // namespace

// A service that is not found leaves its members empty, so a user of the result has to expect
// empty functions. The lambdas capture their service by value and ask it again on each call, so a
// later call sees the current player id, gems or time.
BracketTournamentEventViewModel::Services ViewModelServicesFromServiceLocator() {
    BracketTournamentEventViewModel::Services services;
    services.Controller = ::ServiceLocator<Events::IBracketTournamentController>::Service();
    if (auto player = ::ServiceLocator<Player::PlayerController>::Service()) {
        services.LocalPlayerId = [player] { return player->PlayerId(); };
        services.Gems = [player] {
            // The wallet can be null, which counts as 0 gems.
            std::shared_ptr<Player::Wallet> wallet = player->GetWallet();
            return wallet ? wallet->GetGems() : 0;
        };
    }
    if (auto clock = ::ServiceLocator<Commons::ServerTime::IServerTime>::Service()) {
        services.ServerNow = [clock] { return clock->Now(); };
    }
    if (auto storage = ::ServiceLocator<Commons::Persistence::IPlayerDataStorageController>::Service()) {
        services.SaveToLocalStorage = [storage] { storage->SaveToLocalStorage(); };
    }
    return services;
}

std::shared_ptr<BracketTournamentEventViewModel> CreateBracketViewModel(
    const GameServer::Common::Models::Events::Event& event, BracketTournamentEventViewModel::Progress progress,
    std::shared_ptr<Events::IBracketTournamentEventData> playerEventData, bool isReturningFromEventRun) {
    // Covers the service lookups, the conversion of the event to its bracket configuration and the
    // constructor. A standard exception from any of them gives null, which both popup routines
    // accept by ending at once.
    try {
        auto calculators = ::ServiceLocator<Flock::IFlockPowerCalculatorFactory>::Service();
        // Without a calculator factory the model still gets built, with a null flock power
        // calculator.
        return std::make_shared<BracketTournamentEventViewModel>(
            event.ToEvent<GameServer::Common::Models::Events::BracketTournamentEventConfiguration>(),
            std::move(progress), std::move(playerEventData), isReturningFromEventRun,
            calculators ? calculators->CreateHiddenFlockPowerCalculator() : nullptr,
            ViewModelServicesFromServiceLocator());
    } catch (const std::exception& error) {
        Engine::Debug::LogError(kBracketTournamentPopupsTag + "The tournament cannot be shown: " + error.what());
        return nullptr;
    }
}

// The model is taken by value because the routine's frame outlives the call: a reference could
// dangle by the time the body runs.
Engine::Routine ShowBracketSignUpPopup(std::shared_ptr<BracketTournamentEventViewModel> viewModel) {
    UI::IFullScreenPopupStack* stack = UI::CurrentFullScreenPopupStack();
    if (!viewModel || !stack) {
        Engine::Debug::LogError(kNoStack);
        co_return;
    }
    auto context = std::make_shared<GUIBracketTournamentSignUpEventPopup::InitContext>();
    context->ViewModel = std::move(viewModel);
    // Declared outside the try so that it stays empty when showing throws. The wait at the end
    // then stops at its first test. That test is repeated after each yield, so the routine ends
    // when the popup closes or the reference becomes empty.
    Engine::Ref<GUIBracketTournamentSignUpEventPopup> popup;
    try {
        popup = Engine::Ref<GUIBracketTournamentSignUpEventPopup>(
            stack->ShowTemplate<GUIBracketTournamentSignUpEventPopup>(kSignUpPopupTemplate, context));
    } catch (const std::exception& error) {
        Engine::Debug::LogError(kNoPopup + error.what());
    }
    if (!popup) Engine::Debug::LogError(kNoPopup + kSignUpPopupTemplate);
    while (popup && popup->IsOpen()) co_yield nullptr;
}

// Follows the same steps as the sign-up routine, with the tabs popup's own context, template and
// log messages.
Engine::Routine ShowBracketTabsPopup(std::shared_ptr<BracketTournamentEventViewModel> viewModel) {
    UI::IFullScreenPopupStack* stack = UI::CurrentFullScreenPopupStack();
    if (!viewModel || !stack) {
        Engine::Debug::LogError(kNoTabsStack);
        co_return;
    }
    auto context = std::make_shared<GUIBracketTournamentTabsEventPopup::InitContext>();
    context->viewModel = std::move(viewModel);
    Engine::Ref<GUIBracketTournamentTabsEventPopup> popup;
    try {
        popup = Engine::Ref<GUIBracketTournamentTabsEventPopup>(
            stack->ShowTemplate<GUIBracketTournamentTabsEventPopup>(kTabsPopupTemplate, context));
    } catch (const std::exception& error) {
        Engine::Debug::LogError(kNoTabsPopup + error.what());
    }
    if (!popup) Engine::Debug::LogError(kNoTabsPopup + kTabsPopupTemplate);
    while (popup && popup->IsOpen()) co_yield nullptr;
}

BracketProgressFetchServices BracketProgressFetchServices::FromServiceLocator() {
    BracketProgressFetchServices services;
    services.Controller = ::ServiceLocator<Events::IBracketTournamentController>::Service();
    services.ConnectingPopups = ::ServiceLocator<UI::IConnectingPopupStack>::Service();
    // Without a handler ShowError stays empty, and the fetch writes the server's message to the
    // log instead.
    if (auto errors = ::ServiceLocator<Online::IDetailedErrorResponseHandler>::Service()) {
        services.ShowError = [errors](Online::DetailedErrorResponse error) {
            return errors->ShowErrorAsync(std::move(error), true);
        };
    }
    return services;
}

// Both parameters are by value, so the event and the services stay alive in the coroutine's frame
// while it is suspended. An empty result covers every failure handled here; the reason goes to the
// log or the error popup.
Runtime::Task<std::optional<BracketTournamentEventViewModel::Progress>> FetchBracketProgress(
    std::shared_ptr<const GameServer::Common::Models::Events::Event> event, BracketProgressFetchServices services) {
    if (!event || !services.Controller) {
        Engine::Debug::LogError(kNoController);
        co_return std::nullopt;
    }
    // Converted before the connecting popup's handler exists, so an event of another kind ends the
    // fetch without touching that popup.
    BracketTournamentEvent typed;
    try {
        typed = event->ToEvent<GameServer::Common::Models::Events::BracketTournamentEventConfiguration>();
    } catch (const std::exception& error) {
        Engine::Debug::LogError(kNotABracket + error.what());
        co_return std::nullopt;
    }
    // The first argument is false when there is no popup stack, and the fetch goes on without one.
    Commons::UI::ConnectingPopupHandler connecting(services.ConnectingPopups != nullptr, services.ConnectingPopups);
    // Both halves start empty, and a throwing fetch leaves them so. Such a fetch logs the
    // exception, skips the server error branch, logs the missing progress too and returns empty.
    BracketResult<std::optional<BracketTournamentEventViewModel::Progress>> result{std::nullopt, std::nullopt};
    try {
        result = co_await services.Controller->FetchTournamentProgressAsync(std::move(typed));
    } catch (const std::exception& error) {
        Engine::Debug::LogError(kFetchFailed + error.what());
    }
    // Stands after the try because C++ allows no co_await inside a catch block. Here it runs after
    // a fetch that succeeded and after one that threw a standard exception, and the connecting
    // popup is dealt with before an error is shown.
    co_await connecting.HidePopupAsync();
    // Progress takes precedence: when the server gives both progress and an error, the progress is
    // returned and the error is ignored.
    if (!result.first && result.second) {
        if (services.ShowError) {
            // Awaited, so the caller gets its empty result after the error handler's task has
            // finished.
            co_await services.ShowError(*result.second);
        } else {
            Engine::Debug::LogError(kNoErrorPopup + result.second->message);
        }
    } else if (!result.first) {
        Engine::Debug::LogError(kNoProgress);
    }
    // The explicit move is needed because a member of a local is not moved implicitly on return;
    // without it the progress would be copied.
    co_return std::move(result.first);
}

}  // namespace Brask::Tezra::Competitive::Bracket
