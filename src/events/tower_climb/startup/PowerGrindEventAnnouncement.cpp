/*
 * Drives one showing of the tower-climb announcement popup, from creating its view to completing
 * the task its caller awaits. The factory has the popup stack create the view, wraps it in an
 * adapter and hands it to a presenter, which installs its own callbacks on it. A button click
 * travels from the view, through the popup's closing step, to the presenter, which reports the
 * closing, stops the countdown and completes the task. The presenter's ShowAsync must therefore
 * follow construction, and the view's Initialize must precede showing.
 */
#include "events/tower_climb/startup/PowerGrindEventAnnouncement.h"

#include <utility>

#include "analytics/core/PopupAnalytics.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "commons/system/ServiceLocator.h"
#include "engine/content/ComponentRegistry.h"
#include "runtime/Exception.h"
#include "runtime/tasks/FireAndForget.h"
#include "ui/components/TimeLabels.h"
#include "ui/core/IPopupView.h"
#include "ui/core/SerializableType.h"

namespace Brask::Tezra::PowerGrind::Startup {

namespace {

// Called from the presenter's initialiser list, so a context without an event throws before the
// analytics data provider is built and before the constructor body runs. It is given m_context,
// not the parameter, which has been moved from by then; m_context must stay declared ahead of
// m_liveEventPopupDataProvider.
Events::LiveEventPtr AnnouncedEvent(const PowerGrindEventContext& context) {
    if (!context.Event) throw Runtime::ArgumentNullException("context.Event");
    return context.Event;
}

}  // namespace

PowerGrindEventAnnouncementPresenter::PowerGrindEventAnnouncementPresenter(
    std::shared_ptr<IPowerGrindEventAnnouncementView> view, TimeLabelPresenterMaker timeLabelPresenterFactory,
    PowerGrindEventContext context, std::shared_ptr<Tezra::Analytics::IPopupAnalytics> analytics)
    : m_view(std::move(view)),
      m_timeLabelPresenterFactory(std::move(timeLabelPresenterFactory)),
      m_taskCompletionSource(std::make_shared<Runtime::TaskCompletionSource<bool>>()),
      m_context(std::move(context)),
      m_analytics(std::move(analytics)),
      m_liveEventPopupDataProvider(
          AnnouncedEvent(m_context), m_context.EntryPoint,
          m_context.HasShownOnStartup ? Tezra::Analytics::PopupSource::Auto : Tezra::Analytics::PopupSource::Manual) {
    if (!m_view) throw Runtime::ArgumentNullException("view");
    if (!m_timeLabelPresenterFactory) throw Runtime::ArgumentNullException("timeLabelPresenterFactory");
    // The view stores these callbacks and may outlive the presenter. The token m_alive dies with
    // the presenter, so a late click finds it expired and never touches `this`. Capturing the
    // shared pointer instead would keep the token alive and defeat the check.
    std::weak_ptr<int> alive = m_alive;
    m_view->SetOnClose([this, alive] {
        if (!alive.expired()) Close();
    });
    m_view->SetOnGoTo([this, alive] {
        if (!alive.expired()) GoToFeature();
    });
}

Runtime::Task<bool> PowerGrindEventAnnouncementPresenter::ShowAsync() {
    if (m_analytics) {
        Tezra::Analytics::PopupMetadata metadata{
            {Events::LiveEventPopupDataProvider::POPUP_EVENT_STATUS_FIELD, "auto"}};
        m_analytics->LogPopupShown(m_liveEventPopupDataProvider.GetPopupShownData(std::move(metadata)));
    }
    if (Tezra::UI::ITimeLabelView* timeLabel = m_view->TimeLabelView()) {
        // Kept in a member so that the countdown lives on after this call and CleanUp can stop it.
        // The maker may return null; the popup then shows without a countdown.
        m_timeLabelPresenter = m_timeLabelPresenterFactory(*timeLabel);
        if (m_timeLabelPresenter) {
            m_timeLabelPresenter->SetTimerLocalizationKey(TIME_LEFT_LOCALIZATION_KEY);
            // With an EndDate of 12:00 and a GracePeriod of two hours, the countdown runs to
            // 10:00. The callback is empty, so it closes nothing.
            m_timeLabelPresenter->StartUpdate(m_context.Event->EndDate - m_context.Event->GracePeriod, [] {});
        }
    }
    // The view's own result is dropped; the caller waits on the completion source, which CleanUp
    // sets.
    Runtime::Forget(m_view->ShowAsync());
    return m_taskCompletionSource->Task();
}

void PowerGrindEventAnnouncementPresenter::Close() {
    if (m_analytics)
        m_analytics->LogPopupClosed(
            m_liveEventPopupDataProvider.GetPopupClosedData(Events::PopupInteraction::Close, std::nullopt));
    // Last, because completing the task may release the presenter; the report above still needs
    // its members.
    CleanUp();
}

void PowerGrindEventAnnouncementPresenter::GoToFeature() {
    if (m_analytics)
        m_analytics->LogPopupClosed(
            m_liveEventPopupDataProvider.GetPopupClosedData(Events::PopupInteraction::Consumed, std::nullopt));
    // Taken first: whoever waits for the showing may let the presenter go once it has completed.
    std::function<void()> goTo = m_context.GoToAction;
    // From here on only the local goTo is used, no member.
    CleanUp();
    if (goTo) goTo();
}

// The countdown stops before the result is set, while the members are certain to exist. The local
// copy of the completion source keeps it alive through TrySetResult, even if a waiter drops the
// presenter during that call.
void PowerGrindEventAnnouncementPresenter::CleanUp() {
    if (m_timeLabelPresenter) m_timeLabelPresenter->StopUpdate();
    std::shared_ptr<Runtime::TaskCompletionSource<bool>> completion = m_taskCompletionSource;
    completion->TrySetResult(true);
}

// A button absent from the template is skipped and the rest of the popup still works.
void PowerGrindEventAnnouncementView::Initialize(Tezra::UI::IPopupView& popupView) {
    KeepPopup(popupView);
    if (Tezra::UI::GUI::Button* button = close.Get())
        BindClick(*button, popupView, &PowerGrindEventAnnouncementView::CloseClicked);
    if (Tezra::UI::GUI::Button* button = goTo.Get())
        BindClick(*button, popupView, &PowerGrindEventAnnouncementView::GoToClicked);
}

Runtime::Task<bool> PowerGrindEventAnnouncementView::ShowAsync() {
    return ShowPopupAsync("The tower-climb announcement was not initialised.");
}

Tezra::UI::ITimeLabelView* PowerGrindEventAnnouncementView::TimeLabelView() { return timeLabelView.Get(); }

// The callback is read at click time, not when the button is bound. That matters because the
// factory initialises the view before the presenter sets its callbacks.
Runtime::Task<void> PowerGrindEventAnnouncementView::CloseClicked() { return CloseThen(m_onClose); }

Runtime::Task<void> PowerGrindEventAnnouncementView::GoToClicked() { return CloseThen(m_onGoTo); }

const std::function<void()>& PowerGrindEventAnnouncementViewAdapter::OnClose() const {
    // The return type is a reference, so the empty function needs static lifetime; a local or
    // temporary one would dangle.
    static const std::function<void()> none;
    if (PowerGrindEventAnnouncementView* view = m_view.Get()) return view->OnClose();
    return none;
}

void PowerGrindEventAnnouncementViewAdapter::SetOnClose(std::function<void()> onClose) {
    // Once the component is gone the callback is simply discarded.
    if (PowerGrindEventAnnouncementView* view = m_view.Get()) view->SetOnClose(std::move(onClose));
}

Runtime::Task<bool> PowerGrindEventAnnouncementViewAdapter::ShowAsync() {
    if (PowerGrindEventAnnouncementView* view = m_view.Get()) return view->ShowAsync();
    return Runtime::FromResult(false);
}

const std::function<void()>& PowerGrindEventAnnouncementViewAdapter::OnGoTo() const {
    static const std::function<void()> none;
    if (PowerGrindEventAnnouncementView* view = m_view.Get()) return view->OnGoTo();
    return none;
}

void PowerGrindEventAnnouncementViewAdapter::SetOnGoTo(std::function<void()> onGoTo) {
    if (PowerGrindEventAnnouncementView* view = m_view.Get()) view->SetOnGoTo(std::move(onGoTo));
}

Tezra::UI::ITimeLabelView* PowerGrindEventAnnouncementViewAdapter::TimeLabelView() {
    if (PowerGrindEventAnnouncementView* view = m_view.Get()) return view->TimeLabelView();
    // Null makes the presenter skip the countdown, just as for a popup without a label.
    return nullptr;
}

PowerGrindEventAnnouncementPresenterFactory::PowerGrindEventAnnouncementPresenterFactory(
    std::shared_ptr<Tezra::UI::IPopupStack> popupStack)
    : m_popupStack(popupStack ? std::move(popupStack) : std::make_shared<Tezra::UI::LazyPopupStackAdapter>()) {}

std::shared_ptr<PowerGrindEventAnnouncementPresenter> PowerGrindEventAnnouncementPresenterFactory::Create(
    PowerGrindEventContext context) {
    // Checked here as well as in the presenter, so that a bad context throws before any popup is
    // created.
    if (!context.Event) throw Runtime::ArgumentNullException("context.Event");
    PowerGrindEventAnnouncementView* view = m_popupStack->CreateAndInit<PowerGrindEventAnnouncementView>();
    if (view == nullptr)
        throw Runtime::InvalidOperationException("The tower-climb announcement popup cannot be created.");
    // The lambda below holds this factory by shared pointer, which keeps it alive as long as the
    // presenter keeps the maker. Both services are looked up anew at each Create.
    auto timeLabels = std::make_shared<Tezra::UI::Components::TimeLabelPresenterFactory>(
        ::ServiceLocator<Commons::ServerTime::IServerTime>::Service(),
        ::ServiceLocator<Frameworks::Localization::ILocalizationAdapter>::Service());
    return std::make_shared<PowerGrindEventAnnouncementPresenter>(
        std::make_shared<PowerGrindEventAnnouncementViewAdapter>(Engine::Ref<PowerGrindEventAnnouncementView>(view)),
        [timeLabels](Tezra::UI::ITimeLabelView& timeLabel)
            -> std::shared_ptr<Tezra::UI::Components::ITimeLabelPresenter> { return timeLabels->Create(timeLabel); },
        std::move(context), Tezra::Analytics::PopupAnalyticsFactory::Create());
}

void RegisterPowerGrindEventAnnouncementSceneComponents() {
    Engine::ComponentRegistry::Register<PowerGrindEventAnnouncementView>("PowerGrind.PowerGrindEventAnnouncementView");
    (void)Tezra::UI::TypeRef::Of<PowerGrindEventAnnouncementView>();
}

}  // namespace Brask::Tezra::PowerGrind::Startup
