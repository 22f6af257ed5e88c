/*
 * Decides whether an online-only feature may open, answers badge queries, starts an event's action
 * outside its button, and keeps a list of event buttons matched to the running events. The access
 * block asks the offline checker first, then awaits the recovery and the online-state refresh in
 * that order. The list presenter subscribes to two services on construction: a completed refresh
 * compares event ids and may rebuild the list, while a notification change updates one button.
 * Both handlers work on the same button vector until Dispose disconnects them.
 */
#include "ui/popups/StartScreenAccess.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "bootstrap/commons/async/AsyncHelper.h"
#include "engine/Debug.h"
#include "runtime/Exception.h"
#include "server/client/http/OfflineModeConfiguration.h"

namespace Brask::Tezra::UI {

using GameServer::Common::Models::Events::Event;

// ---- offline access ----

OfflineAccessBlock::OfflineAccessBlock(
    std::shared_ptr<StartScreen::IAdvisoryBirdPresenterFactory> advisoryBirdPresenterFactory,
    std::shared_ptr<Backend::UIPorts::IVantorConnectionRecovery> vantorConnectionRecovery,
    std::shared_ptr<Backend::UIPorts::IOnlineStateRefresher> onlineStateRefresher,
    std::shared_ptr<Backend::UIPorts::IOfflineModeChecker> offlineModeChecker,
    std::shared_ptr<Backend::Vantor::IOfflineModeConfigurationProvider> offlineFlagProvider)
    : m_advisoryBirdPresenterFactory(std::move(advisoryBirdPresenterFactory)),
      m_vantorConnectionRecovery(std::move(vantorConnectionRecovery)),
      m_onlineStateRefresher(std::move(onlineStateRefresher)),
      m_offlineModeChecker(std::move(offlineModeChecker)),
      m_offlineFlagProvider(std::move(offlineFlagProvider)) {
    if (!m_advisoryBirdPresenterFactory) throw Runtime::ArgumentNullException("advisoryBirdPresenterFactory");
    if (!m_vantorConnectionRecovery) throw Runtime::ArgumentNullException("vantorConnectionRecovery");
    if (!m_onlineStateRefresher) throw Runtime::ArgumentNullException("onlineStateRefresher");
    if (!m_offlineModeChecker) throw Runtime::ArgumentNullException("offlineModeChecker");
    if (!m_offlineFlagProvider) throw Runtime::ArgumentNullException("offlineFlagProvider");
}

Runtime::Task<bool> OfflineAccessBlock::TryBlock() {
    // With the flag off the feature opens at once: neither the offline checker nor the recovery is
    // asked.
    if (!m_offlineFlagProvider->IsOfflineModeEnabled()) co_return false;
    const bool offline = co_await m_offlineModeChecker->IsOfflineModeOrInternetNotReachableAsync();
    if (offline) {
        ShowAdvisor();
        co_return true;
    }
    // The recovery answers from the session's state; the refresh is the first call that meets the
    // server. A failure of either (the server gone, an error answer) keeps the feature closed and
    // tells the player, as a failed recovery does: the callers only log an error they are handed.
    std::exception_ptr failure;
    bool recovered = false;
    try {
        recovered = co_await m_vantorConnectionRecovery->TryRecover();
        if (recovered) co_await m_onlineStateRefresher->RefreshAsync();
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) Engine::Debug::LogException(failure);
    // Both tests are needed: when the refresh throws, recovered is already true and only failure
    // tells that the attempt broke off.
    if (failure || !recovered) {
        ShowAdvisor();
        co_return true;
    }
    co_return false;
}

void OfflineAccessBlock::ShowAdvisor() {
    auto presenter = m_advisoryBirdPresenterFactory->Create();
    // Without a presenter the message is skipped, but TryBlock still answers true.
    if (!presenter) return;
    presenter->Show(ACCESSIBLE_ONLINE_ONLY_KEY, ADVISOR_SECONDS, StartScreen::AdvisorSide::Right, "DarEzid",
                    std::nullopt);
}

OnlineOnlyBadgeResolver::OnlineOnlyBadgeResolver(
    std::shared_ptr<Backend::UIPorts::IOfflineModeChecker> offlineModeChecker,
    std::shared_ptr<INotificationBadgeResolver> resolver)
    : m_offlineModeChecker(std::move(offlineModeChecker)), m_resolver(std::move(resolver)) {
    if (!m_offlineModeChecker) throw Runtime::ArgumentNullException("offlineModeChecker");
    if (!m_resolver) throw Runtime::ArgumentNullException("resolver");
}

Runtime::Task<bool> OnlineOnlyBadgeResolver::GetNotificationState() {
    // This is no coroutine: the offline case returns a completed task, and otherwise the wrapped
    // resolver's own task is handed on.
    if (m_offlineModeChecker->IsOfflineMode()) return Runtime::FromResult(false);
    return m_resolver->GetNotificationState();
}

// ---- event popups ----

EventPopupLauncher::EventPopupLauncher(std::shared_ptr<StartScreen::IActionHandleEventFactory> actionHandleEventFactory)
    : m_actionHandleEventFactory(std::move(actionHandleEventFactory)) {
    if (!m_actionHandleEventFactory) throw Runtime::ArgumentNullException("actionHandleEventFactory");
}

void EventPopupLauncher::LaunchEventPopup(const Event& eventToLaunch) {
    std::shared_ptr<StartScreen::IEventButtonAction> action =
        m_actionHandleEventFactory->GetActionHandleEvent(eventToLaunch);
    if (!action) return;
    Utility::Async::AsyncHelper::ExecuteAsync(
        [action]() -> Runtime::Task<> { co_await action->OnButtonClickedAsync(nullptr); });
}

EventButtonControllerBase::EventButtonControllerBase(
    std::shared_ptr<const GameServer::Common::Models::Events::Event> event)
    : m_event(std::move(event)) {
    // Event() and the date getters dereference m_event without a test and rely on this check.
    if (!m_event) throw Runtime::ArgumentNullException("event");
}

Runtime::DateTime EventButtonControllerBase::ButtonStartDate() const { return m_event->StartDate; }
Runtime::DateTime EventButtonControllerBase::ButtonCompletedDate() const {
    // An event that ends on day 10 at noon with a grace period of two days counts as completed on
    // day 8 at noon, while ButtonEndDate still gives day 10.
    return m_event->EndDate - m_event->GracePeriod;
}
Runtime::DateTime EventButtonControllerBase::ButtonEndDate() const { return m_event->EndDate; }

// ---- event button list ----

EventButtonListPresenter::EventButtonListPresenter(
    std::shared_ptr<IEventButtonListView> view, std::shared_ptr<Events::StartScreenPorts::IEventFetcher> eventFetcher,
    std::shared_ptr<Events::StartScreenPorts::IEventNotificationService> eventNotificationService,
    std::shared_ptr<StartScreen::IActionHandleEventFactory> actionHandleEventFactory,
    std::shared_ptr<IEventButtonControllerFactory> eventButtonControllerFactory,
    std::shared_ptr<Events::StartScreenPorts::IIconNameProviderFactory> iconNameProviderFactory)
    : m_view(std::move(view)),
      m_eventFetcher(std::move(eventFetcher)),
      m_eventNotificationService(std::move(eventNotificationService)),
      m_eventButtonControllerFactory(std::move(eventButtonControllerFactory)),
      m_actionHandleEventFactory(std::move(actionHandleEventFactory)),
      m_iconNameProviderFactory(std::move(iconNameProviderFactory)) {
    if (!m_view) throw Runtime::ArgumentNullException("view");
    if (!m_eventFetcher) throw Runtime::ArgumentNullException("eventFetcher");
    if (!m_eventNotificationService) throw Runtime::ArgumentNullException("eventNotificationService");
    if (!m_eventButtonControllerFactory) throw Runtime::ArgumentNullException("eventButtonControllerFactory");
    if (!m_actionHandleEventFactory) throw Runtime::ArgumentNullException("actionHandleEventFactory");
    if (!m_iconNameProviderFactory) throw Runtime::ArgumentNullException("iconNameProviderFactory");
    // Subscribing comes last because the handlers capture a raw this and use the fields checked
    // above. No buttons are made here; they appear with CreateEventButtons or with the first
    // refresh that finds running events.
    m_refreshSubscription = m_eventFetcher->OnRefreshEventsCompleted().Subscribe([this] { UpdateEventButtons(); });
    m_notificationSubscription = m_eventNotificationService->EventNotificationEnabledChanged().Subscribe(
        [this](const Runtime::Guid& eventId, bool enabled) { OnNotificationEnabledChanged(eventId, enabled); });
}

// An explicit Dispose is followed by this one, so its steps must bear being run twice. It leaves
// the buttons in place and only ends the updates.
EventButtonListPresenter::~EventButtonListPresenter() { Dispose(); }

void EventButtonListPresenter::Dispose() {
    m_refreshSubscription.Disconnect();
    m_notificationSubscription.Disconnect();
}

void EventButtonListPresenter::CreateEventButtons() {
    // Only drops the references, without DestroyButton; UpdateEventButtons destroys the shown
    // buttons before it calls this method.
    m_eventButtons.clear();
    for (const auto& event : m_eventFetcher->GetRunningEventsWithPopup()) {
        if (event) CreateEventButton(event);
    }
}

void EventButtonListPresenter::CreateEventButton(const Events::StartScreenPorts::LiveEventPtr& event) {
    std::shared_ptr<EventButtonControllerBase> controller = m_eventButtonControllerFactory->CreateController(event);
    // A declined event leaves no entry in m_eventButtons. With three running events and one
    // declined, the next refresh compares 3 with 2, rebuilds the list and so asks the declined
    // event again.
    if (!controller || !controller->CanDisplayEventButton()) return;
    controller->ScheduleBadgeNotifications();
    auto action = m_actionHandleEventFactory->GetActionHandleEvent(*event);
    auto iconNameProvider = m_iconNameProviderFactory->Create(event->Type);
    // Null buttons are not stored, since the loops over m_eventButtons dereference the entries
    // without a check.
    if (auto button = m_view->CreateEventButton(controller, std::move(action), std::move(iconNameProvider))) {
        m_eventButtons.push_back(std::move(button));
    }
}

void EventButtonListPresenter::UpdateEventButtons() {
    const auto running = m_eventFetcher->GetRunningEventsWithPopup();
    // With distinct ids, equal counts plus a button for each running event mean the same set.
    // Buttons A and B match running B and A, as order is not compared; running A and C forces a
    // rebuild. A null running event also counts as a difference. Other changes to an event with
    // the same id do not rebuild its button.
    const bool same =
        running.size() == m_eventButtons.size() &&
        std::all_of(running.begin(), running.end(), [this](const auto& event) {
            return event && std::any_of(m_eventButtons.begin(), m_eventButtons.end(),
                                        [&](const auto& button) { return button->Event().Id() == event->Id(); });
        });
    if (same) return;
    // The member is emptied before the first DestroyButton, so code that runs during the loop
    // finds no half-destroyed buttons in it; the local vector keeps them alive until the rebuild
    // is done.
    const auto shown = std::exchange(m_eventButtons, {});
    for (const auto& button : shown) button->DestroyButton();
    CreateEventButtons();
}

// The new flag value is ignored: the button is told to update its badge itself. An id without a
// button, such as that of a declined event, changes nothing.
void EventButtonListPresenter::OnNotificationEnabledChanged(const Runtime::Guid& eventId, bool) {
    for (const auto& button : m_eventButtons) {
        if (button->Event().Id() == eventId) {
            button->UpdateNotificationBadgeStatus();
            return;
        }
    }
}

}  // namespace Brask::Tezra::UI
