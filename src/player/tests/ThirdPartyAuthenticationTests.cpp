/*
 * Runs the third-party sign-in flows against fakes and checks what the caller is told. FakeDriver
 * supplies the platform steps, while the flow in the driver base class checks reachability, asks
 * for confirmation, logs in with retries and sets the player up. FakeServices records the calls it
 * gets and is shared with FakeDriver, whose login changes the player id there. Flows that wait
 * make progress as the test steps the engine loop, so a test steps before it reads their outcome.
 * Sign-in failures normally arrive as a Result in the callback, not as a failed task.
 */
#include <gtest/gtest.h>

#include <deque>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/EngineLoop.h"
#include "player/controller/AppleAuthenticationDriver.h"
#include "player/controller/ThirdPartyAuthentication.h"
#include "player/tests/AccountFakes.h"
#include "runtime/Exception.h"
#include "testing/ExpectLoggedErrors.h"

namespace {

using namespace Brask::Tezra::Player::Authentication;
using AccountTests::FakeAdvisor;
using AccountTests::FakeLocalization;
using AccountTests::FakePopups;
using Brask::Tezra::Player::Storage::PlayerDataMergeContext;
using Result = ThirdPartyAuthenticationResult<AuthenticationVoidResult>;

// The default values let a connect succeed; a test changes single switches before it starts the
// flow. Failures come back as faulted tasks and are not thrown by the call itself, so they reach
// the flow through the task.
class FakeServices final : public IThirdPartySignInServices {
public:
    Runtime::Task<bool> IsInternetReachableAsync() override { return Runtime::FromResult(Reachable); }
    Runtime::Task<void> TrySessionRestoreAsync() override {
        ++Restores;
        return Runtime::CompletedTask();
    }
    std::string SessionPlayerId() override { return PlayerId; }
    std::optional<std::vector<int32_t>> SessionAttachedNetworks() override { return Networks; }
    bool HasGooglePlayGamesNetworkToReattach() override { return GooglePlayGames; }
    Runtime::Task<void> AddGooglePlayGamesNetworkAsync() override {
        if (AttachFails) {
            return Runtime::FromException<void>(std::make_exception_ptr(Runtime::InvalidOperationException(
                "Failed to add GooglePlayGamesNetwork to player, with error code 1.")));
        }
        return Runtime::CompletedTask();
    }
    Runtime::Task<bool> SetupPlayerAndSyncWithCloudAsync(PlayerDataMergeContext context) override {
        // Recorded before the failure switch is looked at, so Contexts counts attempts, including
        // those that fail.
        Contexts.push_back(context);
        if (SetupThrows) {
            return Runtime::FromException<bool>(std::make_exception_ptr(
                Runtime::InvalidOperationException("Illegal status of the player controller: LoggingInOrOut")));
        }
        return Runtime::FromResult(SetupSucceeds);
    }
    bool IsSynchronizedWithCloud() override { return Synchronized; }
    Runtime::Task<void> SynchronizeWithCloudAsync() override {
        ++Synchronizations;
        return Runtime::CompletedTask();
    }
    void RefreshFeats() override { ++FeatRefreshes; }
    Runtime::Task<void> FetchAppConfigAndOverrideGameMasterDataAsync(std::string context) override {
        ConfigContexts.push_back(context);
        return Runtime::CompletedTask();
    }
    void LogoutBackendPlayer() override { ++Logouts; }
    void ClearPrivatePlayerProfile() override { ++ProfileClears; }
    Runtime::Task<void> CheckPlayerLoginAsync() override { return Runtime::CompletedTask(); }
    Runtime::Task<void> FetchHatchlingFoodAsync() override {
        ++FoodFetches;
        return Runtime::CompletedTask();
    }

    bool Reachable = true;
    // Rewritten by FakeDriver on a login that connects, which is how the flow gets to see two
    // different ids before and after it.
    std::string PlayerId = "local";
    std::optional<std::vector<int32_t>> Networks = std::vector<int32_t>{1};
    bool GooglePlayGames = false;
    bool AttachFails = false;
    // The two ways to fail differ in effect: a false answer makes the flow log in again until its
    // retries run out, while the faulted task from SetupThrows ends it after one login.
    bool SetupSucceeds = true;
    bool SetupThrows = false;
    // Nothing in this fake sets it after a synchronization; calls are visible only in the
    // Synchronizations counter.
    bool Synchronized = false;
    int Restores = 0, Synchronizations = 0, FeatRefreshes = 0, Logouts = 0, ProfileClears = 0, FoodFetches = 0;
    std::vector<PlayerDataMergeContext> Contexts;
    std::vector<std::string> ConfigContexts;
};

class FakeDriver final : public ThirdPartyAuthenticationDriverBase<AuthenticationVoidResult> {
public:
    // The base class is initialized before the members, so it takes its copy of the services
    // pointer before the move into m_services empties the parameter.
    FakeDriver(std::shared_ptr<FakeServices> services, std::shared_ptr<FakePopups> popups)
        : ThirdPartyAuthenticationDriverBase(services, popups), m_services(std::move(services)) {}

    bool IsAvailable() override { return true; }

    bool AcceptConfirmation = true;
    bool ConfirmationFails = false;
    std::vector<LoginOutcome> Logins{{true, std::nullopt}};  // the last one repeats
    // When false, a login may report success while the platform stays unconnected and the player
    // id stays local.
    bool ConnectedAfterLogin = true;
    int Confirmations = 0;
    int LoginCalls = 0;

protected:
    Brask::Tezra::UI::ConnectionType GuiConnectionPopupType() const override {
        return Brask::Tezra::UI::ConnectionType::InternetConnection;
    }
    SessionErrorCode PlatformSessionErrorCode() const override { return SessionErrorCode::ErrorSignInWithApple; }
    // One flag answers both this question and the next one, so session and platform cannot
    // disagree in this fake.
    bool IsVantorSessionConnectedToPlatform() override { return m_connected; }
    bool IsCurrentlyConnectedToPlatform() override { return m_connected; }
    Runtime::Task<bool> AskForAppTrackingConsent() override { return Runtime::FromResult(false); }
    Runtime::Task<bool> ShowOptionalInfoPopup(std::optional<std::string>) override {
        ++Confirmations;
        // Stands for a popup that went away without an answer. The flow must report this as
        // ThirdPartyError, whereas a plain false answer is reported as Canceled.
        if (ConfirmationFails) {
            return Runtime::FromException<bool>(std::make_exception_ptr(Runtime::OperationCanceledException()));
        }
        return Runtime::FromResult(AcceptConfirmation);
    }
    Runtime::Task<LoginOutcome> Login() override {
        // The call count serves as index, capped at the last entry: with two entries, calls 0, 1
        // and 2 read entries 0, 1 and 1. Logins must not be empty, because size() - 1 would wrap
        // around and the index would point at nothing.
        const LoginOutcome outcome = Logins[std::min<size_t>(LoginCalls, Logins.size() - 1)];
        ++LoginCalls;
        if (outcome.Success && ConnectedAfterLogin) {
            m_connected = true;
            m_services->PlayerId = "remote";
        }
        return Runtime::FromResult(outcome);
    }
    void PrepareRefreshPlayerDataAndSyncWithCloud(PlayerDataMergeContext& context) override {
        // Leaves a mark that the success test looks for in the recorded context, proving that this
        // hook ran on the context given to the player set-up.
        context.IsGooglePlayMerge = true;
    }
    Runtime::Task<Result> ReactToConnectionStatusSucceeded(SocialEntryPointType) override {
        return Runtime::FromResult(Result::FromResult({}));
    }
    Runtime::Task<void> OnLoginToPlatformCompleted() override { return Runtime::CompletedTask(); }
    ThirdPartyDeviceSpecificPlatform GetThirdPartyPlatform() override {
        return ThirdPartyDeviceSpecificPlatform::GooglePlay;
    }

private:
    std::shared_ptr<FakeServices> m_services;
    bool m_connected = false;
};

class SignInTest : public ::testing::Test {
protected:
    // Runs a connect flow to its end; the results it reported.
    std::vector<Result> Connect(ShowInfoPopupData info = {}) {
        std::vector<Result> results;
        Runtime::Task<void> flow = driver->StartConnectFlow(
            SocialEntryPointType::SignInTab, [&results](Result result) { results.push_back(result); }, info);
        // At most 50 steps of 0.02 s, or one second of loop time. A flow that never ends therefore
        // fails the check below and does not block the test run.
        for (int frame = 0; frame < 50 && !flow.IsCompleted(); ++frame) m_loop.Step(0.02);
        // Holds for failed sign-ins as well: their error travels in the Result, and the task
        // itself still completes normally.
        EXPECT_TRUE(flow.IsCompletedSuccessfully());
        return results;
    }

    // Declared first, so it is constructed before the fakes and the driver and destroyed after
    // them.
    Engine::EngineLoop m_loop;
    std::shared_ptr<FakeServices> services = std::make_shared<FakeServices>();
    std::shared_ptr<FakePopups> popups = std::make_shared<FakePopups>();
    std::shared_ptr<FakeDriver> driver = std::make_shared<FakeDriver>(services, popups);
};

TEST_F(SignInTest, TheUnavailableDriverCallsBackOnceAtOnceWithThirdPartyErrorAndCannotDisconnect) {
    auto advisor = std::make_shared<FakeAdvisor>();
    ThirdPartyAuthenticator authenticator(ThirdPartyAuthenticationDriverFactory::CreateConnectToDeviceSpecificPlatform(
        advisor, std::make_shared<FakeLocalization>()));
    std::vector<Result> results;
    Runtime::Task<void> flow = authenticator.StartConnectToDeviceSpecificPlatformFlow(
        SocialEntryPointType::SignInTab, [&results](Result result) { results.push_back(result); }, {});
    // No step has run yet, so the callback must have come from inside the start call. The
    // assertion stops the test here because the next lines read element 0.
    ASSERT_EQ(results.size(), 1u);
    EXPECT_FALSE(results[0].ConnectionSucceeded);
    EXPECT_EQ(results[0].OptionalAuthenticatorErrorType, ThirdPartyAuthenticatorErrorType::ThirdPartyError);
    EXPECT_TRUE(flow.IsCompletedSuccessfully());
    // An unavailable connect stays silent on screen, unlike the unavailable disconnect, which
    // shows an advisor line.
    EXPECT_TRUE(advisor->Lines.empty());

    Runtime::Task<bool> disconnected = authenticator.TryDisconnectFromDeviceSpecificPlatform();
    ASSERT_TRUE(disconnected.IsCompleted());
    EXPECT_FALSE(disconnected.Result());
    EXPECT_FALSE(authenticator.IsConnectedToDeviceSpecificPlatform());
    EXPECT_FALSE(authenticator.IsConnectionToDeviceSpecificPlatformAvailable());
    EXPECT_EQ(authenticator.GetDeviceSpecificPlatform(), ThirdPartyDeviceSpecificPlatform::None);
}

TEST_F(SignInTest, TheUnavailableDisconnectShowsTheFailureHidesItAfterThreeQuartersOfASecondAndReportsFalse) {
    auto advisor = std::make_shared<FakeAdvisor>();
    ThirdPartyAuthenticator authenticator(ThirdPartyAuthenticationDriverFactory::CreateConnectToDeviceSpecificPlatform(
        advisor, std::make_shared<FakeLocalization>()));
    std::vector<bool> answers;
    Runtime::Task<void> flow =
        authenticator.StartDisconnectFromDeviceSpecificPlatformFlow([&answers](bool ok) { answers.push_back(ok); });
    ASSERT_EQ(advisor->Lines.size(), 1u);
    EXPECT_EQ(advisor->Lines[0].Text, "Sign-Out-Failed-Message");
    // The line has no time limit of its own, so it stays until the flow hides it.
    EXPECT_EQ(advisor->Lines[0].Seconds, std::numeric_limits<float>::infinity());
    EXPECT_EQ(advisor->Lines[0].Side, Brask::Tezra::UI::Ports::AdvisorSide::Right);
    EXPECT_EQ(advisor->Lines[0].Character, "DarEzid");

    // Steps of 0.1 s bracket the three quarters of a second: after 6 steps, at 0.6 s, the line
    // must still be up, and after 9 steps, at 0.9 s, it must have been hidden once.
    for (int i = 0; i < 6; ++i) m_loop.Step(0.1);  // 0.6 s
    EXPECT_EQ(advisor->Hides, 0);
    for (int i = 0; i < 3; ++i) m_loop.Step(0.1);
    EXPECT_EQ(advisor->Hides, 1);
    m_loop.Step(0.1);
    // Hiding is only a request. The flow holds its answer back until the advisor reports that the
    // line has left the screen, so a further step alone changes nothing.
    EXPECT_TRUE(answers.empty()) << "still on screen";
    // The fake does not clear this on Hide here; the test does it by hand to separate the request
    // from its completion.
    advisor->OnScreen = false;
    m_loop.Step(0.1);
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_TRUE(flow.IsCompletedSuccessfully());
}

TEST_F(SignInTest, ADriverThatCannotDisconnectFailsTheDisconnectFlow) {
    ThirdPartyAuthenticator authenticator(driver);
    Runtime::Task<void> flow = authenticator.StartDisconnectFromDeviceSpecificPlatformFlow([](bool) {});
    // The same driver answers the two disconnect calls differently: the flow variant faults
    // without calling back with an answer, while the Try variant below reports a plain false.
    ASSERT_TRUE(flow.IsFaulted());
    EXPECT_EQ(AccountTests::ErrorTypeOf(flow).Result(), "InvalidOperationException");
    EXPECT_FALSE(authenticator.TryDisconnectFromDeviceSpecificPlatform().Result());
}

TEST_F(SignInTest, EarlyEndsReportTheirErrorOnceAndLeaveNoPopupOpen) {
    ::TestSupport::ExpectLoggedErrors expected;  // the test causes the errors it checks
    // The arrange function changes fresh fakes before the flow starts; logins and confirmations
    // are the exact numbers of calls expected by its end.
    struct Case {
        const char* name;
        std::function<void(FakeServices&, FakeDriver&)> arrange;
        ShowInfoPopupData info;
        ThirdPartyAuthenticatorErrorType error;
        int logins;
        int confirmations;
    };
    // Rows with 1 + MaxLoginRetries logins are failures worth another attempt: a login error of
    // another kind, a set-up that answers false, and a platform still unconnected after login. The
    // driver's own login error and the faulted tasks for attach and set-up end the flow after one
    // login. Without network or consent no login happens at all.
    const std::vector<Case> cases = {
        {"unreachable",
         [](FakeServices& s, FakeDriver&) { s.Reachable = false; },
         {},
         ThirdPartyAuthenticatorErrorType::NetworkError,
         0,
         0},
        {"declined",
         [](FakeServices&, FakeDriver& d) { d.AcceptConfirmation = false; },
         {},
         ThirdPartyAuthenticatorErrorType::Canceled,
         0,
         1},
        {"confirmation popup gone without an answer",
         [](FakeServices&, FakeDriver& d) { d.ConfirmationFails = true; },
         {},
         ThirdPartyAuthenticatorErrorType::ThirdPartyError,
         0,
         1},
        {"own login error, not connected",
         [](FakeServices&, FakeDriver& d) {
             // This is the code that PlatformSessionErrorCode returns, so the flow treats it as
             // the platform's own failure and does not try again.
             d.Logins = {{false, SessionErrorCode::ErrorSignInWithApple}};
         },
         ShowInfoPopupData::SkipInfoPopup(), ThirdPartyAuthenticatorErrorType::ThirdPartyError, 1, 0},
        {"other login error every time",
         [](FakeServices&, FakeDriver& d) {
             // Differs from the driver's own code and therefore leads to retries. As the only
             // entry it repeats, so each retry meets the same error.
             d.Logins = {{false, SessionErrorCode::ErrorNetworkFailure}};
         },
         ShowInfoPopupData::SkipInfoPopup(), ThirdPartyAuthenticatorErrorType::NetworkError,
         1 + FakeDriver::MaxLoginRetries, 0},
        {"refused network attach",
         [](FakeServices& s, FakeDriver&) {
             // Both switches are needed: this one makes the flow attach the network, and the next
             // makes that attach fail.
             s.GooglePlayGames = true;
             s.AttachFails = true;
         },
         {},
         ThirdPartyAuthenticatorErrorType::ThirdPartyError,
         1,
         1},
        {"set-up refused by a busy player controller", [](FakeServices& s, FakeDriver&) { s.SetupThrows = true; },
         ShowInfoPopupData::SkipInfoPopup(), ThirdPartyAuthenticatorErrorType::ThirdPartyError, 1, 0},
        {"set-up failed", [](FakeServices& s, FakeDriver&) { s.SetupSucceeds = false; },
         ShowInfoPopupData::SkipInfoPopup(), ThirdPartyAuthenticatorErrorType::NetworkError,
         1 + FakeDriver::MaxLoginRetries, 0},
        {"logged in but the platform not connected",
         [](FakeServices&, FakeDriver& d) { d.ConnectedAfterLogin = false; },
         {},
         ThirdPartyAuthenticatorErrorType::NetworkError,
         1 + FakeDriver::MaxLoginRetries,
         1},
    };
    for (const Case& c : cases) {
        // Counters and the connected flag would otherwise carry over from the previous case. The
        // driver comes last because it is built on the new services and popups, and Connect uses
        // whatever driver the fixture holds.
        services = std::make_shared<FakeServices>();
        popups = std::make_shared<FakePopups>();
        driver = std::make_shared<FakeDriver>(services, popups);
        c.arrange(*services, *driver);
        std::vector<Result> results = Connect(c.info);
        // Guards the element access below and also catches a second report. A failure here ends
        // the whole test, so later cases do not run.
        ASSERT_EQ(results.size(), 1u) << c.name;
        EXPECT_FALSE(results[0].ConnectionSucceeded) << c.name;
        EXPECT_EQ(results[0].OptionalAuthenticatorErrorType, c.error) << c.name;
        EXPECT_EQ(driver->LoginCalls, c.logins) << c.name;
        // A retry repeats the login but not the question: the last case logs in 1 +
        // MaxLoginRetries times after a single confirmation.
        EXPECT_EQ(driver->Confirmations, c.confirmations) << c.name;
        EXPECT_EQ(popups->OpenCount(), 0) << c.name;
        // Matters for cases that expect no login: there the player set-up must not have been
        // attempted. For the others the second half is true by itself.
        EXPECT_TRUE(services->Contexts.empty() || c.logins > 0) << c.name;
    }
}

TEST_F(SignInTest, ALoginFailingWithAnotherErrorIsTriedAgainAndThenSucceeds) {
    // The first call fails with an error that is not the driver's own, and the second succeeds,
    // which gives two logins in total and no report of the first failure.
    driver->Logins = {{false, SessionErrorCode::ErrorNetworkFailure}, {true, std::nullopt}};
    std::vector<Result> results = Connect(ShowInfoPopupData::SkipInfoPopup());
    ASSERT_EQ(results.size(), 1u);
    EXPECT_TRUE(results[0].ConnectionSucceeded);
    EXPECT_EQ(driver->LoginCalls, 2);
    EXPECT_EQ(driver->Confirmations, 0);
    EXPECT_EQ(popups->OpenCount(), 0);
}

TEST_F(SignInTest, ASuccessSetsThePlayerUpWithTheDriversMergeAndRefreshesFeatsProfileAndPet) {
    std::vector<Result> results = Connect();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_TRUE(results[0].ConnectionSucceeded);
    EXPECT_EQ(driver->Confirmations, 1);
    ASSERT_EQ(services->Contexts.size(), 1u);
    const PlayerDataMergeContext& context = services->Contexts[0];
    EXPECT_TRUE(context.IsGooglePlayMerge);
    // The flow has to read this id before the login, since FakeDriver then changes it from local
    // to remote. Read afterwards, both ids would be remote.
    EXPECT_EQ(context.LocalPlayerId, "local");
    EXPECT_EQ(context.RemotePlayerId, "remote");
    EXPECT_EQ(services->Synchronizations, 1);
    EXPECT_EQ(services->FeatRefreshes, 1);
    EXPECT_EQ(services->ConfigContexts, std::vector<std::string>{"refresh_player_profile"});
    EXPECT_EQ(services->Logouts, 1);
    EXPECT_EQ(services->ProfileClears, 1);
    EXPECT_EQ(services->FoodFetches, 1);
    // One successful flow accounts for two connecting popups, and neither may be left open when it
    // ends.
    EXPECT_EQ(popups->CountOf("connecting"), 2);
    EXPECT_EQ(popups->OpenCount(), 0);
}

TEST_F(SignInTest, AFlowWithoutACallbackFails) {
    // Without a callback there is nowhere to deliver a Result, so this error comes out through the
    // task, and does so before any step of the loop.
    Runtime::Task<void> flow = driver->StartConnectFlow(SocialEntryPointType::SignInTab, nullptr, {});
    ASSERT_TRUE(flow.IsFaulted());
    EXPECT_EQ(AccountTests::ErrorTypeOf(flow).Result(), "ArgumentNullException");
}

class FakeConfirmation final : public SignInConfirmationPopup {
public:
    explicit FakeConfirmation(bool accept) : m_accept(accept) {}
    Runtime::Task<bool> IsConnectAcceptedAsync() override { return Runtime::FromResult(m_accept); }
    Runtime::Task<void> CloseAsync() override {
        ++Closes;
        // Completes the task that WaitUntilClosedAsync hands out. Until then a waiter stays
        // pending, so a flow that waits for the popup without closing it would not end.
        m_closed.TrySetResult();
        return Runtime::CompletedTask();
    }
    Runtime::Task<void> WaitUntilClosedAsync() override { return m_closed.Task(); }
    int Closes = 0;

private:
    bool m_accept;
    Runtime::TaskCompletionSource<void> m_closed;
};

class FakeConfirmations final : public ISignInConfirmationPopups {
public:
    std::shared_ptr<SignInConfirmationPopup> ShowSignInConfirmationPopup() override {
        // Accept is read when the popup is shown, so a test has to set it before starting the
        // flow. Last keeps the popup alive after the flow has let go of it, which allows its
        // Closes to be read.
        Last = std::make_shared<FakeConfirmation>(Accept);
        return Last;
    }
    bool Accept = true;
    std::shared_ptr<FakeConfirmation> Last;
};

class AppleSession final : public IAppleSessionState {
public:
    bool IsSessionConnectedToApple() override { return false; }
};

TEST_F(SignInTest, TheAppleDriverAsksFirstAndItsUnsupportedLoginEndsTheFlowWithThirdPartyError) {
    ::TestSupport::ExpectLoggedErrors expected;  // the test causes the errors it checks
    auto confirmations = std::make_shared<FakeConfirmations>();
    auto apple = std::make_shared<AppleAuthenticationDriver>(
        services, popups, confirmations, std::make_shared<AppleSession>(), std::make_shared<SignInWithAppleAdapter>());
    // Being unavailable does not keep the connect flow from starting: below it still asks for
    // confirmation and only then fails.
    EXPECT_FALSE(apple->IsAvailable());
    EXPECT_EQ(apple->GetDeviceSpecificPlatform(), ThirdPartyDeviceSpecificPlatform::Apple);
    for (bool accept : {false, true}) {
        confirmations->Accept = accept;
        std::vector<Result> results;
        Runtime::Task<void> flow = apple->StartConnectFlow(SocialEntryPointType::SignInTab,
                                                           [&results](Result r) { results.push_back(r); }, {});
        // At most 10 steps of 0.02 s, or 0.2 s of loop time, for a flow that ends early in both
        // rounds.
        for (int frame = 0; frame < 10 && !flow.IsCompleted(); ++frame) m_loop.Step(0.02);
        ASSERT_EQ(results.size(), 1u);
        EXPECT_EQ(results[0].OptionalAuthenticatorErrorType, accept ? ThirdPartyAuthenticatorErrorType::ThirdPartyError
                                                                    : ThirdPartyAuthenticatorErrorType::Canceled);
        // Last is the popup of this round, so the count starts at zero each time. The flow closes
        // the popup itself only after an accepted confirmation; a refusal leaves the count at 0.
        EXPECT_EQ(confirmations->Last->Closes, accept ? 1 : 0);
        EXPECT_EQ(popups->OpenCount(), 0);
    }
}

}  // namespace
