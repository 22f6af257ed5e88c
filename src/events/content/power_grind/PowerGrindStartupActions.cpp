/*
 * Runs two start-up actions of the tower climb as coroutines polled by the frame loop. Each
 * constructor fills the services it was not given, looks through the stored or running events and
 * caches what it found; the condition and Execute then work from that cached state without
 * searching again. Execute does little itself: it hands the services or the popup context to a
 * free coroutine, which yields until the popup's task has completed. A popup that cannot open, or
 * whose task fails, is logged and ends the routine.
 */
#include "events/content/power_grind/PowerGrindStartupActions.h"

#include <exception>
#include <string>
#include <utility>

#include "commons/system/ServiceLocator.h"
#include "costumes/hat_shop/goto/GoToActions.h"
#include "engine/Debug.h"
#include "events/core/controller/EventController.h"
#include "events/core/controller/EventDataComponents.h"
#include "events/tower_climb/startup/PowerGrindEventAnnouncement.h"
#include "events/tower_climb/startup/PowerGrindEventClaimRewards.h"
#include "player/controller/PlayerDataController.h"
#include "player/document/PlayerProgress.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Events::PowerGrind::Startup {

namespace {

namespace Models = GameServer::Common::Models::Events;
namespace Popups = ::Brask::Tezra::PowerGrind::Startup;

// A missing stash and an empty one count the same: nothing is left to hand out. The has_value test
// has to come first, since an empty optional must not be dereferenced.
bool HoldsRewards(const PowerGrindEventData& data) {
    return data.StashedRewards.has_value() && !data.StashedRewards->empty();
}

// Waits for the task on the routine's frames; false (logged) when it failed.
template <class T>
bool Succeeded(Runtime::Task<T>& task, const char* what) {
    // The callers yield until the task is complete before they come here, so Wait does not hold up
    // the main thread; it is called to rethrow the exception of a failed task.
    try {
        task.Wait();
        return true;
    } catch (const std::exception& error) {
        Engine::Debug::LogError(std::string(what) + error.what());
        return false;
    }
}

// The parameters are taken by value because a coroutine's frame copies such parameters, while a
// reference could dangle once the action is gone.
Engine::Routine ClaimLeftovers(ActionClaimPowerGrindEventRewards::Services services, Runtime::Guid eventId,
                               std::shared_ptr<PowerGrindEventData> data) {
    // Both live outside the try block: the task is polled below, and the presenter is needed again
    // to queue and hand out the rewards.
    std::shared_ptr<Popups::PowerGrindEventClaimRewardsPresenter> presenter;
    Runtime::Task<bool> shown;
    try {
        presenter = services.CreatePresenter(*data->StashedRewards);
        // Thrown so that a null presenter takes the same logged exit as a failing factory, with
        // the stash untouched.
        if (!presenter) throw Runtime::InvalidOperationException("no presenter was made");
        shown = presenter->ShowAsync();
    } catch (const std::exception& error) {
        // The stash stays for the next run of the action.
        Engine::Debug::LogError(std::string("The tower climb's leftover rewards cannot be shown: ") + error.what());
        co_return;
    }
    while (!shown.IsCompleted()) co_yield nullptr;
    // Only a failure matters here; the popup's bool result is not read.
    if (!Succeeded(shown, "The tower climb's leftover rewards popup failed; the stash is kept: ")) co_return;

    // One step: the rewards are queued with the reward system (and so the player document) before
    // the stash is emptied and the document saved, so a kill or a failed hand-out afterwards loses
    // nothing.
    try {
        presenter->RegisterRewards();
    } catch (const std::exception& error) {
        Engine::Debug::LogError(
            std::string("The tower climb's leftover rewards cannot be queued; the stash is kept: ") + error.what());
        co_return;
    }
    // The optional stays set but empty, which HoldsRewards reads as nothing left, so a later scan
    // updates the deletion date instead of offering the same rewards again.
    data->StashedRewards->clear();
    services.Events->UpdateDeletionDate<PowerGrindEventData>(eventId);
    services.PlayerDataStorageController->SaveToLocalStorage();

    Runtime::Task<void> given = presenter->GiveOutRewards();
    while (!given.IsCompleted()) co_yield nullptr;
    Succeeded(given, "Handing out the tower climb's leftover rewards failed; they stay with the reward system: ");
}

// The function object stays in this frame while its task runs. That matters for a coroutine
// lambda, whose captures are read through the lambda object and are not copied into its own frame.
Engine::Routine RunAnnouncement(std::function<Runtime::Task<void>(Popups::PowerGrindEventContext)> show,
                                Popups::PowerGrindEventContext context) {
    Runtime::Task<void> shown;
    try {
        shown = show(std::move(context));
    } catch (const std::exception& error) {
        Engine::Debug::LogError(std::string("The tower-climb announcement cannot open: ") + error.what());
        co_return;
    }
    while (!shown.IsCompleted()) co_yield nullptr;
    Succeeded(shown, "The tower-climb announcement failed: ");
}

}  // namespace

ActionClaimPowerGrindEventRewards::ActionClaimPowerGrindEventRewards(Services services)
    : m_services(std::move(services)) {
    // The controller may stay null: GetExpiredEvents then returns an empty set, so the loop below
    // has no pass and never dereferences it.
    if (!m_services.Events) m_services.Events = ::ServiceLocator<EventController>::Service();
    if (!m_services.PlayerDataStorageController)
        m_services.PlayerDataStorageController = ::ServiceLocator<Player::IPlayerDataStorageController>::Service();
    if (!m_services.PlayerDataStorageController) throw Runtime::ArgumentNullException("m_playerDataStorageController");
    if (!m_services.CreatePresenter) {
        m_services.CreatePresenter = [](const std::vector<PersistentRewardQuantity>& rewards) {
            return Popups::PowerGrindEventClaimRewardsPresenterFactory().Create(rewards);
        };
    }
    // A copy: updating a deletion date may drop entries from the stored data.
    for (const auto& [id, data] : GetExpiredEvents()) {
        // With ended events A (empty stash), B (2 rewards) and C (1 reward), A gets its deletion
        // date, B is cached and C is passed over untouched. A null entry is treated like A.
        if (data && HoldsRewards(*data)) {
            if (!m_canShow) {
                m_cachedEventId = id;
                // The pointer is kept rather than a copy of the stash, so the clear in
                // ClaimLeftovers acts on the shared data object.
                m_cachedEventData = data;
                m_canShow = true;
            }
            continue;
        }
        m_services.Events->UpdateDeletionDate<PowerGrindEventData>(id);
    }
}

ActionClaimPowerGrindEventRewards::ExpiredEvents ActionClaimPowerGrindEventRewards::GetExpiredEvents() {
    if (!m_services.Events) return {};
    return m_services.Events
        ->GetEndedOrInGracePeriodEventDataComponents<PowerGrindEventData, Models::PowerGrindEventConfiguration>(
            Models::EventType::PowerGrind);
}

Engine::Routine ActionClaimPowerGrindEventRewards::Execute(std::shared_ptr<StartScreen::StartupActionContext>) {
    // The stash is checked again because it may have been emptied since the constructor ran, for
    // instance by an earlier Execute of this same action.
    if (!m_canShow || !m_cachedEventData || !HoldsRewards(*m_cachedEventData)) return Engine::Routine();
    return ClaimLeftovers(m_services, *m_cachedEventId, m_cachedEventData);
}

ActionPowerGrindEventAnnouncement::ActionPowerGrindEventAnnouncement(Services services)
    : m_services(std::move(services)) {
    if (!m_services.Events) m_services.Events = ::ServiceLocator<EventController>::Service();
    if (!m_services.Player) m_services.Player = ::ServiceLocator<Player::IPlayerDocumentProvider>::Service();
    if (!m_services.GoToPowerGrind)
        m_services.GoToPowerGrind = [] { ::Brask::Tezra::GoTo::Actions::GoToPowerGrind().Execute(); };
    if (!m_services.ShowAnnouncement) {
        m_services.ShowAnnouncement = [](Popups::PowerGrindEventContext context) -> Runtime::Task<void> {
            std::shared_ptr<Popups::PowerGrindEventAnnouncementPresenter> presenter =
                Popups::PowerGrindEventAnnouncementPresenterFactory().Create(std::move(context));
            // The presenter is a local of this coroutine, so it stays alive until its popup's task
            // is done.
            co_await presenter->ShowAsync();
        };
    }
    if (m_services.Events) {
        auto running = m_services.Events->GetRunningEventsNotInGracePeriod<Models::PowerGrindEventConfiguration>();
        if (!running.empty()) m_event = running.front();
    }
    if (m_services.Player)
        if (std::shared_ptr<Player::PlayerProgress> progress = m_services.Player->GetProgress())
            m_lastLevelUnlocked = progress->LastLevelUnlocked();
}

bool ActionPowerGrindEventAnnouncement::ConditionPassed() {
    if (!m_event) return false;
    try {
        std::shared_ptr<Models::PowerGrindEventConfiguration> configuration = m_event->Configuration();
        // The bound is inclusive: with a MinimumSagaLevel of 20, a last unlocked level of 20
        // passes and 19 does not.
        return configuration && m_lastLevelUnlocked >= configuration->MinimumSagaLevel;
    } catch (const std::exception& error) {
        Engine::Debug::LogError("The tower-climb event " + m_event->Id().ToString() +
                                " has an unreadable configuration; it is not announced: " + error.what());
        return false;
    }
}

Engine::Routine ActionPowerGrindEventAnnouncement::Execute(std::shared_ptr<StartScreen::StartupActionContext> context) {
    if (!m_event) return Engine::Routine();
    Popups::PowerGrindEventContext popup;
    popup.Event = m_event;
    popup.EntryPoint = EntryPoint;
    popup.HasShownOnStartup = true;
    // Held weakly so that the popup does not keep the flow's context alive; if the context is gone
    // when the player chooses the go-to, only the navigation runs.
    std::weak_ptr<StartScreen::StartupActionContext> flow = context;
    const bool inFlow = context != nullptr;
    std::function<void()> goTo = m_services.GoToPowerGrind;
    popup.GoToAction = [flow, inFlow, goTo] {
        if (inFlow)
            if (std::shared_ptr<StartScreen::StartupActionContext> held = flow.lock()) held->ShouldExitFlow = true;
        if (goTo) goTo();
    };
    return RunAnnouncement(m_services.ShowAnnouncement, std::move(popup));
}

}  // namespace Brask::Tezra::Events::PowerGrind::Startup
