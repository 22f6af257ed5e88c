/*
 * Finds a running event with a popup, shows that popup and logs how the player left it.
 * ReadyToTrigger (or SetEvent) has to store an event first; Execute then starts the ShowEvent
 * routine, which builds a context with MakeContext and passes it to the ShowPopup service. By
 * default that service has the factory build view, countdown and presenter, then awaits the
 * presenter's ShowAsync. Button presses come back through the callbacks set on the view, and the
 * go-to reaches the start-up queue through a flag on its shared context.
 */
#include "events/content/grunthar_event/GruntharEventPopupPresenter.h"

#include <exception>
#include <string>
#include <utility>

#include "analytics/core/PopupAnalytics.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "commons/system/ServiceLocator.h"
#include "costumes/hat_shop/goto/GoToActions.h"
#include "engine/Debug.h"
#include "engine/scene/Ref.h"
#include "events/core/controller/EventController.h"
#include "player/config/GameMasterData.h"
#include "player/controller/IGameDataProvider.h"
#include "player/sections/costumes/config/CallToActionConfiguration.h"
#include "runtime/Exception.h"
#include "ui/components/TimeLabels.h"
#include "ui/core/IPopupView.h"
#include "ui/core/PopupStackAdapter.h"

namespace Brask::Tezra::Events::GruntharEvent {

namespace {

namespace GruntharModels = ::Brask::Tezra::GameServer::Common::Models::Events;
using GruntharView = ::Brask::Tezra::DailyChallenge::LiveEvents::GruntharEvent::UI::GruntharEventPopupView;

// Runs inside the constructor's initialiser list, so a context without an event throws before the
// data provider is built from it.
LiveEventPtr GruntharPresenterEvent(const GruntharEventContext& context) {
    if (!context.EventContext) throw Runtime::ArgumentNullException("context.EventContext");
    return context.EventContext;
}

// The scene view held by Engine::Ref: a destroyed view does nothing and its show ends at once.
class GruntharEventPopupViewHandle final : public IGruntharEventPopupView {
public:
    explicit GruntharEventPopupViewHandle(GruntharView* view) : m_view(view) {}
    void SetupGoToFlowButtons() override {
        if (auto* view = m_view.Get()) view->SetupGoToFlowButtons();
    }
    void SetupOkFlowButtons() override {
        if (auto* view = m_view.Get()) view->SetupOkFlowButtons();
    }
    Runtime::Task<bool> ShowAsync() override {
        if (auto* view = m_view.Get()) return view->ShowAsync();
        // An already completed task, so a presenter awaiting the show of a destroyed view carries
        // on at once instead of waiting for a close that cannot come.
        return Runtime::FromResult(false);
    }
    void SetActions(std::function<void()> onClose, std::function<void()> onGoTo,
                    std::function<void()> onTearDown) override {
        auto* view = m_view.Get();
        // With the view gone, all three callbacks are dropped together, and whatever they captured
        // is released with them.
        if (view == nullptr) return;
        view->OnClose = std::move(onClose);
        view->OnGoTo = std::move(onGoTo);
        view->OnTearDown = std::move(onTearDown);
    }

private:
    Engine::Ref<GruntharView> m_view;
};

}  // namespace

// The data provider is built from m_context, not from the parameter, which has been moved from by
// then. This relies on m_context being declared before m_dataProvider in the class; swapping the
// two would read an unconstructed member. The event is checked before the view, so when both are
// missing the exception names the event.
GruntharEventPopupPresenter::GruntharEventPopupPresenter(std::shared_ptr<IGruntharEventPopupView> view,
                                                         std::shared_ptr<UI::Components::ITimeLabelPresenter> timeLabel,
                                                         GruntharEventContext context,
                                                         std::shared_ptr<Analytics::IPopupAnalytics> popupAnalytics)
    : m_view(std::move(view)),
      m_timeLabel(std::move(timeLabel)),
      m_context(std::move(context)),
      m_popupAnalytics(std::move(popupAnalytics)),
      m_dataProvider(GruntharPresenterEvent(m_context), m_context.EntryPoint,
                     m_context.HasShownOnStartup ? Analytics::PopupSource::Auto : Analytics::PopupSource::Manual) {
    if (!m_view) throw Runtime::ArgumentNullException("view");
}

std::shared_ptr<GruntharEventPopupPresenter> GruntharEventPopupPresenter::Create(
    std::shared_ptr<IGruntharEventPopupView> view, std::shared_ptr<UI::Components::ITimeLabelPresenter> timeLabel,
    GruntharEventContext context, std::shared_ptr<Analytics::IPopupAnalytics> popupAnalytics) {
    auto presenter = std::make_shared<GruntharEventPopupPresenter>(std::move(view), std::move(timeLabel),
                                                                   std::move(context), std::move(popupAnalytics));
    // The presenter owns the view and the view stores these callbacks, so a strong capture here
    // would tie the two into a cycle. Once the presenter is gone, a late callback fails to lock
    // and does nothing.
    std::weak_ptr<GruntharEventPopupPresenter> weak = presenter;
    presenter->m_view->SetActions(
        [weak] {
            if (auto held = weak.lock()) held->OnClose();
        },
        [weak] {
            if (auto held = weak.lock()) held->OnGoTo();
        },
        [weak] {
            if (auto held = weak.lock()) held->Cleanup();
        });
    return presenter;
}

Runtime::Task<void> GruntharEventPopupPresenter::ShowAsync() {
    // Held in the coroutine frame so that the presenter outlives the wait below even if the caller
    // drops its pointer. It needs a presenter already owned by a shared_ptr, as Create returns;
    // otherwise shared_from_this throws std::bad_weak_ptr.
    std::shared_ptr<GruntharEventPopupPresenter> self = shared_from_this();
    if (m_context.IsGoToEnabled) m_view->SetupGoToFlowButtons();
    else m_view->SetupOkFlowButtons();
    // Logged before the view's show starts, so the shown record comes ahead of a closed record
    // from a button press.
    if (m_popupAnalytics) m_popupAnalytics->LogPopupShown(m_dataProvider.GetPopupShownData(std::nullopt));
    auto shown = m_view->ShowAsync();
    co_await shown;
}

void GruntharEventPopupPresenter::OnClose() { LogClosed(PopupInteraction::Close); }

void GruntharEventPopupPresenter::OnGoTo() {
    // The action runs before the log, so if it throws, no Success is recorded.
    if (m_context.GoToAction) m_context.GoToAction();
    LogClosed(PopupInteraction::Success);
}

void GruntharEventPopupPresenter::Cleanup() {
    if (m_timeLabel) m_timeLabel->StopUpdate();
}

void GruntharEventPopupPresenter::LogClosed(PopupInteraction interaction) {
    if (m_popupAnalytics)
        m_popupAnalytics->LogPopupClosed(m_dataProvider.GetPopupClosedData(interaction, std::nullopt));
}

std::shared_ptr<GruntharEventPopupPresenter> GruntharEventPopupFactory::CreatePresenter(GruntharEventContext context) {
    // Checked before the popup stack is touched, so a context without an event leaves no view
    // behind.
    if (!context.EventContext) throw Runtime::ArgumentNullException("context.EventContext");
    UI::LazyPopupStackAdapter stack;
    GruntharView* view = stack.CreateAndInit<GruntharView>();
    if (view == nullptr) throw Runtime::InvalidOperationException("The Grunthar event popup's view cannot be made.");
    std::shared_ptr<UI::Components::TimeLabelPresenter> timeLabel;
    // A view without a time label is accepted: timeLabel stays null and Cleanup then has nothing
    // to stop.
    if (UI::ITimeLabelView* time = view->TimeView()) {
        timeLabel = UI::Components::TimeLabelPresenterFactory(
                        ::ServiceLocator<Commons::ServerTime::IServerTime>::Service(),
                        ::ServiceLocator<Frameworks::Localization::ILocalizationAdapter>::Service())
                        .Create(*time);
        // Has to come before the context is moved into Create below, because it reads the event
        // through that context.
        StartCountdown(*timeLabel, *context.EventContext);
    }
    // Create first installs its weak callbacks through the handle; the assignments that follow
    // replace them with strong ones on the same view.
    std::shared_ptr<GruntharEventPopupPresenter> presenter = GruntharEventPopupPresenter::Create(
        std::make_shared<GruntharEventPopupViewHandle>(view), std::move(timeLabel), std::move(context),
        ::Brask::Tezra::Analytics::PopupAnalyticsFactory::Create());
    // The popup keeps its presenter until it is destroyed (its tear-down drops these callbacks): the
    // go-to runs after the popup has closed, when whoever showed it may have let it go. The presenter
    // holds the view only by Engine::Ref.
    view->OnClose = [presenter] { presenter->OnClose(); };
    view->OnGoTo = [presenter] { presenter->OnGoTo(); };
    view->OnTearDown = [presenter] { presenter->Cleanup(); };
    return presenter;
}

void GruntharEventPopupFactory::StartCountdown(UI::Components::ITimeLabelPresenter& timeLabel,
                                               const GruntharModels::Event& event) {
    timeLabel.SetTimerLocalizationKey(TimeLeftKey);
    // The empty callback means that reaching the end date does not close the popup from here.
    timeLabel.StartUpdate(event.EndDate, [] {});
}

namespace StartupAction {

// Only empty members are filled in, so a caller can replace a single service, such as ShowPopup,
// and keep the defaults for the others.
ActionGruntharEvent::ActionGruntharEvent(Services services) : m_services(std::move(services)) {
    if (!m_services.Events) m_services.Events = ::ServiceLocator<EventController>::Service();
    if (!m_services.IsGoToEnabled) {
        // Without a data provider the function stays empty, which MakeContext reads as off. With
        // one, the switch is read at each call rather than fixed at construction, and missing
        // master data or configuration also counts as off.
        if (auto gameData = ::ServiceLocator<Player::IGameDataProvider>::Service()) {
            m_services.IsGoToEnabled = [gameData] {
                std::shared_ptr<Player::GameMasterData> master = gameData->GameMasterData();
                return master && master->CallToActionConfiguration && master->CallToActionConfiguration->IsEnabled;
            };
        }
    }
    if (!m_services.GoToDailyChallenge)
        m_services.GoToDailyChallenge = [] { ::Brask::Tezra::GoTo::Actions::GoToDailyChallenge().Execute(); };
    if (!m_services.ShowPopup) {
        m_services.ShowPopup = [](GruntharEventContext context) -> Runtime::Task<void> {
            // The local pointer lives in the coroutine frame and keeps the presenter for the whole
            // showing.
            auto presenter = GruntharEventPopupFactory::CreatePresenter(std::move(context));
            auto shown = presenter->ShowAsync();
            co_await shown;
        };
    }
}

bool ActionGruntharEvent::ReadyToTrigger(Commons::Persistence::IPersistentDataProvider<Player::StartupData>& playerData,
                                         Commons::ServerTime::IServerTime& time) {
    if (!m_services.Events) return false;
    std::optional<SourceEventPtr> event =
        m_services.Events->GetFirstOrDefaultRunningEventWithPopup(GruntharModels::EventType::GruntharEvent);
    // Two separate cases: the lookup returned no value, or it returned a null pointer.
    if (!event || !*event) return false;
    // Stored before the cadence rule is asked, so ConditionPassed can be true even when this
    // method returns false.
    m_event = *event;
    return ::Brask::Tezra::StartScreen::StartupAction::ReadyToTrigger(playerData, time);
}

GruntharEventContext ActionGruntharEvent::MakeContext(
    std::shared_ptr<::Brask::Tezra::StartScreen::StartupActionContext> context, bool shownOnStartup) const {
    GruntharEventContext popup;
    // The popup gets its own Event object, so a later SetEvent does not change what an open popup
    // refers to. Without a stored event the pointer is null, which the presenter and the factory
    // reject by throwing.
    popup.EventContext = m_event ? std::make_shared<GruntharModels::Event>(*m_event) : nullptr;
    // The function is tested before the call because calling an empty std::function throws.
    popup.IsGoToEnabled = m_services.IsGoToEnabled && m_services.IsGoToEnabled();
    // The go-to closure may live as long as the popup, so it must not keep the start-up context
    // alive. If the queue has already released the context, the flag is skipped and the go-to
    // still runs.
    std::weak_ptr<::Brask::Tezra::StartScreen::StartupActionContext> weakContext = context;
    const bool inFlow = context != nullptr;
    std::function<void()> goTo = m_services.GoToDailyChallenge;
    popup.GoToAction = [weakContext, inFlow, goTo] {
        // The flag is raised before the go-to, so the queue's context is already marked when the
        // daily challenge opens. For example, with a live context ShouldExitFlow becomes true and
        // then goTo runs; with a null context only goTo runs.
        if (inFlow)
            if (auto held = weakContext.lock()) held->ShouldExitFlow = true;
        if (goTo) goTo();
    };
    // Decides the analytics source in the presenter: true gives Auto, false gives Manual. The
    // entry point below is "start_screen" in both cases.
    popup.HasShownOnStartup = shownOnStartup;
    popup.EntryPoint = EntryPoint;
    return popup;
}

Engine::Routine ActionGruntharEvent::Execute(
    std::shared_ptr<::Brask::Tezra::StartScreen::StartupActionContext> context) {
    // The routine takes a shared pointer to the action, so the action stays alive between
    // resumptions.
    return ShowEvent(shared_from_this(), std::move(context), true);
}

// A static coroutine with by-value parameters: its frame holds copies of both pointers, so nothing
// depends on the caller's variables once it is suspended.
Engine::Routine ActionGruntharEvent::ShowEvent(
    std::shared_ptr<ActionGruntharEvent> action,
    std::shared_ptr<::Brask::Tezra::StartScreen::StartupActionContext> context, bool shownOnStartup) {
    if (!action || !action->m_event) co_return;
    Runtime::Task<void> shown;
    try {
        // Covers both building the context and starting the show; a failure here is logged and
        // ends the routine before any waiting.
        shown = action->m_services.ShowPopup(action->MakeContext(context, shownOnStartup));
    } catch (const std::exception& error) {
        Engine::Debug::LogError(std::string("The Grunthar event popup cannot open: ") + error.what());
        co_return;
    }
    while (!shown.IsCompleted()) co_yield nullptr;
    try {
        // The loop above has already seen the task complete, so this does not block; it is here to
        // bring out a failure stored in the task. That failure is logged and the routine ends
        // normally, so it does not reach whoever runs the routine.
        shown.Wait();
    } catch (const std::exception& error) {
        Engine::Debug::LogError(std::string("The Grunthar event popup failed: ") + error.what());
    }
}

}  // namespace StartupAction

}  // namespace Brask::Tezra::Events::GruntharEvent
