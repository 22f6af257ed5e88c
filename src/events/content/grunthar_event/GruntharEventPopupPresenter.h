#pragma once
// The Grunthar event's announcement popup: the time left to the event's end (grace period
// included) and either the go-to and close buttons or the OK button. Closing logs the popup closed
// with Close; the go-to runs the context's go-to action, then logs Success; the view's tear-down
// stops the countdown. The start-screen action ActionGruntharEvent opens it with the go-to ending
// the start-up queue before it leads to the daily challenge.
//
// One presenter and view per showing. Main thread only. Create binds the view's callbacks to the
// presenter weakly; the factory's popup keeps its presenter until the popup is destroyed, since its
// go-to runs after the popup has closed.

#include <functional>
#include <memory>

#include "bootstrap/ports/startscreen/StartupAction.h"
#include "engine/routines/Routine.h"
#include "events/core/analytics/LiveEventPopupDataProvider.h"
#include "events/core/daily_challenge/GruntharEventPopupView.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Analytics {
class IPopupAnalytics;
}
namespace Brask::Tezra::UI::Components {
class ITimeLabelPresenter;
}
namespace Brask::Tezra::Events {
class EventController;
}

namespace Brask::Tezra::Events::GruntharEvent {

using GruntharEventContext = ::Brask::Tezra::DailyChallenge::LiveEvents::GruntharEvent::UI::GruntharEventContext;

// What the presenter asks of the popup's view.
class IGruntharEventPopupView {
public:
    virtual ~IGruntharEventPopupView() = default;
    virtual void SetupGoToFlowButtons() = 0;
    virtual void SetupOkFlowButtons() = 0;
    // Ends when the popup has closed (or the view is gone).
    virtual Runtime::Task<bool> ShowAsync() = 0;
    virtual void SetActions(std::function<void()> onClose, std::function<void()> onGoTo,
                            std::function<void()> onTearDown) = 0;
};

class GruntharEventPopupPresenter final : public std::enable_shared_from_this<GruntharEventPopupPresenter> {
public:
    // Binds the view's callbacks; `timeLabel` and `popupAnalytics` may be null (no countdown to
    // stop, nothing logged). ArgumentNullException for a null view or a context without event.
    static std::shared_ptr<GruntharEventPopupPresenter> Create(
        std::shared_ptr<IGruntharEventPopupView> view, std::shared_ptr<UI::Components::ITimeLabelPresenter> timeLabel,
        GruntharEventContext context, std::shared_ptr<Analytics::IPopupAnalytics> popupAnalytics);

    // Logs the popup shown and ends when it has closed.
    Runtime::Task<void> ShowAsync();
    void OnClose();
    void OnGoTo();
    void Cleanup();

    GruntharEventPopupPresenter(std::shared_ptr<IGruntharEventPopupView> view,
                                std::shared_ptr<UI::Components::ITimeLabelPresenter> timeLabel,
                                GruntharEventContext context,
                                std::shared_ptr<Analytics::IPopupAnalytics> popupAnalytics);

private:
    void LogClosed(PopupInteraction interaction);

    std::shared_ptr<IGruntharEventPopupView> m_view;
    std::shared_ptr<UI::Components::ITimeLabelPresenter> m_timeLabel;
    GruntharEventContext m_context;
    std::shared_ptr<Analytics::IPopupAnalytics> m_popupAnalytics;
    LiveEventPopupDataProvider m_dataProvider;
};

class GruntharEventPopupFactory {
public:
    static constexpr const char* TimeLeftKey = "Early-Bird-Offer-Popup-Time";

    // A new view on the full-screen popup stack with its countdown to the event's end date
    // started; InvalidOperationException when the view cannot be made.
    static std::shared_ptr<GruntharEventPopupPresenter> CreatePresenter(GruntharEventContext context);
    // Counts the label down to the event's end date (its grace period included), with TimeLeftKey
    // and an expiry that does nothing.
    static void StartCountdown(UI::Components::ITimeLabelPresenter& timeLabel,
                               const GameServer::Common::Models::Events::Event& event);
};

namespace StartupAction {

// Opens the popup of the running Grunthar event that has one. Make it with std::make_shared.
class ActionGruntharEvent final : public ::Brask::Tezra::StartScreen::StartupAction,
                                  public std::enable_shared_from_this<ActionGruntharEvent> {
public:
    static constexpr const char* Id = "Events.GruntharEvent.StartupAction.ActionGruntharEvent";
    static constexpr const char* EntryPoint = "start_screen";

    struct Services {
        std::shared_ptr<EventController> Events;
        // The master data's call-to-action switch; none: off.
        std::function<bool()> IsGoToEnabled;
        // The daily challenge's go-to; none: GoToDailyChallenge.
        std::function<void()> GoToDailyChallenge;
        // Shows the popup of a context, ending when it has closed; none: the factory's presenter.
        std::function<Runtime::Task<void>(GruntharEventContext)> ShowPopup;
    };

    // Empty members from the service locator.
    explicit ActionGruntharEvent(Services services = {});

    // The running Grunthar event with a popup, then the cadence rule.
    bool ReadyToTrigger(Commons::Persistence::IPersistentDataProvider<Player::StartupData>& playerData,
                        Commons::ServerTime::IServerTime& time) override;
    bool ConditionPassed() override { return m_event != nullptr; }
    // ShowEvent as the start-up queue's: shown on start-up, the go-to ending the queue.
    Engine::Routine Execute(std::shared_ptr<::Brask::Tezra::StartScreen::StartupActionContext> context) override;
    // Shows the popup of the action's event until it has closed; `context` none outside the queue.
    static Engine::Routine ShowEvent(std::shared_ptr<ActionGruntharEvent> action,
                                     std::shared_ptr<::Brask::Tezra::StartScreen::StartupActionContext> context,
                                     bool shownOnStartup);

    // The popup's context: `context` is the start-up context whose flow the go-to ends (none
    // outside the start-up queue); `shownOnStartup` tells whether the queue opened it.
    GruntharEventContext MakeContext(std::shared_ptr<::Brask::Tezra::StartScreen::StartupActionContext> context,
                                     bool shownOnStartup) const;

    const std::shared_ptr<const GameServer::Common::Models::Events::Event>& Event() const { return m_event; }
    void SetEvent(std::shared_ptr<const GameServer::Common::Models::Events::Event> event) {
        m_event = std::move(event);
    }

private:
    Services m_services;
    std::shared_ptr<const GameServer::Common::Models::Events::Event> m_event;
};

}  // namespace StartupAction

}  // namespace Brask::Tezra::Events::GruntharEvent
