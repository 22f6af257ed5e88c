/*
 * Tests the session adapter's task methods and the back-end start-up steps against fakes. The
 * adapter tests wrap a recording session, which answers at once, and compare the finished tasks
 * with what the session noted. The start-up tests build a hub over a fake factory, or a logger
 * enabler over a switchable logger, run one initializer and inspect the resulting state. Because
 * the fakes finish immediately, the tests read results directly after the call and wait for no
 * other thread.
 */
#include <gtest/gtest.h>

#include "backend/BackendInitializers.h"
#include "backend/config/VersionInformation.h"
#include "backend/tests/BackendTestSupport.h"
#include "backend/vantor/SessionAdapters.h"
#include "backend/vantor/VantorException.h"
#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/commons/logging/LoggingConfiguration.h"
#include "bootstrap/commons/logging/VantorInternalLogger.h"
#include "bootstrap/commons/logging/VantorLoggerEnabler.h"
#include "bootstrap/environments/IEnvironmentDataStorage.h"
#include "bootstrap/testing/FakeConfigurationDataProvider.h"
#include "runtime/tasks/Task.h"
#include "testing/ExpectLoggedErrors.h"

namespace BackendTests {
namespace {

using Brask::Tezra::Commons::Vantor::PlayerAdapter;
using Brask::Tezra::Commons::Vantor::SessionAdapter;
using Brask::Tezra::Commons::Vantor::VantorException;

TEST(SessionAdapterTests, TaskFormsEndWithTheBindingsAnswerOrItsCode) {
    ::TestSupport::ExpectLoggedErrors expected;  // the test causes the errors it checks
    auto session = std::make_shared<RecordingSession>();
    SessionAdapter adapter(session);

    auto restored = adapter.RestoreAsync("refresh-1");
    auto plain = adapter.RestoreAsync();
    auto login = adapter.LoginAsync({});
    auto registered = adapter.RegisterPlayerAsync();
    // The session notes a restore without a token as "(none)", so this shows that the two
    // overloads reach the binding differently and in call order.
    EXPECT_EQ(session->restores, (std::vector<std::string>{"refresh-1", "(none)"}));
    for (auto* task : {&restored, &plain, &login, &registered}) {
        ASSERT_TRUE(task->IsCompletedSuccessfully());
        EXPECT_TRUE(task->Result());
    }
    auto token = adapter.UpdateAccessTokenAsync();
    EXPECT_EQ(token.Result().GetToken(), "token");

    // The recording session answers player searches with an error, which has to surface as a
    // faulted task and not as an exception from the call itself.
    auto found = adapter.FindPlayerAsync({});
    ASSERT_TRUE(found.IsFaulted());
    bool caught = false;
    // Wait wraps the failure in an aggregate, so the inner exception is rethrown to reach its
    // typed error code. The flag proves that the innermost handler really ran; without it, a Wait
    // that did not throw would pass unnoticed.
    try {
        found.Wait();
    } catch (const Runtime::AggregateException& aggregate) {
        try {
            std::rethrow_exception(aggregate.InnerExceptions().at(0));
        } catch (const VantorException<Vantor::SessionErrorCode>& error) {
            caught = true;
            EXPECT_EQ(error.ErrorCode(), Vantor::SessionErrorCode::ErrorNetworkFailure);
            EXPECT_STREQ(error.what(), "ErrorNetworkFailure");
        }
    }
    EXPECT_TRUE(caught);
    EXPECT_TRUE(adapter.FindPlayersAsync(Vantor::SessionIdType::PlayerId, {"a"}).IsFaulted());

    EXPECT_EQ(adapter.GetSessionId(), 7u);
    EXPECT_EQ(adapter.GetAdaptee(), session);
    adapter.Dispose();
    EXPECT_EQ(session->disposed, 1);
}

TEST(SessionAdapterTests, EachCurrentPlayerIsANewWrapperAndAnAbsentPlayerIsGuarded) {
    auto session = std::make_shared<RecordingSession>();
    SessionAdapter adapter(session);
    // With no player the adapter still returns a wrapper, not null. Callers have to ask
    // IsPlayerValid first, because reading the id throws.
    auto none = adapter.GetCurrentPlayer();
    EXPECT_FALSE(none->IsPlayerValid());
    EXPECT_THROW(none->GetPlayerId(), Runtime::InvalidOperationException);

    session->player = std::make_shared<Vantor::Player>();
    auto first = adapter.GetCurrentPlayer();
    auto second = adapter.GetCurrentPlayer();
    // Both wrappers are alive here, so different pointers prove two objects and not one address
    // used twice.
    EXPECT_NE(first, second);
    EXPECT_TRUE(first->IsPlayerValid());
    EXPECT_EQ(first->GetPlayerId(), "ziv");
    EXPECT_EQ(Brask::Tezra::Commons::Vantor::ConsentFactory::Create(session), nullptr);
}

// Holds the environment in a public member so that a test can set it without going through the
// interface.
class FixedEnvironment final : public Brask::Tezra::Bootstrap::Environments::IEnvironmentDataStorage {
public:
    void SetEnvironment(std::string value) override { environment = std::move(value); }
    std::string GetEnvironment() override { return environment; }
    std::string environment = "prod";
};

TEST(BackendInitializerTests, CloudStepInitsTheHubWithRealPaymentsAndTheAppVersion) {
    auto factory = std::make_shared<FakeServiceFactory>();
    auto hub = MakeHub(factory);
    // Real is the hub's default, so the mode is first set to something else; otherwise the check
    // below would pass even if the step never set it.
    hub->SetPaymentMode(Brask::Tezra::Commons::Vantor::PaymentMode::Hardcoded);
    auto store = std::make_shared<MemoryObjectStore>();
    auto version = std::make_shared<Brask::Tezra::Commons::Vantor::VersionInformation>(store, "4.5.6");
    Brask::Tezra::Backend::Initializers::CloudInitializer(hub, version).InitializeAsync();
    EXPECT_TRUE(hub->IsInitialized());
    EXPECT_EQ(hub->GetPaymentMode(), Brask::Tezra::Commons::Vantor::PaymentMode::Real);
    // Taking the first session with at makes the test fail with an exception, not read out of
    // range, if the step created no session.
    EXPECT_EQ(*factory->sessions.at(0)->parameters.ClientVersion, "4.5.6");
}

TEST(BackendInitializerTests, EnvironmentCriterionIsSentUnlessEmpty) {
    // The two values cover both branches: "prod" must send one profile field named "environment",
    // the empty text none.
    for (const std::string environment : {"prod", ""}) {
        auto factory = std::make_shared<FakeServiceFactory>();
        auto hub = MakeHub(factory);
        auto storage = std::make_shared<FixedEnvironment>();
        storage->environment = environment;
        auto task =
            Brask::Tezra::Backend::Initializers::VantorCustomCriteriaInitializer(hub, storage).InitializeAsync();
        EXPECT_TRUE(task.IsCompleted());
        // With an empty environment the hub may never have been asked for a session, so the list
        // is checked before its first element is read.
        const std::vector<std::string> fields =
            factory->sessions.empty() ? std::vector<std::string>{} : factory->sessions[0]->profileFields;
        EXPECT_EQ(fields, environment.empty() ? std::vector<std::string>{} : std::vector<std::string>{"environment"});
    }
}

// Stands in for the SDK's logger switch; the public flag lets a test choose the starting state and
// read the final one.
class SwitchLog final : public Brask::Tezra::Commons::Logging::Vantor::IVantorInternalLogger {
public:
    bool IsInternalLoggerEnabled() const override { return enabled; }
    void EnableInternalLogger() override { enabled = true; }
    void DisableInternalLogger() override { enabled = false; }
    bool enabled = false;
};

using Brask::Tezra::Commons::Configuration::Testing::FakeConfigurationDataProvider;

TEST(BackendInitializerTests, LoggingOverrideSwitchesTheSdkLoggerOnlyWhenTheConfigurationSaysSo) {
    struct Case {
        std::optional<bool> overrideValue;
        bool initially;
        bool after;
    };
    // Without an override the switch keeps its state, whether on or off. The two override cases
    // start from the opposite state, so a step that did nothing would fail them: true turns off
    // into on, false turns on into off.
    const Case cases[] = {
        {std::nullopt, true, true}, {std::nullopt, false, false}, {true, false, true}, {false, true, false}};
    for (const Case& c : cases) {
        auto sdk = std::make_shared<SwitchLog>();
        sdk->enabled = c.initially;
        auto enabler = std::make_shared<Brask::Tezra::Commons::Logging::Vantor::VantorLoggerEnabler>(
            std::make_shared<MemoryObjectStore>(), sdk);
        auto section =
            std::make_shared<FakeConfigurationDataProvider<Brask::Tezra::Commons::Logging::LoggingConfiguration>>();
        // An optional is needed here because "not configured" and "false" lead to different
        // results: the former leaves the logger alone, the latter turns it off.
        section->value.EnableVantorLoggerOverride = c.overrideValue;
        Brask::Tezra::Backend::Initializers::VantorLoggingOverrideInitializer(section, enabler).InitializeAsync();
        EXPECT_EQ(sdk->enabled, c.after);
    }
}

}  // namespace
}  // namespace BackendTests
