/*
 * Tests the start-up actions that put an account erasure, a ban, unanswered terms of service or an
 * age check in front of the player. The tests ask ConditionPassed whether an action applies and
 * drive the routine from Execute, either by calling MoveNext or through the engine loop. Scripted
 * services supply the backend's answers. Where an action has to wait for its popup, the test holds
 * the callback or task source that ends the wait, so it can check the waiting state first and the
 * end afterwards.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "backend/compliance/Consent.h"
#include "backend/compliance/Eraser.h"
#include "backend/compliance/PlayerAgeAnalytics.h"
#include "backend/compliance/PlayerAgePopups.h"
#include "bootstrap/testing/FakeServerTime.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "server/model/players/BanInfo.h"
#include "shell/tests/ShellFakes.h"
#include "testing/ExpectLoggedErrors.h"
#include "backend/tests/ComplianceFakes.h"
#include "engine/EngineLoop.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "player/account/AccountPopups.h"
#include "player/tests/AccountFakes.h"
#include "shell/startup/ComplianceStartupActions.h"

namespace Brask::Tezra::StartScreen {
namespace {

using State = ::Vantor::ErasureState;
namespace CV = Commons::Vantor;
namespace Account = Player::Account;

// The backend's erasure state, scripted; a cancellation is answered when the test says so.
class ScriptedEraserService final : public CV::IEraserService {
public:
    State state = State::StateNotScheduled;
    bool refreshFails = false;
    int cancels = 0;
    CV::Callback cancelled, cancelFailed;

    State ErasureState() const override { return state; }
    void RefreshErasureState(CV::Callback onSuccess, CV::Callback onError) override {
        // Answers inside the call, so the controller already knows the outcome when its Refresh
        // returns and the tests need no frames in between.
        refreshFails ? onError() : onSuccess();
    }
    // Requesting an erasure fails at once; the tests here start from a state that is already set.
    void RequestErasure(CV::Callback, CV::Callback onError) override { onError(); }
    // Counts the attempt and keeps both callbacks, of which the test calls one. A second
    // cancellation replaces the pair from the first.
    void CancelErasure(CV::Callback onSuccess, CV::Callback onError) override {
        ++cancels;
        cancelled = std::move(onSuccess);
        cancelFailed = std::move(onError);
    }
    void OpenPrivacyWeb() override {}
};

// The real popup over recording fakes; remembers the popups it showed.
class RecordingPopupFactory final : public Account::DataErasurePopupFactory {
public:
    // The base class receives a function that builds a new popup on each call. The captures are
    // initialised once, so the popups built by one factory share the same eraser actions and the
    // same fake popups, while the consent, advisor and localization fakes are new each time.
    RecordingPopupFactory(std::shared_ptr<CV::EraserController> eraser,
                          std::shared_ptr<AccountTests::FakePopups> popups)
        : DataErasurePopupFactory([actions = std::make_shared<Account::EraserControllerActions>(std::move(eraser)),
                                   popups = std::move(popups)] {
              return std::make_shared<Account::GUIDataErasurePopup>(
                  std::make_shared<AccountTests::FakeConsentController>(), actions, popups,
                  std::make_shared<AccountTests::FakeAdvisor>(), std::make_shared<AccountTests::FakeLocalization>(),
                  "App Store");
          }) {}
    // Lets the base class do the real showing and keeps the result, which gives the tests a handle
    // on a popup that the action opened by itself.
    std::shared_ptr<Account::GUIDataErasurePopup> Show(
        Account::GUIDataErasurePopup::InitContext context) const override {
        shown.push_back(DataErasurePopupFactory::Show(context));
        return shown.back();
    }
    // Mutable because Show is const and still has to record.
    mutable std::vector<std::shared_ptr<Account::GUIDataErasurePopup>> shown;
};

class ErasureStartupActionTest : public ::testing::Test {
protected:
    void Refresh(State state, bool fails = false) {
        // State and failure flag must be set before the controller refreshes, since the service
        // reads both during that call.
        service->state = state;
        service->refreshFails = fails;
        eraser->Refresh();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) loop.Step(0.02);
    }

    // The order of these members matters, as they are initialised from top to bottom: the eraser
    // needs the service, the factory needs the eraser and the popups, and the action needs the
    // eraser and the factory. The loop comes first and is therefore destroyed last.
    Engine::EngineLoop loop;
    std::shared_ptr<ScriptedEraserService> service = std::make_shared<ScriptedEraserService>();
    std::shared_ptr<CV::EraserController> eraser =
        std::make_shared<CV::EraserController>(service, std::make_shared<ComplianceTests::FakeDebugLogger>());
    std::shared_ptr<AccountTests::FakePopups> popups = std::make_shared<AccountTests::FakePopups>();
    std::shared_ptr<RecordingPopupFactory> factory = std::make_shared<RecordingPopupFactory>(eraser, popups);
    ActionIsErasureScheduled action{eraser, factory};
};

TEST_F(ErasureStartupActionTest, AnErasureOnItsWayShowsThePopupWhichOnlyAMerelyScheduledOneMayLeave) {
    struct Case {
        State state;
        bool refreshFails;
        bool applies;
        bool abortable;
    };
    // The second row has a scheduled erasure whose refresh failed: without a confirmed state the
    // action does not apply. The last three rows all show the popup, but the abort button is
    // active just for the scheduled one, as an erasure in progress or done can no longer be called
    // off.
    const Case cases[] = {
        {State::StateNotScheduled, false, false, false}, {State::StateScheduled, true, false, false},
        {State::StateScheduled, false, true, true},      {State::StateInProgress, false, true, false},
        {State::StateSucceeded, false, true, false},
    };
    for (const Case& c : cases) {
        // The last digit tells the cases apart that share a state: 1 means the refresh failed, 0
        // that it worked.
        SCOPED_TRACE(static_cast<int>(c.state) * 10 + (c.refreshFails ? 1 : 0));
        Refresh(c.state, c.refreshFails);
        ASSERT_EQ(action.ConditionPassed(), c.applies);
        if (!c.applies) continue;
        // The factory serves all cases, so popups from earlier rows are removed before the count
        // below expects exactly one.
        factory->shown.clear();
        Engine::Routine routine = action.Execute(std::make_shared<StartupActionContext>());
        // The first step runs the action up to its popup; true means the routine has more to do.
        EXPECT_TRUE(routine.MoveNext());
        ASSERT_EQ(factory->shown.size(), 1u);
        const auto& popup = factory->shown.front();
        EXPECT_TRUE(popup->IsOpen());
        EXPECT_EQ(popup->m_abortButton.Active, c.abortable);
        EXPECT_EQ(popup->m_header.Text, c.abortable ? "GDPR-Erasure-Request-Header" : "GDPR-Account-Deleted-Header");
        Frames(5);
        EXPECT_TRUE(routine.MoveNext()) << "the action waits while the popup is open";
    }
}

TEST_F(ErasureStartupActionTest, ACancelledErasureClosesThePopupAndEndsTheActionAFailedOneKeepsBoth) {
    Refresh(State::StateScheduled);
    Engine::Routine routine = action.Execute(std::make_shared<StartupActionContext>());
    ASSERT_TRUE(routine.MoveNext());
    const auto popup = factory->shown.at(0);

    // The player presses abort and the backend answers the cancellation.
    const auto abort = [&](bool succeeds) {
        popup->OnAbortPressed();
        Frames(2);
        succeeds ? service->cancelled() : service->cancelFailed();
        Frames(2);
    };
    // The failure comes first so that the same popup and routine can go on to a successful
    // attempt, which raises the cancel count from 1 to 2.
    abort(false);
    EXPECT_EQ(service->cancels, 1);
    EXPECT_TRUE(popup->IsOpen());
    EXPECT_TRUE(routine.MoveNext()) << "a failed cancel leaves the player in front of the popup";

    abort(true);
    EXPECT_EQ(service->cancels, 2);
    EXPECT_FALSE(popup->IsOpen());
    EXPECT_FALSE(routine.MoveNext()) << "the popup closed: the action ends";
    EXPECT_EQ(popups->OpenCount(), 0) << "no connecting popup is left open";
}

// Steps a routine as the queue does, at most `steps` times; true when it ended.
bool Ended(Engine::Routine& routine, int steps = 10) {
    for (int i = 0; i < steps; ++i) {
        if (!routine.MoveNext()) return true;
    }
    // The step limit was reached. The routine is merely suspended and can be stepped further, as
    // the ban test does after closing the popup.
    return false;
}

TEST(BannedPlayersActionTest, OnlyABanThatHasNotExpiredByServerTimeShowsThePopupWithItsReasonAndExpiry) {
    using ModReason = ActionBannedPlayers::ModReason;
    auto time = std::make_shared<Commons::ServerTime::Testing::FakeServerTime>(Runtime::DateTime());
    // A fixed server time makes the expiry hours below exact and independent of the machine's
    // clock.
    time->now = Runtime::DateTime(2026, 6, 1, 12, 0, 0, Runtime::DateTimeKind::Utc);
    struct Case {
        std::optional<std::optional<int>> expiryHours;  // none: no player record; inner none: no ban date
        bool applies;
    };
    // With the time at 12:00, -1 gives an expiry of 11:00 and 0 gives 12:00 itself; both count as
    // expired, so a ban ends at the very moment of its expiry. 2 gives 14:00 and is the one case
    // that applies.
    for (const Case& c : {Case{std::nullopt, false}, Case{std::optional<int>{}, false}, Case{-1, false}, Case{0, false},
                          Case{2, true}}) {
        ActionBannedPlayers::Services services;
        services.Time = time;
        // Turns the table entry into the service's three answers: an empty outer optional without
        // a player record, a filled outer one with an empty inner one for a record without a ban
        // date, and otherwise a date. The casts to the inner type keep the last two from being
        // confused with the first.
        services.BanExpirationDate = [&]() -> std::optional<std::optional<Runtime::DateTime>> {
            if (!c.expiryHours) return std::nullopt;
            if (!*c.expiryHours) return std::optional<Runtime::DateTime>{};
            return std::optional<Runtime::DateTime>(time->now.AddHours(**c.expiryHours));
        };
        EXPECT_EQ(ActionBannedPlayers(services).ConditionPassed(), c.applies);
    }

    // The popup gets the record's reason and expiry, or the defaults without a reason.
    for (std::optional<ModReason> reason :
         {std::optional<ModReason>(static_cast<ModReason>(3)), std::optional<ModReason>()}) {
        // New for each pass, because the previous pass has already resolved its own.
        Runtime::TaskCompletionSource<void> closed;
        std::vector<std::pair<ModReason, Runtime::DateTime>> shown;
        ActionBannedPlayers::Services services;
        services.Time = time;
        const Runtime::DateTime expiry = time->now.AddHours(5);
        services.BanExpirationDate = [&]() -> std::optional<std::optional<Runtime::DateTime>> { return expiry; };
        services.BanReason = [&] { return reason; };
        services.ShowBanPopup = [&](ModReason r, Runtime::DateTime e) {
            shown.push_back({r, e});
            return closed.Task();
        };
        ActionBannedPlayers action(services);
        Engine::Routine routine = action.Execute(std::make_shared<StartupActionContext>());
        // Up to ten steps are taken here, and the popup must still have been opened once, not once
        // per step.
        EXPECT_FALSE(Ended(routine)) << "the action waits while the popup is open";
        ASSERT_EQ(shown.size(), 1u);
        // A missing reason reaches the popup as the enum's zero value.
        EXPECT_EQ(shown[0].first, reason.value_or(static_cast<ModReason>(0)));
        EXPECT_EQ(shown[0].second, expiry);
        closed.SetResult();
        EXPECT_TRUE(Ended(routine));
    }
}

// The consents as the backend holds them: "tos" waits for an answer; fetching succeeds or fails.
class ScriptedConsentService final : public Backend::Compliance::IConsentService {
public:
    void Initialize(Success onSuccess, Error onError) override {
        // Success and failure are both reported before the call returns, and a missing callback is
        // tolerated in either case.
        if (fails) {
            if (onError) onError(::Vantor::ConsentsErrorCode{});
        } else if (onSuccess) {
            onSuccess();
        }
    }
    std::optional<::Vantor::Consent> TryGetConsent(const std::string& consentId) override {
        // Other ids have no consent at all, which is different from one that has not been
        // answered.
        if (consentId != "tos") return std::nullopt;
        ::Vantor::Consent consent;
        consent.Id = "tos";
        consent.Answer = ::Vantor::ConsentsAnswer::NotAnswered;
        return consent;
    }
    void UpdateAnswer(const std::string&, ::Vantor::ConsentsAnswer, std::function<void()>,
                      std::function<void()> onError) override {
        if (onError) onError();
    }
    bool fails = false;
};

TEST(ConcentPopupActionTest, TheTermsShowOnlyWhenAnInitialisedControllerAwaitsTheAnswer) {
    ::TestSupport::ExpectLoggedErrors expected;  // the failing consent service is logged
    for (bool serviceFails : {true, false}) {
        auto service = std::make_shared<ScriptedConsentService>();
        service->fails = serviceFails;
        auto controller = std::make_shared<Backend::Compliance::ConsentController>(
            service, std::make_shared<ComplianceTests::FakeSessionManager>());
        // The controller has to be initialised before the action asks it. When the service fails,
        // "tos" is still unanswered, yet the condition must be false because the initialisation
        // did not succeed.
        controller->Initialize(
            true, true, [] {}, [] {});
        std::vector<bool> shown;
        ActionConcentPopup::Services services;
        services.Consent = controller;
        services.ShowTermsOfServicePopup = [&](bool newUser) {
            shown.push_back(newUser);
            // An already completed task stands for a popup that closes at once, so a single
            // MoveNext below is enough to see it shown.
            return Runtime::CompletedTask();
        };
        ActionConcentPopup action(services);
        ASSERT_EQ(action.ConditionPassed(), !serviceFails) << "failing service: " << serviceFails;
        if (serviceFails) continue;
        Engine::Routine routine = action.Execute(std::make_shared<StartupActionContext>());
        routine.MoveNext();
        EXPECT_EQ(shown, std::vector<bool>{false}) << "shown once, for an existing player";
    }
}

class ScriptedAgeLauncher final : public Backend::Compliance::IPlayerAgePopupLauncher {
public:
    // Records who the popup was launched for and leaves it open until the test resolves the closed
    // source.
    Runtime::Task<void> LaunchAsync(bool isNewPlayer) override {
        launches.push_back(isNewPlayer);
        return closed.Task();
    }
    bool ShouldLaunchPopup() override { return needed; }
    bool needed = false;
    std::vector<bool> launches;
    Runtime::TaskCompletionSource<void> closed;
};

// Adds nothing of its own; a coroutine needs a behaviour to be started on.
class ComplianceStartupActionsTestsHost final : public Engine::Behaviour {};

// Yields the inner routine so that the loop runs it to its end before coming back here, which
// makes the flag a sign of completion. The parameters are taken by value because a coroutine
// outlives the call that created it, and references to temporaries would dangle.
Engine::Routine ComplianceStartupActionsTestsRunToEnd(Engine::Routine routine, std::shared_ptr<bool> done) {
    co_yield std::move(routine);
    *done = true;
}

TEST(AgeCheckActionTest, EachEvaluationSendsOnePreAndOnePostCheckWhetherOrNotTheCheckIsNeeded) {
    Engine::EngineLoop loop;
    ComplianceStartupActionsTestsHost* host =
        Engine::GameObject::Create("host")->AddComponent<ComplianceStartupActionsTestsHost>();
    for (bool needed : {false, true}) {
        SCOPED_TRACE(needed);
        auto analytics = std::make_shared<ComplianceTests::RecordingAnalytics>();
        auto launcher = std::make_shared<ScriptedAgeLauncher>();
        launcher->needed = needed;
        // One recorder fills all three analytics slots, so an event is captured whichever slot it
        // is sent through.
        ActionAgeCheckPopup action(launcher, std::make_shared<Backend::Compliance::PlayerAgeStatusAnalytics>(
                                                 Analytics::AnalyticsServices{analytics, analytics, analytics}));
        // Collects the context field of the recorded events in the order they were sent and checks
        // each event's name on the way.
        auto contexts = [&] {
            std::vector<std::string> seen;
            for (const auto& event : analytics->events) {
                EXPECT_EQ(event.name, "user_experience_status");
                seen.push_back(event.fields.at("context").value_or(""));
            }
            return seen;
        };
        // Asking the condition is itself what sends the first event, so it is called once per
        // pass; a second call would add to the list.
        EXPECT_EQ(action.ConditionPassed(), needed);
        if (!needed) {
            // Without a popup to wait for, the evaluation sends both events straight away.
            EXPECT_EQ(contexts(), (std::vector<std::string>{"pre_check", "post_check"}));
            continue;
        }
        // When the check is needed the second event is held back, and it must stay back through
        // the five frames in which the popup is open.
        EXPECT_EQ(contexts(), std::vector<std::string>{"pre_check"});
        auto done = std::make_shared<bool>(false);
        host->StartCoroutine(
            ComplianceStartupActionsTestsRunToEnd(action.Execute(std::make_shared<StartupActionContext>()), done));
        for (int i = 0; i < 5; ++i) loop.Step(0.02);
        EXPECT_FALSE(*done) << "the popup is open";
        EXPECT_EQ(launcher->launches, std::vector<bool>{false}) << "for an existing player";
        EXPECT_EQ(contexts(), std::vector<std::string>{"pre_check"});
        launcher->closed.SetResult();
        // The resolved task is noticed while the loop runs, so a few frames have to pass before
        // the routine ends and the second event is sent.
        for (int i = 0; i < 3; ++i) loop.Step(0.02);
        EXPECT_TRUE(*done);
        EXPECT_EQ(contexts(), (std::vector<std::string>{"pre_check", "post_check"}));
        EXPECT_EQ(analytics->events.back().fields.at("player").value_or(""), "p");
    }
}

}  // namespace
}  // namespace Brask::Tezra::StartScreen
