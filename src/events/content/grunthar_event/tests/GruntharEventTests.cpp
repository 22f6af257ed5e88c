/*
 * Drives the event popup's presenter, its countdown and the start-up action with recording fakes
 * and injected callbacks, then checks what each was asked to do and in which order. The presenter
 * hands its close, go-to and tear-down callbacks to the fake view, and a test plays the player by
 * calling them. A popup counts as open while its TaskCompletionSource has no result, so a test
 * first checks the waiting state, then sets the result and checks what followed. The popup and
 * countdown tests share the same fakes, while the action test replaces the whole popup with a task
 * of its own.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analytics/core/PopupAnalytics.h"
#include "bootstrap/testing/FakeServerTime.h"
#include "events/content/grunthar_event/GruntharEventPopupPresenter.h"
#include "events/core/sources/tests/SourcesTestSupport.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "ui/components/TimeLabels.h"
#include "runtime/time/TimeSpan.h"

namespace Brask::Tezra::Events::GruntharEvent {
namespace {

namespace GruntharTestsModels = ::Brask::Tezra::GameServer::Common::Models::Events;
using StartupAction::ActionGruntharEvent;

// Keeps the presenter's callbacks instead of wiring buttons, so a test can press either one, and
// notes which button layout was asked for.
class GruntharTestsView final : public IGruntharEventPopupView {
public:
    void SetupGoToFlowButtons() override { flows.push_back("go-to"); }
    void SetupOkFlowButtons() override { flows.push_back("ok"); }
    // Stays pending until the test sets a result on closed, which is how the test decides when the
    // popup goes away.
    Runtime::Task<bool> ShowAsync() override { return closed.Task(); }
    void SetActions(std::function<void()> close, std::function<void()> goTo, std::function<void()> tearDown) override {
        onClose = std::move(close);
        onGoTo = std::move(goTo);
        onTearDown = std::move(tearDown);
    }

    std::vector<std::string> flows;
    Runtime::TaskCompletionSource<bool> closed;
    std::function<void()> onClose, onGoTo, onTearDown;
};

class GruntharTestsAnalytics final : public Analytics::IPopupAnalytics {
public:
    void LogPopupShown(const Analytics::PopupShownContext& context) override { shown.push_back(context); }
    // The overloads without a context drop their call, so the counts in shown and closed cover the
    // context overloads alone.
    void LogPopupShown(const std::string&, int32_t) override {}
    void LogPopupClosed(const Analytics::PopupClosedContext& context) override { closed.push_back(context); }
    void LogPopupClosed(const std::string&, int32_t, const std::string&) override {}

    // The "status" of each closing, in order.
    std::vector<std::string> Statuses() const {
        std::vector<std::string> statuses;
        // A closing without metadata, or whose metadata lacks the status field, adds nothing here,
        // so the result can be shorter than closed. Comparing the whole list therefore also
        // catches a missing status.
        for (const auto& context : closed)
            for (const auto& [key, value] : context.Metadata.value_or(Analytics::PopupMetadata{}))
                if (key == LiveEventPopupDataProvider::POPUP_EVENT_STATUS_FIELD) statuses.push_back(value);
        return statuses;
    }

    std::vector<Analytics::PopupShownContext> shown;
    std::vector<Analytics::PopupClosedContext> closed;
};

// Records what the popup asks of its countdown.
class GruntharTestsTimeLabel final : public UI::Components::ITimeLabelPresenter {
public:
    bool IsTimeExpired() const override { return false; }
    bool IsPastTime(Runtime::DateTime) const override { return false; }
    void StartUpdate(OnExpired) override { ++starts; }
    // The one overload that keeps the expiry callback as well as the end, so a test can fire the
    // expiry by hand. The others count the start and at most keep the end.
    void StartUpdate(Runtime::DateTime endTime, OnExpired onExpired) override {
        ++starts;
        end = endTime;
        expiry = std::move(onExpired);
    }
    void StartUpdate(Runtime::DateTime endTime) override {
        ++starts;
        end = endTime;
    }
    void StartUpdateUntil(OnExpiredShouldStop) override { ++starts; }
    void StartUpdateUntil(Runtime::DateTime, OnExpiredShouldStop) override { ++starts; }
    void StopUpdate() override { ++stops; }
    void SetTimerLocalizationKey(const std::string& value) override { key = value; }
    void SetOnTimeExpiredKey(std::optional<std::string>) override {}
    void SetDisableLabelOnStop(bool) override {}
    void SetTimerWithoutDescription() override {}
    Runtime::Task<bool> RunUntilExpiredAsync(const std::string&, Runtime::DateTime, const std::string&) override {
        return Runtime::FromResult(false);
    }

    int starts = 0;
    int stops = 0;
    std::optional<Runtime::DateTime> end;
    std::string key;
    OnExpired expiry;
};

// The event's window reaches from one hour before the fake clock's time to one hour after it, so
// the event is under way at that time.
std::shared_ptr<GruntharTestsModels::Event> GruntharTestsEvent() {
    Commons::ServerTime::Testing::FakeServerTime time;
    return std::make_shared<GruntharTestsModels::Event>(Tezra::Events::Testing::MakeEvent(
        time.now - Runtime::TimeSpan::FromHours(1), time.now + Runtime::TimeSpan::FromHours(1),
        GruntharTestsModels::EventType::GruntharEvent));
}

TEST(GruntharEventPopupTest, TheOkFlowClosesWithCloseAndTheGoToFlowRunsTheGoToThenLogsSuccess) {
    struct Case {
        bool goToEnabled;
        bool pressGoTo;
        const char* flow;
        const char* status;
        bool wentTo;
    };
    // A row each for the popup without a go-to, the go-to popup closed without using it, and the
    // go-to pressed. The middle row shows that the status follows the button pressed, not the
    // layout.
    const std::vector<Case> cases = {
        {false, false, "ok", "Close", false},
        {true, false, "go-to", "Close", false},
        {true, true, "go-to", "Success", true},
    };
    // Each row gets its own view and analytics, because a popup task already completed or closings
    // already logged would spoil the next row's checks.
    for (const Case& c : cases) {
        auto view = std::make_shared<GruntharTestsView>();
        auto analytics = std::make_shared<GruntharTestsAnalytics>();
        std::vector<std::string> order;
        GruntharEventContext context;
        context.EventContext = GruntharTestsEvent();
        context.IsGoToEnabled = c.goToEnabled;
        context.HasShownOnStartup = true;
        context.EntryPoint = "start_screen";
        // Writes down how many closings were logged at the moment the go-to runs, so a single
        // string proves the order: "0 closings" means the go-to came before the closing was
        // logged.
        context.GoToAction = [&order, &analytics] {
            order.push_back("go-to with " + std::to_string(analytics->closed.size()) + " closings logged");
        };
        auto presenter = GruntharEventPopupPresenter::Create(view, nullptr, context, analytics);

        // The layout and the shown entry are checked while the task is still pending, so both must
        // be done before the presenter starts to wait.
        auto shown = presenter->ShowAsync();
        EXPECT_EQ(view->flows, std::vector<std::string>{c.flow});
        ASSERT_EQ(analytics->shown.size(), 1u);
        // Auto is the source expected here because the context says the popup was shown on
        // startup.
        EXPECT_EQ(analytics->shown[0].Source, Analytics::PopupSource::Auto);
        EXPECT_EQ(analytics->shown[0].EntryPoint, std::optional<std::string>("start_screen"));
        EXPECT_FALSE(shown.IsCompleted()) << "it waits for the popup to close";

        // The press has to come before the view's task completes: completing it lets ShowAsync
        // finish, and the status must be known by then.
        if (c.pressGoTo) view->onGoTo();
        else view->onClose();
        view->closed.SetResult(true);
        shown.Wait();
        EXPECT_EQ(analytics->Statuses(), std::vector<std::string>{c.status});
        EXPECT_EQ(order,
                  c.wentTo ? std::vector<std::string>{"go-to with 0 closings logged"} : std::vector<std::string>{});
    }
}

TEST(GruntharEventPopupTest, TheCountdownRunsToTheEndIncludingGraceAndStopsOnTearDown) {
    auto event = GruntharTestsEvent();
    // The grace is longer than the hour left on the event. Taking it off the end would give a time
    // five hours in the past, so a countdown to the wrong moment can't match EndDate by chance.
    event->GracePeriod = Runtime::TimeSpan::FromHours(6);
    GruntharTestsTimeLabel label;
    GruntharEventPopupFactory::StartCountdown(label, *event);
    EXPECT_EQ(label.key, "Early-Bird-Offer-Popup-Time");
    EXPECT_EQ(label.starts, 1);
    EXPECT_EQ(label.end, std::optional<Runtime::DateTime>(event->EndDate)) << "not the end of play before the grace";
    ASSERT_TRUE(label.expiry);
    label.expiry();  // does nothing

    // A second label goes through the presenter, which shares ownership of it. Null analytics is
    // enough here, as the popup is never shown and only the tear-down is called.
    auto view = std::make_shared<GruntharTestsView>();
    auto shared = std::make_shared<GruntharTestsTimeLabel>();
    GruntharEventContext context;
    context.EventContext = event;
    auto presenter = GruntharEventPopupPresenter::Create(view, shared, context, nullptr);
    view->onTearDown();
    EXPECT_EQ(shared->stops, 1);
}

// Covers the action from finding no event to the end of its routine, with every outside effect
// replaced by a service callback.
TEST(GruntharEventActionTest, TheGoToEndsTheStartUpFlowBeforeGoingToTheDailyChallenge) {
    std::vector<std::string> order;
    auto flow = std::make_shared<::Brask::Tezra::StartScreen::StartupActionContext>();
    std::vector<GruntharEventContext> opened;
    Runtime::TaskCompletionSource<void> popupClosed;
    ActionGruntharEvent::Services services;
    services.IsGoToEnabled = [] { return true; };
    // Reads the flow's exit flag at the moment of the call, so the recorded text tells whether the
    // flow was ended first. Without that order the start-up sequence could carry on over the daily
    // challenge.
    services.GoToDailyChallenge = [&order, &flow] {
        order.push_back(flow->ShouldExitFlow ? "daily challenge after the flow ended" : "daily challenge first");
    };
    services.ShowPopup = [&opened, &popupClosed](GruntharEventContext context) {
        opened.push_back(std::move(context));
        return popupClosed.Task();
    };
    auto action = std::make_shared<ActionGruntharEvent>(services);
    EXPECT_FALSE(action->ConditionPassed()) << "no event found yet";
    auto event = GruntharTestsEvent();
    action->SetEvent(event);
    ASSERT_TRUE(action->ConditionPassed());

    // The routine is stepped by hand: the first MoveNext opens the popup and returns true because
    // popupClosed is pending. Once that has its result, the next step returns false and the
    // routine is over.
    Engine::Routine routine = action->Execute(flow);
    EXPECT_TRUE(routine.MoveNext()) << "it waits for the popup";
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].EventContext->Id(), event->Id());
    EXPECT_TRUE(opened[0].IsGoToEnabled);
    EXPECT_TRUE(opened[0].HasShownOnStartup);
    EXPECT_EQ(opened[0].EntryPoint, "start_screen");
    // Called while the popup is still open, as a press by the player would be.
    opened[0].GoToAction();
    EXPECT_EQ(order, std::vector<std::string>{"daily challenge after the flow ended"});
    popupClosed.SetResult();
    EXPECT_FALSE(routine.MoveNext());

    // From the event button there is no flow to end; the go-to still leads on.
    auto fromButton = action->MakeContext(nullptr, false);
    // The null flow must be tolerated by the go-to. The second entry in order shows that the daily
    // challenge was still reached.
    EXPECT_FALSE(fromButton.HasShownOnStartup);
    fromButton.GoToAction();
    EXPECT_EQ(order.size(), 2u);
}

}  // namespace
}  // namespace Brask::Tezra::Events::GruntharEvent
