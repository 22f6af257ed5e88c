// The network identity: user-change detection of the base, the null identity's answers, and the
// migration that adds a second login network to the logged-in player.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "bootstrap/commons/logging/IDebugLogger.h"
#include "backend/vantor/SessionAdapters.h"
#include "bootstrap/testing/FakeDebugLogger.h"
#include "runtime/Exception.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "shell/app/NetworkIdentity.h"

namespace NetworkIdentity {
namespace {

using ::Vantor::NetworkProvider;

// An identity whose sign-in state is set through public fields, so a test can change one part at a
// time and then call CheckUserChanged of the base. Initialize holds its callback back, while the
// other requests call back before they return; this gives the task forms of the base both a late
// and an immediate answer.
class SwitchableIdentity final : public NetworkIdentityBase {
public:
    bool authenticated = false;
    std::string userId;
    std::function<void(bool)> pendingInitialize;

    bool IsInitialized() const override { return true; }
    bool IsAuthenticated() const override { return authenticated; }
    bool AutomaticAuthenticationCancelled() const override { return false; }
    // The value is dropped, and the getter above goes on answering false.
    void SetAutomaticAuthenticationCancelled(bool) override {}
    std::string UserId() const override { return userId; }
    // Stays open until the test calls the stored callback. A second call would replace the first
    // callback, which then could no longer be answered.
    void Initialize(std::function<void(bool)> onDone) override { pendingInitialize = std::move(onDone); }
    void Authenticate(std::function<void(bool)> onDone) override { onDone(true); }
    void Logout(std::function<void(bool)> onDone) override { onDone(true); }
    void GetNetworkCredentials(std::function<void(OptionalCredentials)> onGetCredentials) override {
        // Names a definite provider so that the test can tell that these credentials came through
        // the task form unchanged.
        onGetCredentials(::Vantor::NetworkCredentials{NetworkProvider::ProviderGoogle});
    }
};

TEST(NetworkIdentityTests, UserChangedIsRaisedOnlyWhenTheAuthenticationOrTheUserIdChanges) {
    SwitchableIdentity identity;
    int32_t raised = 0;
    Runtime::Connection connection = identity.UserChanged().Subscribe([&](const INetworkIdentity& sender) {
        // The event must pass the identity itself, not a copy or another sender.
        EXPECT_EQ(&sender, &identity);
        ++raised;
    });
    // The first check already compares with a remembered state, signed out with an empty id, so a
    // fresh identity raises nothing.
    identity.CheckUserChanged();
    EXPECT_EQ(raised, 0) << "not authenticated and empty, as at the start";
    // Both parts change before a single check, which must raise one event and not one for each
    // part.
    identity.authenticated = true;
    identity.userId = "a";
    identity.CheckUserChanged();
    EXPECT_EQ(raised, 1);
    // Shows that the check before stored the new state; otherwise the same difference would be
    // found again.
    identity.CheckUserChanged();
    EXPECT_EQ(raised, 1) << "no change";
    identity.userId = "b";
    identity.CheckUserChanged();
    EXPECT_EQ(raised, 2) << "a change of the user id alone";
    // The id stays "b", so the sign-in flag is the only difference. A comparison of ids alone
    // would miss this sign-out.
    identity.authenticated = false;
    identity.CheckUserChanged();
    EXPECT_EQ(raised, 3) << "a change of the authentication alone";
}

TEST(NetworkIdentityTests, TheTaskFormsEndWhenTheIdentityCallsBack) {
    SwitchableIdentity identity;
    Runtime::Task<bool> initialized = identity.InitializeAsync();
    // The callback is still held in pendingInitialize, so the task must be open.
    EXPECT_FALSE(initialized.IsCompleted());
    // Calling it completes the task within this call, so the result can be checked on the next
    // line without a loop or a wait.
    identity.pendingInitialize(true);
    ASSERT_TRUE(initialized.IsCompletedSuccessfully());
    EXPECT_TRUE(initialized.Result());
    // Authenticate calls back inside the call, so the task has its result by the time it is
    // returned.
    EXPECT_TRUE(identity.AuthenticateAsync().Result());
    // The task form turns the credentials from the callback into an optional, which is empty when
    // there are none.
    std::optional<::Vantor::NetworkCredentials> credentials = identity.GetNetworkCredentialsAsync().Result();
    ASSERT_TRUE(credentials.has_value());
    EXPECT_EQ(credentials->GetNetworkProvider(), NetworkProvider::ProviderGoogle);
}

TEST(NetworkIdentityTests, TheNullIdentitySaysNobodyIsSignedInAndNeverRaisesUserChanged) {
    NullNetworkIdentity identity;
    int32_t raised = 0;
    Runtime::Connection connection = identity.UserChanged().Subscribe([&](const INetworkIdentity&) { ++raised; });
    EXPECT_FALSE(identity.IsInitialized());
    EXPECT_FALSE(identity.IsAuthenticated());
    EXPECT_EQ(identity.UserId(), "");
    // Collects the answers in call order. Comparing the whole list also proves that each of the
    // three requests called back exactly once and before it returned.
    std::vector<bool> answers;
    identity.Initialize([&](bool ok) { answers.push_back(ok); });
    identity.Authenticate([&](bool ok) { answers.push_back(ok); });
    identity.Logout([&](bool ok) { answers.push_back(ok); });
    EXPECT_EQ(answers, (std::vector<bool>{false, false, false}));
    // The task forms must end at once as well; a login that waits for them would otherwise hang
    // with this identity.
    EXPECT_FALSE(identity.InitializeAsync().Result());
    EXPECT_FALSE(identity.AuthenticateAsync().Result());
    EXPECT_FALSE(identity.GetNetworkCredentialsAsync().Result().has_value()) << "the login gets no credentials";
    // Without this flag the check inside the callback would pass unnoticed if the callback were
    // not called at all.
    bool calledBack = false;
    identity.GetNetworkCredentials([&](OptionalCredentials credentials) {
        calledBack = true;
        EXPECT_FALSE(credentials.has_value());
    });
    EXPECT_TRUE(calledBack);
    // A check by hand after all the requests: neither they nor this call may raise the event, as
    // the state has not changed.
    identity.CheckUserChanged();
    EXPECT_EQ(raised, 0);
}

// --- migration ---

using Brask::Tezra::Commons::Logging::Testing::FakeDebugLogger;

// The logged-in player as the migration sees it. The fields decide whether it is valid, which
// networks it has and whether adding one fails. The callbacks run inside AddNetwork, so a
// migration is over when its call returns.
class NetworkIdentityTestsPlayer final : public ::Brask::Tezra::Commons::Vantor::IPlayerAdapter {
public:
    std::unordered_map<NetworkProvider, std::string> networks;
    bool valid = true;
    // Empty means that adding succeeds; a code makes each later attempt fail with it until it is
    // reset.
    std::optional<::Vantor::PlayerErrorCode> failWith;
    // Lists the attempts, failed ones included, as the entry is made before the outcome is
    // decided. Adding does not change networks, so the same player can be migrated again.
    std::vector<NetworkProvider> added;

    void AddNetwork(::Vantor::NetworkCredentials credentials, bool acquireIfUsed,
                    ::Vantor::IPlayer::SuccessCallback onSuccess,
                    ::Vantor::IPlayer::FailureCallback onFailure) override {
        // The migration must ask to take over a network account that is already in use.
        EXPECT_TRUE(acquireIfUsed);
        added.push_back(credentials.GetNetworkProvider());
        if (failWith) {
            onFailure(*failWith);
        } else {
            onSuccess();
        }
    }
    // The overload without the acquire flag. Reaching it fails the test, and as neither callback
    // is called the migration would stay open.
    void AddNetwork(::Vantor::NetworkCredentials, ::Vantor::IPlayer::SuccessCallback,
                    ::Vantor::IPlayer::FailureCallback) override {
        ADD_FAILURE() << "the migration acquires a used network";
    }
    void RemoveNetwork(NetworkProvider, ::Vantor::IPlayer::SuccessCallback,
                       ::Vantor::IPlayer::FailureCallback) override {}
    std::string GetPlayerId() const override { return "p"; }
    std::string GetCustomerId() const override { return "c"; }
    std::unordered_map<NetworkProvider, std::string> GetNetworks() const override { return networks; }
    ::Vantor::PlayerData GetData() const override { return {}; }
    void SetData(::Vantor::PlayerData, ::Vantor::IPlayer::SuccessCallback,
                 ::Vantor::IPlayer::FailureCallback) override {}
    bool IsMigrated() const override { return false; }
    // Together with a missing player this separates two cases: nobody logged in, and a player
    // whose session is not ready.
    bool IsPlayerValid() const override { return valid; }
    void Dispose() override {}
};

// Only the current player matters here; the rest fills in the interface with fixed answers. The
// requests that take callbacks drop them, so code that waited for one of them would not go on.
class FakeSession final : public ::Brask::Tezra::Commons::Vantor::ISessionAdapter {
public:
    // Null until a test sets it, which stands for nobody being logged in.
    std::shared_ptr<NetworkIdentityTestsPlayer> player;
    std::shared_ptr<::Brask::Tezra::Commons::Vantor::IPlayerAdapter> GetCurrentPlayer() const override {
        return player;
    }

    bool IsAlive() const override { return true; }
    std::shared_ptr<::Vantor::RemoteConfiguration> RemoteConfig() const override { return nullptr; }
    void RegisterPlayer(::Vantor::ISession::NewSessionSuccessCallback, ::Vantor::ISession::FailureCallback) override {}
    void Login(::Vantor::NetworkCredentials, ::Vantor::ISession::NewSessionSuccessCallback,
               ::Vantor::ISession::FailureCallback) override {}
    void Restore(::Vantor::ISession::NewSessionSuccessCallback, ::Vantor::ISession::FailureCallback) override {}
    void Restore(std::string, ::Vantor::ISession::NewSessionSuccessCallback,
                 ::Vantor::ISession::FailureCallback) override {}
    void SetAttachRequestedCallback(::Vantor::ISession::AttachRequestedCallback) override {}
    void Attach(std::string) override {}
    std::optional<std::string> GetEncodedAppEnv() const override { return std::nullopt; }
    uint64_t GetSessionId() const override { return 0; }
    ::Vantor::AccessToken GetAccessToken() const override { return ::Vantor::AccessToken("", 0); }
    std::string GetRefreshToken() const override { return {}; }
    void FindPlayers(::Vantor::SessionIdType, std::vector<std::string>, ::Vantor::ISession::FindPlayersSuccessCallback,
                     ::Vantor::ISession::FailureCallback) override {}
    void FindPlayer(::Vantor::NetworkCredentials, ::Vantor::ISession::FindPlayerSuccessCallback,
                    ::Vantor::ISession::FailureCallback) override {}
    void UpdateAccessToken(::Vantor::ISession::UpdateAccessTokenCallback,
                           ::Vantor::ISession::FailureCallback) override {}
    std::vector<std::string> GetRequestHeaders() const override { return {}; }
    std::string GetAccessTokenString() const override { return {}; }
    ::Vantor::IdentitySessionParameters GetParams() const override { return {}; }
    std::string GetAccountId() const override { return {}; }
    void SetProfileField(const std::string&, const Runtime::Json::JsonValue&) override {}
    void SetProfileFields(const std::unordered_map<std::string, Runtime::Json::JsonValue>&) override {}
    void ClearProfileFields() override {}
    int64_t GetTime() const override { return 0; }
    std::string GetEnvironment(const ::Vantor::IdentitySessionParameters&) const override { return {}; }
    std::shared_ptr<::Vantor::ISession> GetAdaptee() const override { return nullptr; }
    void Dispose() override {}
    // Unlike the callback forms, the task forms below end at once, with an empty or a successful
    // result.
    Runtime::Task<std::string> FindPlayerAsync(::Vantor::NetworkCredentials) override {
        return Runtime::FromResult(std::string());
    }
    Runtime::Task<std::unordered_map<std::string, ::Vantor::OtherPlayer>> FindPlayersAsync(
        ::Vantor::SessionIdType, std::vector<std::string>) override {
        return Runtime::FromResult(std::unordered_map<std::string, ::Vantor::OtherPlayer>());
    }
    Runtime::Task<bool> LoginAsync(::Vantor::NetworkCredentials) override { return Runtime::FromResult(true); }
    Runtime::Task<bool> RegisterPlayerAsync() override { return Runtime::FromResult(true); }
    Runtime::Task<bool> RestoreAsync() override { return Runtime::FromResult(true); }
    Runtime::Task<bool> RestoreAsync(std::string) override { return Runtime::FromResult(true); }
    Runtime::Task<::Vantor::AccessToken> UpdateAccessTokenAsync() override {
        return Runtime::FromResult(::Vantor::AccessToken("", 0));
    }
};

// Gives out credentials of a provider the test can choose and counts the requests, which shows
// whether the migration got past its first checks.
class Credentials final : public INetworkCredentialsProvider {
public:
    // Matches the target of Migration::Run, so a test has to change it to get credentials that do
    // not fit.
    NetworkProvider provider = NetworkProvider::ProviderGooglePlayGames;
    int32_t asked = 0;
    Runtime::Task<::Vantor::NetworkCredentials> GetCredentialsAsync() override {
        ++asked;
        return Runtime::FromResult(::Vantor::NetworkCredentials{provider});
    }
};

// Puts a migrator together with its fakes. The session starts without a player, so a test that
// wants to get further must add one.
struct Migration {
    std::shared_ptr<Credentials> credentials = std::make_shared<Credentials>();
    std::shared_ptr<FakeSession> session = std::make_shared<FakeSession>();
    std::shared_ptr<FakeDebugLogger> logger = std::make_shared<FakeDebugLogger>();
    // Has to stay below the three members it is built from: members are initialised in the order
    // of their declaration, and higher up it would receive pointers that do not exist yet.
    NetworkProviderMigrator migrator{credentials, session, logger};

    // The source network is Facebook and the target is Google Play Games, which is what the
    // networks in the tests refer to.
    Runtime::Task<void> Run() {
        return migrator.MigrateAsync(NetworkProvider::ProviderFacebook, NetworkProvider::ProviderGooglePlayGames);
    }
};

TEST(NetworkProviderMigratorTests, GoesOnOnlyWithAValidPlayerThatHasTheSourceAndLacksTheTarget) {
    struct Case {
        const char* name;
        bool hasPlayer;
        bool valid;
        std::unordered_map<NetworkProvider, std::string> networks;
        // Null when the migration is expected to stop without a warning.
        const char* warning;
    };
    // The first two cases cannot be migrated and log why. In the last two there is nothing to do,
    // since the target is already there or the source is missing, so they end silently.
    const std::vector<Case> cases = {
        {"no player",
         false,
         true,
         {},
         "Unable to migrate player to ProviderGooglePlayGames network, as no player is logged in."},
        {"invalid player",
         true,
         false,
         {},
         "Unable to migrate player to ProviderGooglePlayGames network, as session isn't initialized."},
        {"target present",
         true,
         true,
         {{NetworkProvider::ProviderFacebook, "f"}, {NetworkProvider::ProviderGooglePlayGames, "g"}},
         nullptr},
        {"source absent", true, true, {{NetworkProvider::ProviderGoogle, "g"}}, nullptr},
    };
    for (const Case& c : cases) {
        // A new set of fakes for each case, so that counters and logs start empty.
        Migration m;
        // Without a player the valid and networks values of the case have no effect.
        if (c.hasPlayer) {
            m.session->player = std::make_shared<NetworkIdentityTestsPlayer>();
            m.session->player->valid = c.valid;
            m.session->player->networks = c.networks;
        }
        Runtime::Task<void> task = m.Run();
        // Stopping early is a normal end and not a fault, even where a warning is logged.
        EXPECT_TRUE(task.IsCompletedSuccessfully()) << c.name;
        // The player is examined before the credentials are requested, so none are fetched for a
        // migration that cannot take place.
        EXPECT_EQ(m.credentials->asked, 0) << c.name << ": nothing is called";
        if (m.session->player) {
            EXPECT_TRUE(m.session->player->added.empty()) << c.name;
        }
        // Compares the whole list, so a second warning or one in a silent case fails too.
        EXPECT_EQ(m.logger->Warnings(), c.warning ? std::vector<std::string>{c.warning} : std::vector<std::string>{})
            << c.name;
    }
}

// Runs the migration three times on one set of fakes: first with success, then with a refused
// network, then with credentials that do not fit.
TEST(NetworkProviderMigratorTests, AddsTheTargetNetworkOrFaultsOrLogsWrongCredentials) {
    Migration m;
    m.session->player = std::make_shared<NetworkIdentityTestsPlayer>();
    // The source is present and the target missing, the one combination that lets the migration go
    // on.
    m.session->player->networks = {{NetworkProvider::ProviderFacebook, "f"}};

    Runtime::Task<void> added = m.Run();
    EXPECT_TRUE(added.IsCompletedSuccessfully());
    EXPECT_EQ(m.session->player->added, std::vector<NetworkProvider>{NetworkProvider::ProviderGooglePlayGames});
    EXPECT_EQ(m.logger->Infos(),
              std::vector<std::string>{"Successfully added ProviderGooglePlayGames network to player."});

    // The fake leaves networks as it was, so the player still lacks the target and the next run
    // gets as far as adding it again.
    m.session->player->added.clear();
    m.session->player->failWith = ::Vantor::PlayerErrorCode::ErrorDuplicateNetwork;
    Runtime::Task<void> failed = m.Run();
    // Stops the test here if the task did not fault, as there would be no exception to rethrow
    // below.
    ASSERT_TRUE(failed.IsFaulted());
    try {
        std::rethrow_exception(failed.Exception());
    } catch (const Runtime::AggregateException& aggregate) {
        // The task wraps its error in an aggregate. The one inner exception is rethrown to get at
        // its type and message; an exception of another type would leave both handlers and fail
        // the test.
        ASSERT_EQ(aggregate.InnerExceptions().size(), 1u);
        try {
            std::rethrow_exception(aggregate.InnerExceptions()[0]);
        } catch (const Runtime::InvalidOperationException& e) {
            EXPECT_EQ(
                e.Message(),
                "Failed to add ProviderGooglePlayGames network to player, with error code ErrorDuplicateNetwork.");
        }
    }

    m.session->player->added.clear();
    // Google and Google Play Games are different providers here, so these credentials do not fit
    // the target.
    m.credentials->provider = NetworkProvider::ProviderGoogle;
    Runtime::Task<void> wrong = m.Run();
    // failWith is still set, so a call of AddNetwork would have faulted the task. Ending
    // successfully shows that the mismatch is noticed before that and is logged as an error
    // instead of thrown.
    EXPECT_TRUE(wrong.IsCompletedSuccessfully());
    EXPECT_TRUE(m.session->player->added.empty()) << "nothing is added with another network's credentials";
    EXPECT_EQ(m.logger->ErrorsAndExceptions(),
              std::vector<std::string>{"Credentials provider returned credentials for ProviderGoogle, but expected "
                                       "ProviderGooglePlayGames."});
}

}  // namespace
}  // namespace NetworkIdentity
