/*
 * Drives a CorvaneSessionManager through its login paths against fake sessions and checks which
 * session the hub ends up with, what the callbacks report and what lands in the store. A test
 * scripts errors on the sessions that ScriptedFactory holds, then calls a login method, and the
 * manager reaches those sessions through the hub. The fakes answer login, register and restore
 * before returning, so the expectations can follow the login call directly. An error has to be
 * scripted before the login that should meet it, and First() gives access to the hub's initial
 * session for that.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/compliance/ConsentsAdapter.h"
#include "backend/session/CorvaneSessionManager.h"
#include "backend/session/VantorServiceFactory.h"
#include "backend/tests/BackendTestSupport.h"
#include "backend/tests/SessionTestSupport.h"
#include "bootstrap/commons/logging/IDebugLogger.h"
#include "bootstrap/commons/time/MockServerTime.h"
#include "bootstrap/environments/IEnvironmentDataStorage.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"
#include "server/client/http/HttpTimeoutHandler.h"
#include "server/client/http/NetworkReachability.h"

namespace BackendTests {
namespace {

using Brask::Tezra::Backend::Vantor::CorvaneSessionManager;
using Brask::Tezra::Backend::Vantor::LoginErrorContext;
using Brask::Tezra::Backend::Vantor::SessionErrorCode;

// Plays the player behind a scripted session. A test sets addError to make adding a network fail
// and reads adds to see how often it was tried. The other methods give fixed answers, of which the
// player id "p1" turns up again in the store after a login.
class ScriptedPlayer final : public ::Vantor::IPlayer {
public:
    // Empty means that AddNetwork succeeds. A value goes to the failure callback on each call for
    // as long as it is set.
    std::optional<::Vantor::PlayerErrorCode> addError;
    // Raised before the outcome is chosen, so failed attempts count as well.
    int adds = 0;
    void AddNetwork(::Vantor::NetworkCredentials, bool, SuccessCallback onSuccess, FailureCallback onFailure) override {
        ++adds;
        if (addError) onFailure(*addError);
        else onSuccess();
    }
    // Goes through the longer overload, so an add is counted once and obeys addError whichever
    // overload the manager picks.
    void AddNetwork(::Vantor::NetworkCredentials c, SuccessCallback s, FailureCallback f) override {
        AddNetwork(c, true, s, f);
    }
    void RemoveNetwork(::Vantor::NetworkProvider, SuccessCallback onSuccess, FailureCallback) override { onSuccess(); }
    std::string GetPlayerId() const override { return "p1"; }
    std::string GetCustomerId() const override { return "c1"; }
    std::unordered_map<::Vantor::NetworkProvider, std::string> GetNetworks() const override { return {}; }
    ::Vantor::PlayerData GetData() const override { return {}; }
    void SetData(::Vantor::PlayerData, SuccessCallback onSuccess, FailureCallback) override { onSuccess(); }
    bool IsMigrated() const override { return false; }
};

// A session whose login, register and restore answer as the test scripted.
class ScriptedSession final : public ::Vantor::ISession {
public:
    // An empty slot makes its call succeed. A value is not used up by a call, so a repeated call
    // on the same session fails in the same way.
    std::optional<::Vantor::SessionErrorCode> loginError, registerError, restoreError;
    // Raised before the answer is given, so these count calls and not successes.
    int logins = 0, registers = 0, restores = 0;
    // GetCurrentPlayer hands out this same object, so a test can script it before the login and
    // read its counter afterwards.
    std::shared_ptr<ScriptedPlayer> player = std::make_shared<ScriptedPlayer>();
    ::Vantor::AccessToken token{"", 0};

    bool IsAlive() const override { return true; }
    std::shared_ptr<::Vantor::RemoteConfiguration> RemoteConfig() const override { return nullptr; }
    void RegisterPlayer(NewSessionSuccessCallback onSuccess, FailureCallback onError) override {
        ++registers;
        Answer(registerError, onSuccess, onError);
    }
    void Login(::Vantor::NetworkCredentials, NewSessionSuccessCallback onSuccess, FailureCallback onError) override {
        ++logins;
        Answer(loginError, onSuccess, onError);
    }
    void Restore(NewSessionSuccessCallback onSuccess, FailureCallback onError) override {
        ++restores;
        Answer(restoreError, onSuccess, onError);
    }
    // Shares the counter and the scripted error of the other overload, so a restore counts once
    // however it is requested.
    void Restore(std::string, NewSessionSuccessCallback onSuccess, FailureCallback onError) override {
        Restore(onSuccess, onError);
    }
    void SetAttachRequestedCallback(AttachRequestedCallback) override {}
    void Attach(std::string) override {}
    std::optional<std::string> GetEncodedAppEnv() const override { return std::nullopt; }
    void SetEncodedAppEnv(const std::string&) override {}
    bool IsAppEnvSet() const override { return true; }
    uint64_t GetSessionId() const override { return 1; }
    ::Vantor::AccessToken GetAccessToken() const override { return token; }
    std::string GetRefreshToken() const override { return {}; }
    std::shared_ptr<::Vantor::IPlayer> GetCurrentPlayer() const override { return player; }
    // Lookups fail with a fixed code instead of staying silent, so a caller that waits for an
    // answer still gets one.
    void FindPlayers(::Vantor::SessionIdType, std::vector<std::string>, FindPlayersSuccessCallback,
                     FailureCallback onError) override {
        onError(::Vantor::SessionErrorCode::ErrorNotAvailable);
    }
    void FindPlayer(::Vantor::NetworkCredentials, FindPlayerSuccessCallback, FailureCallback onError) override {
        onError(::Vantor::SessionErrorCode::ErrorNotAvailable);
    }
    void UpdateAccessToken(UpdateAccessTokenCallback onSuccess, FailureCallback) override { onSuccess(token); }
    std::vector<std::string> GetRequestHeaders() const override { return {}; }
    std::string GetAccessTokenString() const override { return token.GetToken(); }
    ::Vantor::IdentitySessionParameters GetParams() const override { return {}; }
    std::string GetAccountId() const override { return {}; }
    ::Vantor::FailureDetails GetFailureDetails() const override { return {}; }
    void SetProfileField(const std::string&, const Runtime::Json::JsonValue&) override {}
    void SetProfileFields(const std::unordered_map<std::string, Runtime::Json::JsonValue>&) override {}
    void ClearProfileFields() override {}

private:
    // Runs one of the two callbacks, inside the call itself. If a callback starts the next login
    // step, that step runs nested in the first one and is finished before the outer call returns.
    static void Answer(const std::optional<::Vantor::SessionErrorCode>& error,
                       const NewSessionSuccessCallback& onSuccess, const FailureCallback& onError) {
        if (error) onError(*error);
        else onSuccess();
    }
};

// The local binding's services over sessions the test scripts, handed out in order.
class ScriptedFactory final : public Brask::Tezra::Commons::Vantor::IVantorServiceFactory {
public:
    // Grows on demand in CreateSession. The list shares ownership, so a session stays open to
    // inspection after the hub has moved on to another one.
    std::vector<std::shared_ptr<ScriptedSession>> sessions;
    // Index of the session that the next CreateSession call returns. A test may set it back so
    // that a session it has already scripted is handed out.
    size_t next = 0;

    // Fills the list up to next, returns that entry and advances. With an empty list and next at 0
    // it adds one session, returns index 0 and leaves next at 1. With two entries and next set
    // back to 1 it adds nothing and returns the existing index 1. The parameters do not affect the
    // choice.
    std::shared_ptr<::Vantor::ISession> CreateSession(::Vantor::IdentitySessionParameters) override {
        while (sessions.size() <= next) sessions.push_back(std::make_shared<ScriptedSession>());
        return sessions[next++];
    }
    // This and the Create methods below forward to the local factory, passing on the session they
    // were given, so sessions are the one service scripted here.
    std::shared_ptr<::Vantor::Ads> CreateAds(std::shared_ptr<::Vantor::ISession> s) override {
        return local.CreateAds(s);
    }
    std::shared_ptr<::Vantor::IBilling> CreateBilling(std::shared_ptr<::Vantor::ISession> s,
                                                      std::shared_ptr<::Vantor::BillingProvider> p) override {
        return local.CreateBilling(s, p);
    }
    std::shared_ptr<::Vantor::INetworkTime> CreateTime(std::shared_ptr<::Vantor::ISession> s) override {
        return local.CreateTime(s);
    }
    std::shared_ptr<::Vantor::IStorage> CreateStorage(std::shared_ptr<::Vantor::ISession> s) override {
        return local.CreateStorage(s);
    }
    std::shared_ptr<::Vantor::IAssets> CreateAssets(std::shared_ptr<::Vantor::ISession> s) override {
        return local.CreateAssets(s);
    }
    std::shared_ptr<::Vantor::IAnalytics> CreateAnalytics(std::shared_ptr<::Vantor::ISession> s) override {
        return local.CreateAnalytics(s);
    }
    std::shared_ptr<::Vantor::IAppConfiguration> CreateAppConfiguration(
        std::shared_ptr<::Vantor::ISession> s) override {
        return local.CreateAppConfiguration(s);
    }
    std::shared_ptr<::Vantor::OfflineMatchmaker> CreateOfflineMatchmaker(
        std::shared_ptr<::Vantor::ISession> s) override {
        return local.CreateOfflineMatchmaker(s);
    }
    std::shared_ptr<::Vantor::IPushNotifications> CreatePushNotifications(std::shared_ptr<::Vantor::ISession> s,
                                                                          std::string token) override {
        return local.CreatePushNotifications(s, token);
    }
    std::shared_ptr<::Vantor::IConsents> CreateConsents(std::shared_ptr<::Vantor::ISession> s) override {
        return local.CreateConsents(s);
    }
    std::shared_ptr<::Vantor::IEraser> CreateEraser(std::shared_ptr<::Vantor::ISession> s) override {
        return local.CreateEraser(s);
    }
    std::shared_ptr<::Vantor::GameLogs> CreateGameLogs(std::shared_ptr<::Vantor::ISession> s) override {
        return local.CreateGameLogs(s);
    }

    Brask::Tezra::Commons::Vantor::LocalVantorServiceFactory local;
};

// Wires the manager and the hub to the scripted factory. Members are initialised in declaration
// order and later ones are built from earlier ones: hub takes factory, timeouts takes offline, and
// session takes hub, timeouts, offline and store. Moving session further up would hand it members
// that are not constructed yet.
struct LoginFlow : ::testing::Test {
    std::shared_ptr<ScriptedFactory> factory = std::make_shared<ScriptedFactory>();
    std::shared_ptr<TEZRACloud> hub = std::make_shared<TEZRACloud>(
        nullptr, std::make_shared<Brask::Tezra::Commons::Vantor::ConsentsAdapter>(), factory, DummySecret, nullptr);
    std::shared_ptr<MemoryObjectStore> store = std::make_shared<MemoryObjectStore>();
    std::shared_ptr<OfflineMode> offline = std::make_shared<OfflineMode>();
    std::shared_ptr<Online::HttpTimeoutHandler> timeouts =
        std::make_shared<Online::HttpTimeoutHandler>(offline, std::make_shared<SdkTimeout>());
    std::shared_ptr<CorvaneSessionManager> session = std::make_shared<CorvaneSessionManager>(
        hub, std::make_shared<Brask::Tezra::Commons::ServerTime::MockServerTime>(0),
        std::make_shared<FakeDebugLogger>(), std::make_shared<Reachability>(), timeouts, offline, store,
        std::make_shared<Environment>(), std::make_shared<Monitor>());

    // Adds up over the whole test and is not reset between logins, so a test with several logins
    // expects running totals.
    struct Outcome {
        int successes = 0;
        std::vector<SessionErrorCode> errors;
    } outcome;
    // Captures the fixture, so the delegate must not run after the test has ended.
    Brask::Tezra::Backend::Vantor::LoginSuccessDelegate OnSuccess() {
        return [this] { ++outcome.successes; };
    }
    // Keeps the codes in the order they arrive and drops the context, which lets a test compare
    // the whole list at once.
    Brask::Tezra::Backend::Vantor::LoginErrorDelegate OnError() {
        return [this](SessionErrorCode code, LoginErrorContext) { outcome.errors.push_back(code); };
    }
    // Asks the hub for its session first, so that the factory has made one; at(0) throws on an
    // empty list. The result is the factory's entry 0, even if the hub has since switched to a
    // later session.
    ScriptedSession& First() {
        hub->GetSessionService();
        return *factory->sessions.at(0);
    }
};

// Session 0 rejects the credentials as unknown, and the manager answers by taking session 1 from
// the factory and registering there. The caller sees one success and no trace of the rejected
// login.
TEST_F(LoginFlow, AnUnknownNetworkPlayerGetsAFreshSessionAndIsRegistered) {
    First().loginError = ::Vantor::SessionErrorCode::ErrorPlayerNotFound;
    session->Login(OnSuccess(), OnError(), ::Vantor::NetworkCredentials{}, false);
    EXPECT_EQ(outcome.successes, 1);
    EXPECT_TRUE(outcome.errors.empty());
    // Stops the test if there is no second session, since the lines below index entry 1.
    ASSERT_EQ(factory->sessions.size(), 2u);
    EXPECT_EQ(hub->GetSessionService(), factory->sessions[1]);
    EXPECT_EQ(factory->sessions[1]->registers, 1);
    EXPECT_EQ(session->CurrentLoginMethod(), CorvaneSessionManager::LoginMethod::PlayerRegistered);
    EXPECT_TRUE(session->IsLoggedInToVantor());
    // "p1" is the fixed id from ScriptedPlayer, so the id was read from the logged-in player.
    EXPECT_EQ(store->strings.at(CorvaneSessionManager::PlayerIdKey), "p1");
}

// Counterpart to the unknown player: another code must not lead to a fresh session or a
// registration. Comparing the whole list checks both the code and that it was reported once.
TEST_F(LoginFlow, OtherNetworkErrorsAreReportedOnceAndChangeNothing) {
    First().loginError = ::Vantor::SessionErrorCode::ErrorBanned;
    session->Login(OnSuccess(), OnError(), ::Vantor::NetworkCredentials{}, false);
    EXPECT_EQ(outcome.successes, 0);
    EXPECT_EQ(outcome.errors, (std::vector<SessionErrorCode>{SessionErrorCode::ErrorBanned}));
    EXPECT_FALSE(session->IsLoggedInToVantor());
    EXPECT_EQ(hub->GetSessionService(), factory->sessions[0]);
    EXPECT_FALSE(store->HasKey(CorvaneSessionManager::PlayerIdKey));
}

// A stored Facebook id together with credentials leads to a restore followed by one attempt to add
// the network. The conflict from that attempt must not surface as an error, and the method stays
// SessionRestored.
TEST_F(LoginFlow, ARestoreWhoseNetworkCannotBeAddedStillSucceeds) {
    store->strings[CorvaneSessionManager::FacebookIdKey] = "fb-1";
    First().player->addError = ::Vantor::PlayerErrorCode::ErrorConflict;
    session->Login(OnSuccess(), OnError(), ::Vantor::NetworkCredentials{}, false);
    EXPECT_EQ(outcome.successes, 1);
    EXPECT_TRUE(outcome.errors.empty());
    EXPECT_EQ(First().restores, 1);
    EXPECT_EQ(First().player->adds, 1);
    EXPECT_EQ(session->CurrentLoginMethod(), CorvaneSessionManager::LoginMethod::SessionRestored);
}

// Unlike Login, this path keeps session 0 when the player is unknown and adds the network to the
// player there, so the factory still holds one session at the end. Missing credentials throw
// instead of reaching the error delegate.
TEST_F(LoginFlow, NetworkCredentialsLoginAddsTheNetworkToAnUnknownPlayer) {
    EXPECT_THROW(session->LoginWithNetworkCredentials(std::nullopt, OnSuccess(), OnError()),
                 Runtime::ArgumentNullException);
    First().loginError = ::Vantor::SessionErrorCode::ErrorPlayerNotFound;
    session->LoginWithNetworkCredentials(::Vantor::NetworkCredentials{}, OnSuccess(), OnError());
    EXPECT_EQ(outcome.successes, 1);
    EXPECT_EQ(First().player->adds, 1);
    EXPECT_EQ(factory->sessions.size(), 1u);
    EXPECT_TRUE(session->IsLoggedInToVantor());
}

// Once logged in, a further network login is tried on a new session while the hub keeps the old
// one, so a failure leaves the player where they were.
TEST_F(LoginFlow, ASecondNetworkLoginReplacesTheSessionOnlyWhenItSucceeds) {
    session->Login(OnSuccess(), OnError(), std::nullopt, true);
    ASSERT_TRUE(session->IsLoggedInToVantor());
    // Creates entry 1 ahead of time so that it can be given an error. This moves next to 2, and
    // setting it back to 1 makes the manager receive the failing session.
    factory->CreateSession({});
    factory->sessions[1]->loginError = ::Vantor::SessionErrorCode::ErrorNetworkFailure;
    factory->next = 1;
    session->LoginWithNetworkCredentials(::Vantor::NetworkCredentials{}, OnSuccess(), OnError());
    EXPECT_EQ(outcome.errors, (std::vector<SessionErrorCode>{SessionErrorCode::ErrorNetworkFailure}));
    EXPECT_EQ(hub->GetSessionService(), factory->sessions[0]);

    // The failed attempt moved next to 2, so this login gets a new entry without an error, and the
    // hub switches to it.
    session->LoginWithNetworkCredentials(::Vantor::NetworkCredentials{}, OnSuccess(), OnError());
    // One success comes from the first login and one from this one; the failed attempt in between
    // added none.
    EXPECT_EQ(outcome.successes, 2);
    ASSERT_EQ(factory->sessions.size(), 3u);
    EXPECT_EQ(hub->GetSessionService(), factory->sessions[2]);
}

}  // namespace
}  // namespace BackendTests
