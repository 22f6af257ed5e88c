/*
 * Carries the tower-climb screen from a button press to the claim that follows its closing, as a
 * chain of coroutines. The button action asks the offline block first, OpenPowerGrindScreen then
 * makes the presenter, and the start-screen launcher drives it. The go-to's launcher joins at that
 * last step with a presenter it was given.
 */
#include "events/tower_climb/PowerGrindEventEntry.h"

#include <exception>
#include <string>
#include <utility>

#include "bootstrap/commons/async/RoutineHelper.h"
#include "bootstrap/ports/startscreen/StartupAction.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "events/content/power_grind/PowerGrindStartupActions.h"
#include "events/tower_climb/PowerGrindPopupFactory.h"
#include "events/tower_climb/screen/PowerGrindEventPresenter.h"
#include "runtime/Exception.h"
#include "ui/popups/StartScreenAccess.h"

namespace Brask::Tezra::Events::PowerGrind {

PowerGrindEventStartScreenLauncher::PowerGrindEventStartScreenLauncher(
    std::shared_ptr<UI::PowerGrindEventPresenter> presenter, PowerGrindLeftoverClaim claim)
    : m_presenter(std::move(presenter)), m_claim(std::move(claim)) {
    if (!m_presenter) throw Runtime::ArgumentNullException("presenter");
    // Filling the default here lets LaunchAsync call the claim without a check; calling an empty
    // std::function would throw.
    if (!m_claim) m_claim = &ClaimLeftoverRewards;
}

Runtime::Task<void> PowerGrindEventStartScreenLauncher::LaunchAsync() {
    // Copies: the flow does not need the launcher after its first wait.
    std::shared_ptr<UI::PowerGrindEventPresenter> presenter = m_presenter;
    PowerGrindLeftoverClaim claim = m_claim;
    co_await presenter->ShowAsync();
    co_await presenter->PlayInitializationSequence();
    const bool left = co_await presenter->WaitUntilClosedAsync();
    if (!left) co_return;
    try {
        // Only the claim is guarded. An exception from showing the screen, its opening or the wait
        // still reaches the caller.
        co_await claim();
    } catch (const std::exception& error) {
        Engine::Debug::LogError(std::string("The tower climb's leftover rewards were not claimed: ") + error.what());
    }
}

Runtime::Task<void> PowerGrindEventStartScreenLauncher::ClaimLeftoverRewards() {
    // Held by this coroutine until the routine has run to its end, so the action outlives the work
    // it started.
    auto action = std::make_shared<Startup::ActionClaimPowerGrindEventRewards>();
    if (!action->ConditionPassed()) co_return;
    co_await RoutineHelper::RunRoutineAsTask(
        std::make_shared<Engine::Routine>(action->Execute(std::make_shared<StartScreen::StartupActionContext>())));
}

Runtime::Task<void> PowerGrindEventStartScreenLaunchers::LaunchAsync(
    std::shared_ptr<::Brask::Tezra::PowerGrind::IPowerGrindPopupPresenter> presenter) {
    // The cast gives null for another presenter class and for a null presenter alike, so both end
    // in the exception below.
    auto screen = std::dynamic_pointer_cast<UI::PowerGrindEventPresenter>(std::move(presenter));
    if (!screen) throw Runtime::InvalidOperationException("Only the tower-climb screen can be launched here.");
    // The temporary launcher lives until the awaited task has finished, because it belongs to the
    // same full expression.
    co_await PowerGrindEventStartScreenLauncher(std::move(screen), m_claim).LaunchAsync();
}

Runtime::Task<void> OpenPowerGrindScreen(std::shared_ptr<const PowerGrindEvent> event,
                                         PowerGrindScreenMaker createScreen, PowerGrindLeftoverClaim claim) {
    if (!createScreen) {
        createScreen = [](::Brask::Tezra::PowerGrind::PowerGrindViewContext context,
                          std::shared_ptr<const PowerGrindEvent> screenEvent) {
            return UI::PowerGrindPopupFactory().Create(std::move(context), std::move(screenEvent));
        };
    }
    // A maker that returns null is caught by the launcher's constructor, which throws
    // ArgumentNullException.
    std::shared_ptr<UI::PowerGrindEventPresenter> presenter =
        createScreen(::Brask::Tezra::PowerGrind::PowerGrindViewContext{}, std::move(event));
    co_await PowerGrindEventStartScreenLauncher(std::move(presenter), std::move(claim)).LaunchAsync();
}

PowerGrindEventButtonAction::PowerGrindEventButtonAction(std::shared_ptr<const PowerGrindEvent> event,
                                                         Services services)
    : m_event(std::move(event)), m_services(std::move(services)) {
    if (!m_event) throw Runtime::ArgumentNullException("event");
    if (!m_services.BlockOffline) {
        // Looks the block up at each click and not at construction, so one registered later is
        // still found.
        m_services.BlockOffline = []() -> Runtime::Task<bool> {
            std::shared_ptr<Tezra::UI::OfflineAccessBlock> block =
                ::ServiceLocator<Tezra::UI::OfflineAccessBlock>::Service();
            if (!block) co_return false;
            co_return co_await block->TryBlock();
        };
    }
}

Runtime::Task<void> PowerGrindEventButtonAction::OnButtonClickedAsync(StartScreen::StartupActionContext*) {
    std::shared_ptr<const PowerGrindEvent> event = m_event;
    // A copy, because the moves below empty it; the action keeps its own services for the next
    // click.
    Services services = m_services;
    if (co_await services.BlockOffline()) co_return;
    co_await OpenPowerGrindScreen(std::move(event), std::move(services.CreateScreen),
                                  std::move(services.ClaimLeftovers));
}

}  // namespace Brask::Tezra::Events::PowerGrind
