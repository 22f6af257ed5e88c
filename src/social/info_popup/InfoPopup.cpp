/*
 * Runs an information popup from launch to close and reports it to analytics. The launcher asks
 * the factory for a presenter, logs the popup as shown, then waits on the presenter's task. That
 * task is backed by one completion source, which the back click settles after the tween and the
 * view's destruction cancels. The presenter owns the view, while the view's callbacks refer back
 * to the presenter weakly. Both analytics classes read the page tracker only at close, when the
 * furthest page is known.
 */
#include "social/info_popup/InfoPopup.h"

#include <exception>
#include <utility>

#include "runtime/Exception.h"

namespace Brask::Tezra::Social {

InfoPopupPresenter::InfoPopupPresenter(std::shared_ptr<IInfoPopupView> view,
                                       std::shared_ptr<IBoolRepository> hasSeenInfoPopupFtue)
    : m_view(std::move(view)), m_hasSeenInfoPopupFtueRepository(std::move(hasSeenInfoPopupFtue)) {
    // Tests the member, because the parameter has already been moved from.
    if (!m_view) throw Runtime::ArgumentNullException("view");
}

// The returned task stays pending until CloseAsync or ViewDestroyed settles the completion source.
Runtime::Task<bool> InfoPopupPresenter::Show() {
    m_view->Show();
    // Written after the view's Show returns, so a Show that throws leaves the flag as it was.
    if (m_hasSeenInfoPopupFtueRepository) m_hasSeenInfoPopupFtueRepository->Set(true);
    return m_taskCompletionSource.Task();
}

// Needs the presenter to be owned by a shared_ptr, as CreatePresenter arranges; otherwise
// shared_from_this throws.
void InfoPopupPresenter::Close() {
    if (m_closing) return;
    // Set before the tween starts and never cleared, so repeated back clicks cannot start a second
    // tween, even after a failed one.
    m_closing = true;
    Runtime::Task<void> closing = CloseAsync(shared_from_this());
    (void)closing;
}

// Static, with the owner passed by value: the coroutine frame keeps the presenter and its view
// alive until the tween ends.
Runtime::Task<void> InfoPopupPresenter::CloseAsync(std::shared_ptr<InfoPopupPresenter> self) {
    try {
        co_await self->m_view->BackAfterTweenAsync();
    } catch (...) {
        // Close discards this coroutine's task, so the failure is passed on to whoever awaits
        // Show.
        self->m_taskCompletionSource.TrySetException(std::current_exception());
        co_return;
    }
    // The view may be destroyed while it tweens out, which cancels the source first. The Try form
    // lets the earlier outcome stand.
    self->m_taskCompletionSource.TrySetResult(true);
}

void InfoPopupPresenter::ViewDestroyed() { m_taskCompletionSource.TrySetCanceled(); }

InfoPopupFactory::InfoPopupFactory(std::shared_ptr<IInfoPopupViewFactory> viewFactory,
                                   std::shared_ptr<IBoolRepository> hasSeenInfoPopupFtue)
    : m_viewFactory(std::move(viewFactory)), m_hasSeenInfoPopupFtueRepository(std::move(hasSeenInfoPopupFtue)) {
    if (!m_viewFactory) throw Runtime::ArgumentNullException("viewFactory");
}

std::shared_ptr<IInfoPopupPresenter> InfoPopupFactory::CreatePresenter() {
    std::shared_ptr<IInfoPopupView> view = m_viewFactory->CreateView();
    if (!view) throw Runtime::InvalidOperationException("The info popup view could not be made.");
    auto presenter = std::make_shared<InfoPopupPresenter>(view, m_hasSeenInfoPopupFtueRepository);
    // A strong pointer in these callbacks would make a cycle, since the presenter already holds
    // the view. With a weak one, a late click or destruction after the presenter has gone does
    // nothing.
    std::weak_ptr<InfoPopupPresenter> weak = presenter;
    view->SetBackClicked([weak] {
        if (auto alive = weak.lock()) alive->Close();
    });
    view->SetDestroyed([weak] {
        if (auto alive = weak.lock()) alive->ViewDestroyed();
    });
    return presenter;
}

InfoPopupLauncher::InfoPopupLauncher(std::shared_ptr<IInfoPopupFactory> infoPopupFactory,
                                     std::shared_ptr<IInfoPopupAnalytics> analytics)
    : m_infoPopupFactory(std::move(infoPopupFactory)), m_analytics(std::move(analytics)) {
    if (!m_infoPopupFactory) throw Runtime::ArgumentNullException("infoPopupFactory");
}

// The presenter is a local of the coroutine, so it lives for as long as the popup is awaited.
Runtime::Task<void> InfoPopupLauncher::Launch(bool isFtue) {
    std::shared_ptr<IInfoPopupPresenter> presenter = m_infoPopupFactory->CreatePresenter();
    // Copied into the frame so that nothing after the wait reads a member of the launcher.
    std::shared_ptr<IInfoPopupAnalytics> analytics = m_analytics;
    if (analytics) analytics->LogPopupShown(isFtue);
    co_await presenter->Show();
    // Reached only when the wait ends normally; a cancelled or failed popup logs no close.
    if (analytics) analytics->LogPopupClosed(isFtue);
}

InfoPopupAnalytics::InfoPopupAnalytics(std::string context, std::string entryPoint,
                                       std::shared_ptr<IInfoPopupPageTracker> pageTracker,
                                       std::shared_ptr<Analytics::IPopupAnalytics> popupAnalytics)
    : m_context(std::move(context)),
      m_entryPoint(std::move(entryPoint)),
      m_pageTracker(std::move(pageTracker)),
      m_popupAnalytics(std::move(popupAnalytics)) {
    if (!m_pageTracker) throw Runtime::ArgumentNullException("pageTracker");
    if (!m_popupAnalytics) throw Runtime::ArgumentNullException("popupAnalytics");
}

void InfoPopupAnalytics::LogPopupShown(bool) {
    Analytics::PopupShownContext context;
    context.Context = m_context;
    context.EntryPoint = m_entryPoint;
    m_popupAnalytics->LogPopupShown(context);
}

void InfoPopupAnalytics::LogPopupClosed(bool) {
    Analytics::PopupClosedContext context;
    context.Context = m_context;
    // The index counts from 0 and the report from 1: a furthest index of 2 is logged as "3".
    context.Description = std::to_string(m_pageTracker->MaxPageIndex() + 1);
    context.EntryPoint = m_entryPoint;
    context.Status = "Closed";
    m_popupAnalytics->LogPopupClosed(context);
}

InfoPopupFtueAnalytics::InfoPopupFtueAnalytics(std::string eventKey,
                                               std::shared_ptr<Analytics::IAnalyticsLogger> analyticsLogger,
                                               std::shared_ptr<Analytics::IPlayerStateAnalytics> playerAnalytics,
                                               std::shared_ptr<Analytics::ISessionAnalytics> sessionAnalytics,
                                               std::shared_ptr<IInfoPopupPageTracker> pageTracker)
    : m_eventKey(std::move(eventKey)),
      m_analyticsLogger(std::move(analyticsLogger)),
      m_playerAnalytics(std::move(playerAnalytics)),
      m_sessionAnalytics(std::move(sessionAnalytics)),
      m_pageTracker(std::move(pageTracker)) {
    if (!m_analyticsLogger) throw Runtime::ArgumentNullException("analyticsLogger");
    if (!m_pageTracker) throw Runtime::ArgumentNullException("pageTracker");
}

// The player and session sources are optional, and their fields are simply left out when absent.
// They fill the set before the three fields below are added.
void InfoPopupFtueAnalytics::LogPopupClosed(bool isFtue) {
    Analytics::AnalyticsFields fields;
    if (m_playerAnalytics) m_playerAnalytics->SetPlayerState(fields);
    if (m_sessionAnalytics) m_sessionAnalytics->SetSessionData(fields);
    const int32_t reached = m_pageTracker->MaxPageIndex() + 1;
    fields.Set("ftue_trigger", isFtue ? "game" : "player");
    fields.Set("tutorial_stage", std::to_string(reached));
    // Compares a page number with a page count. Of 4 pages, a furthest index of 3 gives 4 and
    // "True"; an index of 2 gives 3 and "False".
    fields.Set("ftue_complete", reached == m_pageTracker->TotalPages() ? "True" : "False");
    m_analyticsLogger->LogEvent(m_eventKey, fields);
}

}  // namespace Brask::Tezra::Social
