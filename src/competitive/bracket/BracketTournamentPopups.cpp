#include "competitive/bracket/BracketTournamentPopups.h"

#include <exception>
#include <string>
#include <utility>

#include "bootstrap/commons/persistence/IPlayerDataStorageController.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/ports/flock/FlockPowerCalculators.h"
#include "commons/system/ServiceLocator.h"
#include "competitive/bracket/GUIBracketTournamentSignUpEventPopup.h"
#include "engine/Debug.h"
#include "engine/scene/Ref.h"
#include "player/controller/PlayerController.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/PopupStackAdapter.h"

namespace Brask::Tezra::Competitive::Bracket {
namespace {

const std::string kTag = "[BracketTournamentPopups] ";
const std::string kNoStack = kTag + "No popup stack: the sign-up popup cannot be shown.";
const std::string kNoPopup = kTag + "The sign-up popup cannot be shown: ";

}  // namespace

BracketTournamentEventViewModel::Services ViewModelServicesFromServiceLocator() {
    BracketTournamentEventViewModel::Services services;
    services.Controller = ::ServiceLocator<Events::IBracketTournamentController>::Service();
    if (auto player = ::ServiceLocator<Player::PlayerController>::Service()) {
        services.LocalPlayerId = [player] { return player->PlayerId(); };
        services.Gems = [player] {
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
    try {
        auto calculators = ::ServiceLocator<Flock::IFlockPowerCalculatorFactory>::Service();
        return std::make_shared<BracketTournamentEventViewModel>(
            event.ToEvent<GameServer::Common::Models::Events::BracketTournamentEventConfiguration>(),
            std::move(progress), std::move(playerEventData), isReturningFromEventRun,
            calculators ? calculators->CreateHiddenFlockPowerCalculator() : nullptr,
            ViewModelServicesFromServiceLocator());
    } catch (const std::exception& error) {
        Engine::Debug::LogError(kTag + "The tournament cannot be shown: " + error.what());
        return nullptr;
    }
}

Engine::Routine ShowBracketSignUpPopup(std::shared_ptr<BracketTournamentEventViewModel> viewModel) {
    UI::IFullScreenPopupStack* stack = UI::CurrentFullScreenPopupStack();
    if (!viewModel || !stack) {
        Engine::Debug::LogError(kNoStack);
        co_return;
    }
    auto context = std::make_shared<GUIBracketTournamentSignUpEventPopup::InitContext>();
    context->ViewModel = std::move(viewModel);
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

}  // namespace Brask::Tezra::Competitive::Bracket
