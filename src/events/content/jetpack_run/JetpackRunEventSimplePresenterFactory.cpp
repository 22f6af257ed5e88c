/*
 * Assembles a lobby from the service locator's current services and a newly made popup view.
 * Services are gathered first because the level opener, advisory provider and time-label factory
 * are built from ones already fetched. The view comes after them, is wrapped in a handle for the
 * presenter, and finally receives the presenter to own. Only the event, the controller and the
 * view are checked here; the presenter tests most other services before using them.
 */
#include "events/content/jetpack_run/JetpackRunEventSimplePresenterFactory.h"

#include <exception>
#include <string>
#include <utility>

#include "analytics/core/PopupAnalytics.h"
#include "bootstrap/commons/persistence/IPlayerDataStorageController.h"
#include "bootstrap/commons/tick/ITimerService.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "events/content/jetpack_run/JetpackRunAdvisoryProvider.h"
#include "events/content/jetpack_run/JetpackRunEventDescription.h"
#include "events/content/jetpack_run/JetpackRunEventSimpleView.h"
#include "events/content/jetpack_run/JetpackRunLevelOpener.h"
#include "events/core/analytics/JetpackRunAnalyticsLogger.h"
#include "events/core/controller/EventController.h"
#include "flock/ports/pet/HatchlingScoreMultiplier.h"
#include "pet/HatchlingProvider.h"
#include "player/slingshot/SlingshotController.h"
#include "rewards/ports/events/EventTicketBar.h"
#include "runtime/Exception.h"
#include "ui/components/TimeLabels.h"
#include "ui/core/IPopupView.h"
#include "ui/core/PopupStackAdapter.h"
#include "ui/ports/shell/StartScreenActions.h"

namespace Brask::Tezra::Events::JetpackRun {

std::shared_ptr<JetpackRunEventSimplePresenter> JetpackRunEventSimplePresenterFactory::Create(
    Pet::Jetpack::JetpackRunEventPtr event, JetpackRunEventSimpleContext context) {
    // Checked first because the event is dereferenced for the analytics below.
    if (!event) throw Runtime::ArgumentNullException("event");
    // Looked up before the view is made, so a missing controller leaves no hidden view behind on
    // the popup stack.
    std::shared_ptr<EventController> controller = ::ServiceLocator<EventController>::Service();
    if (!controller) throw Runtime::InvalidOperationException("The jetpack-run lobby needs the event controller.");

    JetpackRunEventSimpleServices services;
    services.Hatchling = ::ServiceLocator<Hatchlings::IHatchlingProvider>::Service();
    services.AdvisoryBirdFactory = ::ServiceLocator<StartScreen::IAdvisoryBirdPresenterFactory>::Service();
    services.Localization = ::ServiceLocator<Frameworks::Localization::ILocalizationAdapter>::Service();
    services.ServerTime = ::ServiceLocator<Commons::ServerTime::IServerTime>::Service();
    services.Storage = ::ServiceLocator<Commons::Persistence::IPlayerDataStorageController>::Service();
    services.Timers = ::ServiceLocator<Commons::Tick::ITimerService>::Service();
    services.TicketBar = ::ServiceLocator<IEventTicketBar>::Service();
    // Takes a copy of the event pointer, which is needed again below. The presenter later asks
    // this opener for the event record and refuses to be built when there is none, so the opener
    // cannot be optional.
    services.LevelOpener = std::make_shared<JetpackRunLevelOpener>(
        event, ::ServiceLocator<Hatchlings::IHatchlingScoreMultiplierProvider>::Service(),
        ::ServiceLocator<Player::ISlingshotController>::Service(), controller, services.Hatchling, services.ServerTime);
    // Stays null when no such event is running, and the advisory provider is then built with null.
    // With two running, the first is used and the second ignored.
    RewardReplacementEventPtr replacement;
    if (auto running =
            controller->GetRunningEvents<GameServer::Common::Models::Events::RewardReplacementEventConfiguration>();
        !running.empty())
        replacement = running.front();
    services.Advisory =
        std::make_shared<JetpackRunAdvisoryProvider>(replacement, services.Localization, services.AdvisoryBirdFactory);
    services.Description = std::make_shared<JetpackRunEventDescriptionFactory>(nullptr, nullptr, nullptr);
    services.TimeLabels =
        std::make_shared<UI::Components::TimeLabelPresenterFactory>(services.ServerTime, services.Localization);
    // A failure here leaves services.Analytics null, which the presenter checks before logging, so
    // the player can still play. Exceptions not derived from std::exception pass through.
    try {
        services.Analytics = ::Brask::Tezra::JetpackRun::Analytics::JetpackRunAnalyticsLoggerFactory::Create(
            *event, ::Brask::Tezra::Analytics::PopupAnalyticsFactory::Create());
    } catch (const std::exception& error) {
        Engine::Debug::LogError(std::string("The jetpack-run lobby opens without analytics: ") + error.what());
    }

    UI::LazyPopupStackAdapter stack;
    JetpackRunEventSimpleView* view = stack.CreateAndInit<JetpackRunEventSimpleView>();
    if (view == nullptr) throw Runtime::InvalidOperationException("The jetpack-run lobby's view cannot be made.");
    // The presenter gets a handle instead of the view, so it neither owns the view nor reaches a
    // destroyed one. The event and services are moved here, so nothing below may use them.
    auto presenter = JetpackRunEventSimplePresenter::Create(
        std::make_shared<JetpackRunEventSimpleViewHandle>(Engine::Ref<JetpackRunEventSimpleView>(view)),
        std::move(event), context, std::move(services));
    // Gives the view the strong reference its weakly bound actions rely on. Without it the buttons
    // would go dead as soon as the caller dropped the returned pointer.
    view->SetPresenter(presenter);
    return presenter;
}

}  // namespace Brask::Tezra::Events::JetpackRun
