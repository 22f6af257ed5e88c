/*
 * Tests when the TCF consent dialog is offered, shown and retried. The service under test asks a
 * factory for a consent, initialises it, and shows its dialog if one is required; the fakes script
 * each of these answers and record the calls. Failed steps wait in a fake retry list until the
 * test presses retry, so a flow can be stepped through without threads or real waiting. The last
 * test covers the analytics events of the push prompt through a recording event bus.
 */
#include <gtest/gtest.h>

#include <deque>

#include "backend/compliance/Consent.h"
#include "backend/compliance/ConsentConfiguration.h"
#include "backend/compliance/Mailbox.h"
#include "backend/compliance/Tcf.h"
#include "ui/core/GUIPopup.h"
#include "backend/tests/BackendTestSupport.h"
#include "backend/tests/ComplianceFakes.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "server/client/status/IConnectionChecker.h"

namespace ComplianceTests {
namespace {

using namespace Brask::Tezra::Backend::Compliance;
using Brask::Tezra::Commons::Vantor::TcfErrorCode;
using Brask::Tezra::Commons::Vantor::TcfResult;
using Vantor::ConsentsAnswer;

// Answers each step from a queue of results; an empty queue answers success.
class FakeTcfConsent final : public Brask::Tezra::Commons::Vantor::IConsent {
public:
    Runtime::Task<TcfResult> InitializeAsync() override { return Runtime::FromResult(Next(initResults)); }
    Runtime::Task<TcfResult> ShowDialogAsync(bool isOptionsDialog) override {
        // Recorded before the result is chosen, so attempts that fail are counted too. The flag
        // tells the options dialog (true) from the first one (false).
        dialogs.push_back(isOptionsDialog);
        return Runtime::FromResult(Next(showResults));
    }
    bool IsDialogRequired() override { return dialogRequired; }
    bool IsOptionsDialogRequired() override { return optionsRequired; }

    // Takes the queue by reference and uses up one entry per call. With a single failure queued,
    // the first call fails and later ones succeed, which is what a retry needs.
    static TcfResult Next(std::deque<TcfResult>& queue) {
        if (queue.empty()) return TcfResult{true, TcfErrorCode::None, {}};
        // Copied before pop_front, which destroys the element that front refers to.
        TcfResult result = queue.front();
        queue.pop_front();
        return result;
    }
    std::deque<TcfResult> initResults, showResults;
    std::vector<bool> dialogs;
    // By default the first dialog is required and the options dialog is not, so a test sets only
    // what differs.
    bool dialogRequired = true, optionsRequired = false;
};

class FakeConsentFactory final : public ConsentFactoryAdapter {
public:
    explicit FakeConsentFactory(std::shared_ptr<FakeSessionManager> session)
        : ConsentFactoryAdapter(session), m_session(session) {}
    // Ignores the session it is passed and uses the fake one, so the tests can switch the adapter
    // offline.
    std::shared_ptr<ConsentAdapter> Create(std::shared_ptr<Vantor::ISession>) override {
        made.push_back(std::make_shared<FakeTcfConsent>());
        // Runs before the adapter is built around the fake, so scripted results are in place
        // before anything can initialise it.
        if (prepare) prepare(*made.back());
        return std::make_shared<ConsentAdapter>(made.back(), m_session);
    }
    // Holds the consents in the order they were made. The tests read their recorded dialogs
    // through it after the service has used them.
    std::vector<std::shared_ptr<FakeTcfConsent>> made;
    std::function<void(FakeTcfConsent&)> prepare;

private:
    std::shared_ptr<FakeSessionManager> m_session;
};

class FakeAvailability final : public TcfAvailabilityProvider {
public:
    bool IsTcfAvailable() override { return available; }
    bool available = true;
};

class TcfTestsFakeTracking final : public Brask::Tezra::Analytics::ITrackingAuthorizationAdapter {
public:
    Vantor::TrackingAuthorizationStatus GetStatus() override { return status; }
    bool IsAvailable() override { return available; }
    // Available but denied is the restrictive start: tracking then blocks the dialog until a test
    // changes one of the two fields.
    Vantor::TrackingAuthorizationStatus status = Vantor::TrackingAuthorizationStatus::Denied;
    bool available = true;
};

class FakeConnection final : public Brask::Tezra::Online::IConnectionChecker {
public:
    Runtime::Task<bool> CheckConnectionAsync(bool silent, bool showPopup, bool canClose) override {
        // The service has to pass false for all three flags, and this checks it on each call, in
        // whatever test makes the check.
        EXPECT_FALSE(silent || showPopup || canClose);
        ++checks;
        return Runtime::FromResult(connected);
    }
    bool connected = true;
    int checks = 0;
};

// The initialisers use members declared above them, such as session, provider and configuration,
// so the order of declaration has to be kept. The service and the tests share these objects, and a
// field changed later takes effect on the next call.
struct TcfFixture {
    std::shared_ptr<FakeSessionManager> session = std::make_shared<FakeSessionManager>();
    OwnedProvider provider;
    std::shared_ptr<ConsentController> controller = std::make_shared<ConsentController>(
        std::make_shared<ConsentService>(provider, std::make_shared<FakeDebugLogger>(), std::make_shared<FakeLocale>()),
        session);
    std::shared_ptr<FakeConfigurationDataProvider<ConsentConfiguration>> configuration =
        std::make_shared<FakeConfigurationDataProvider<ConsentConfiguration>>();
    std::shared_ptr<TcfTestsFakeTracking> tracking = std::make_shared<TcfTestsFakeTracking>();
    std::shared_ptr<FakeConsentFactory> factory = std::make_shared<FakeConsentFactory>(session);
    std::shared_ptr<FakeAvailability> availability = std::make_shared<FakeAvailability>();
    std::shared_ptr<FakeRetry> retry = std::make_shared<FakeRetry>();
    std::shared_ptr<FakeConnection> connection = std::make_shared<FakeConnection>();
    std::shared_ptr<TcfService> service = std::make_shared<TcfService>(
        factory,
        std::make_shared<Brask::Tezra::Commons::Vantor::SessionAdapter>(
            std::make_shared<BackendTests::RecordingSession>()),
        availability, configuration, retry, connection,
        std::make_shared<AppTrackingTransparencyStatusProvider>(tracking, configuration, controller), session);

    // Brings the controller to the state where the ads consent is known but has no answer.
    // Initialize has to come first, because it starts the fetch whose success callback is then
    // called with the one consent; without it, fetches would be empty and back() invalid.
    void AdsConsentUnanswered() {
        controller->Initialize(false, true, nullptr, nullptr);
        Vantor::Consent consent;
        consent.Id = "personalised-ads-and-ua";
        consent.Answer = ConsentsAnswer::NotAnswered;
        provider->consents->fetches.back().first({consent});
    }
};

// The three conditions are switched off one at a time and the first is restored in between, so
// each refusal has a single cause.
TEST(TcfTests, TheDialogIsUsedWhenSwitchedOnAvailableAndTrackingAllowsIt) {
    TcfFixture f;
    f.AdsConsentUnanswered();
    EXPECT_FALSE(f.service->UseTcfConsent(false));  // tracking available, not authorised
    EXPECT_TRUE(f.service->UseTcfConsent(true));
    // Passing true gets past the tracking status, but not past a missing dialog.
    f.availability->available = false;
    EXPECT_FALSE(f.service->UseTcfConsent(true));
    f.availability->available = true;
    f.tracking->available = false;  // no tracking on the device never blocks
    EXPECT_TRUE(f.service->UseTcfConsent(false));
    // The configuration switch also outranks the argument, and it is read at each call, not once
    // when the service is built.
    f.configuration->value.UseTcf = false;
    EXPECT_FALSE(f.service->UseTcfConsent(true));
}

TEST(TcfTests, WithoutAConnectionTheQuestionWaitsForARetryThatFindsOne) {
    TcfFixture f;
    f.connection->connected = false;
    // The first check runs inside this call and fails, so the question is parked in the retry list
    // and the task stays open.
    auto answer = f.service->UseTcfConsentAsync();
    ASSERT_EQ(f.retry->pending.size(), 1u);
    // Second check, still without a connection: the answer must stay open instead of settling on
    // no.
    f.retry->PressRetry();
    EXPECT_FALSE(answer.IsCompleted());
    EXPECT_EQ(f.connection->checks, 2);
    f.connection->connected = true;
    // Third check, which finds the connection and completes the same task that was returned at the
    // start.
    f.retry->PressRetry();
    ASSERT_TRUE(answer.IsCompleted());
    EXPECT_TRUE(answer.Result());
    EXPECT_EQ(f.connection->checks, 3);
}

TEST(TcfTests, TheDialogShowsOnlyWhenRequiredAndFailuresWithACodeRetry) {
    {
        TcfFixture f;
        // Offline, the step ends before a consent is even created.
        f.session->offline = true;
        f.service->TryObtainTcfConsentAsync().Wait();
        EXPECT_TRUE(f.factory->made.empty());
    }
    {
        TcfFixture f;
        // Here a consent is made, but it needs no dialog, so none may be shown.
        f.factory->prepare = [](FakeTcfConsent& consent) { consent.dialogRequired = false; };
        f.service->TryObtainTcfConsentAsync().Wait();
        ASSERT_EQ(f.factory->made.size(), 1u);
        EXPECT_TRUE(f.factory->made[0]->dialogs.empty());
    }
    {
        BackendTests::LogCapture log;
        TcfFixture f;
        // One failure is queued for each step. The call fails to initialise and waits; the first
        // retry initialises and fails to show; the second shows the dialog and completes.
        f.factory->prepare = [](FakeTcfConsent& consent) {
            consent.initResults.push_back({false, TcfErrorCode::Native, "init broke"});
            consent.showResults.push_back({false, TcfErrorCode::DialogNotAvailable, "show broke"});
        };
        auto obtain = f.service->TryObtainTcfConsentAsync();
        ASSERT_EQ(f.retry->pending.size(), 1u);
        f.retry->PressRetry();  // initialised now; the dialog fails once
        // Still one entry and not two: the press used up the old one, and the failed dialog added
        // its own.
        ASSERT_EQ(f.retry->pending.size(), 1u);
        f.retry->PressRetry();
        ASSERT_TRUE(obtain.IsCompleted());
        // Both attempts are found on the first consent, so a retry after a failed dialog shows the
        // same one again and doesn't create another.
        EXPECT_EQ(f.factory->made[0]->dialogs, (std::vector<bool>{false, false}));
        EXPECT_EQ(log.Messages(), (std::vector<std::string>{"init broke", "show broke"}));
    }
    {
        // A failure without a code (offline mode began meanwhile) ends the step without a dialog.
        TcfFixture f;
        // Goes offline while the consent is being created. CreateConsent is evaluated as an
        // argument below, so the session is already offline when the step begins.
        f.factory->prepare = [&f](FakeTcfConsent&) { f.session->offline = true; };
        auto obtain = f.service->IsDialogRequiredAsync(f.service->CreateConsent());
        ASSERT_TRUE(obtain.IsCompleted());
        EXPECT_FALSE(obtain.Result());
        // Only failures with a code are offered for retry. Waiting here would hold the player up
        // for something a retry button can't settle.
        EXPECT_TRUE(f.retry->pending.empty());
    }
}

// Uses the real factory adapter in place of the fake one, to fix what the service gets from it: an
// unsuccessful result at each step and no dialog required.
TEST(TcfTests, ThePackageOfThisClientMakesNoConsentSoNoDialogShows) {
    auto session = std::make_shared<FakeSessionManager>();
    auto consent = ConsentFactoryAdapter(session).Create(std::make_shared<BackendTests::RecordingSession>());
    auto initialized = consent->InitializeAsync();
    EXPECT_FALSE(initialized.Result().IsSuccess);
    // The code has to be None, because a failure with any other code would put a retry in front of
    // the player.
    EXPECT_EQ(initialized.Result().ErrorCode, TcfErrorCode::None);
    EXPECT_FALSE(consent->IsDialogRequired());
    EXPECT_FALSE(consent->IsOptionsDialogRequired());
    EXPECT_FALSE(consent->ShowDialogAsync(false).Result().IsSuccess);
}

// The button decides from a consent made for it, so it stays disabled until InitializeAsync has
// run and found an options dialog to be required.
TEST(TcfTests, TheOptionsButtonShowsOnlyWhenItsDialogIsRequired) {
    TcfFixture f;
    TcfOptionButtonBehavior hidden(f.service);
    hidden.InitializeAsync().Wait();
    EXPECT_FALSE(hidden.IsEnabled());

    // Set only after the first button is done, so it applies to the second button's consent alone.
    f.factory->prepare = [](FakeTcfConsent& consent) { consent.optionsRequired = true; };
    TcfOptionButtonBehavior shown(f.service);
    shown.InitializeAsync().Wait();
    EXPECT_TRUE(shown.IsEnabled());
    shown.ShowDialogAsync().Wait();
    // Index 1 is the second button's consent. The recorded true shows that the options dialog was
    // asked for, not the first one.
    EXPECT_EQ(f.factory->made[1]->dialogs, std::vector<bool>{true});
}

class TcfTestsRecordingBus final : public Brask::Tezra::GameStates::IEventManager {
public:
    std::vector<const Runtime::TypeInfo*> types;
    std::vector<std::string> states;

protected:
    // The event arrives without its type, so the type info decides the cast. Any type but
    // PopupClosedEvent is read as PopupShownEvent, so this bus may be used only with senders of
    // these two.
    void SendEvent(const Runtime::TypeInfo& type, const void* event) override {
        types.push_back(&type);
        // Compares addresses, which relies on TypeOf giving the same object for a type each time.
        if (&type == &Runtime::TypeOf<Brask::Tezra::UI::PopupClosedEvent>()) {
            auto& closed = *static_cast<const Brask::Tezra::UI::PopupClosedEvent*>(event);
            states.push_back(closed.AnalyticsPopupId + "|" + closed.AnalyticsPopupState + "|" + closed.AnalyticsOrigin);
        } else {
            auto& shown = *static_cast<const Brask::Tezra::UI::PopupShownEvent*>(event);
            // The third part comes from a different field in each event, the entry point here and
            // the origin above, but both are joined in the same form so one list can hold them.
            states.push_back(shown.AnalyticsPopupId + "|" + shown.AnalyticsPopupState + "|" +
                             shown.AnalyticsEntryPoint);
        }
    }
    // Subscriptions are dropped and the key is a default one, as the tests only look at what is
    // sent.
    Brask::Tezra::GameStates::EventHandlerKey AddHandler(const Runtime::TypeInfo&, ErasedHandler) override {
        return {};
    }
    void RemoveHandlerOf(const Runtime::TypeInfo&, Brask::Tezra::GameStates::EventHandlerKey) override {}
};

// The flag of the closed event becomes the state: true is sent as "Yes" and false as "No", so a
// registration error is reported like a refusal. The popup id and the origin stay the same in all
// three events.
TEST(TcfTests, ThePushPromptSendsItsShownAndClosedEvents) {
    auto bus = std::make_shared<TcfTestsRecordingBus>();
    PushNotificationAnalytics analytics(bus);
    analytics.TrackPushPopupShown();
    analytics.TrackPushPopupClosed(true);
    analytics.TrackPushPopupClosed(false);  // a registration error
    EXPECT_EQ(bus->states, (std::vector<std::string>{"phone_permission_push_notif|Show|game_launch",
                                                     "phone_permission_push_notif|Yes|game_launch",
                                                     "phone_permission_push_notif|No|game_launch"}));
}

}  // namespace
}  // namespace ComplianceTests
