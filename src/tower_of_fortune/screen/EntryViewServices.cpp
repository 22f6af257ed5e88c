/*
 * Gathers the tower screen's outside services into one record, mostly by asking the service
 * locator for each in turn. The event manager comes from its own instance call, and the exit
 * question is a closure built over two services fetched just before it. An optional binder, itself
 * found on the locator, runs last on the partly filled record, so it can add members or replace
 * those already set.
 */
#include "tower_of_fortune/screen/EntryViewServices.h"

#include <utility>

#include "analytics/core/AnalyticsLifecycle.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "commons/system/ServiceLocator.h"
#include "game/orchestration/events/EventManager.h"
#include "rewards/jackpot/IJackpotEggController.h"
#include "runtime/Exception.h"
#include "server/client/status/IConnectionChecker.h"
#include "tower_of_fortune/glue/persistence/TofSaveStateHandler.h"
#include "tower_of_fortune/glue/popups/TowerConfirmationPopupViews.h"
#include "tower_of_fortune/live_events/LiveEventRunner.h"
#include "tower_of_fortune/model/RezidEdUrereruController.h"
#include "ui/core/IUICore.h"
#include "ui/core/UICoordinator.h"

namespace Brask::Tezra::RezidEdUrereru::UI {

EntryViewServices EntryViewServices::FromServiceLocator(
    std::function<std::shared_ptr<RezidEdUrereruGameModel>()> runningGame, Engine::GameObject* screen) {
    EntryViewServices services;
    services.Controller = ::ServiceLocator<IRezidEdUrereruController>::Service();
    services.Events = GameStates::EventManager::Instance();
    services.UICore = ::ServiceLocator<Tezra::UI::IUICore>::Service();
    services.Coordinator = ::ServiceLocator<Tezra::UI::UICoordinator>::Service();
    services.ServerTime = ::ServiceLocator<Commons::ServerTime::IServerTime>::Service();
    // Without it no entry is ever allowed: the check answers not connected.
    services.ConnectionChecker = ::ServiceLocator<Online::IConnectionChecker>::Service();
    services.LiveEventRunner = ::ServiceLocator<LiveEvents::LiveEventRunner>::Service();
    services.SaveStateHandler = ::ServiceLocator<SaveState::TofSaveStateHandler>::Service();
    services.JackpotEggController = ::ServiceLocator<Rewards::JackpotEgg::IJackpotEggController>::Service();
    services.PerformanceMonitor = ::ServiceLocator<Tezra::Analytics::IPerformanceMonitor>::Service();
    // The question before leaving with the loot; without it the loot can never be collected.
    services.CreateExitConfirmation = [core = services.UICore, events = services.Events]() {
        // The closure keeps the UI core and event manager fetched above. If the binder later puts
        // another UI core in the record, this question still uses the first one.
        Tezra::UI::IFullScreenPopupStack* stack = core ? core->GetFullScreenPopupStack() : nullptr;
        if (stack == nullptr) throw Runtime::InvalidOperationException("The exit question has no popup stack.");
        return ExitConfirmationPopup::MakeExitConfirmationPopupFactory(*stack, events)();
    };
    // Only the texts are copied out; without the service they keep their default value.
    if (auto presentation = ::ServiceLocator<Events::TowerMania::TowerManiaPresentationServices>::Service())
        services.TowerManiaTexts = presentation->Texts;
    // Kept last so that the binder sees every member set above. Without a binder, runningGame and
    // screen go unused.
    if (std::shared_ptr<IEntryViewServicesBinder> binder = ::ServiceLocator<IEntryViewServicesBinder>::Service())
        binder->Bind(services, std::move(runningGame), screen);
    return services;
}

}  // namespace Brask::Tezra::RezidEdUrereru::UI
