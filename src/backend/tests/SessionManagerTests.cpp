/*
 * Drives the real session manager, its header provider and its start-up and crash report helpers
 * against in-memory fakes. The fixture owns the fakes and hands the same objects to the manager,
 * so a test changes a stored string, the clock or the reachability and then asks the manager
 * again. Logins run over a local binding and complete before the call returns, which lets the
 * tests check results without waiting. Stored values are the shared state: most expectations
 * compare what the manager answers with what the store holds. The header tests use a small session
 * fake of their own.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/compliance/ConsentsAdapter.h"
#include "backend/BackendInitializers.h"
#include "backend/session/CorvaneSessionManager.h"
#include "backend/session/LoginChain.h"
#include "backend/session/FakeSessionManager.h"
#include "backend/session/HttpHeaderProvider.h"
#include "backend/session/SessionPorts.h"
#include "backend/tests/BackendTestSupport.h"
#include "backend/tests/SessionTestSupport.h"
#include "bootstrap/commons/logging/IDebugLogger.h"
#include "bootstrap/commons/time/MockServerTime.h"
#include "bootstrap/environments/IEnvironmentDataStorage.h"
#include "runtime/tasks/Task.h"
#include "server/client/http/HttpErrors.h"
#include "server/client/http/HttpTimeoutHandler.h"
#include "server/client/http/NetworkReachability.h"
#include "testing/ExpectLoggedErrors.h"

namespace BackendTests {
namespace {

using Brask::Tezra::Backend::Vantor::CorvaneSessionManager;
using Brask::Tezra::Backend::Vantor::SessionErrorCode;

// A session manager over a hub whose binding the test chooses: the fakes'
// session (no live player) or the local binding (player "ziv").
struct SessionFixture : ::testing::Test {
    // With the fakes' factory a test sees only what it stores itself. The local binding is needed
    // wherever a login has to succeed.
    std::shared_ptr<TEZRACloud> Hub(bool localBinding) {
        if (!localBinding) return MakeHub(std::make_shared<FakeServiceFactory>());
        return std::make_shared<TEZRACloud>(
            nullptr, std::make_shared<Brask::Tezra::Commons::Vantor::ConsentsAdapter>(),
            std::make_shared<Brask::Tezra::Commons::Vantor::LocalVantorServiceFactory>(), DummySecret, nullptr);
    }
    // The hub is also kept in the fixture, and a second call replaces it. The other collaborators
    // are shared by whatever managers one test makes, so state stored through one is visible to
    // the next.
    std::shared_ptr<CorvaneSessionManager> Manager(bool localBinding) {
        hub = Hub(localBinding);
        return std::make_shared<CorvaneSessionManager>(hub, clock, lines, reachability, timeouts, offline, store,
                                                       environment, monitor);
    }

    // This body runs after the member initialisers, so the time-out handler already exists when
    // the values are set. It sees them because it shares the offline object. The first number of
    // each pair, 40 and 25, is what the login test later finds at the SDK.
    SessionFixture() {
        offline->Value.VantorLoginTimeout = {40.0f, 8.0f};
        offline->Value.VantorAssetsTimeout = {25.0f, 4.0f};
        // A fixed date keeps ages from changing with the day the tests run.
        clock->SetNow(Runtime::DateTime(2025, 6, 14));
    }

    std::shared_ptr<TEZRACloud> hub;
    std::shared_ptr<Brask::Tezra::Commons::ServerTime::MockServerTime> clock =
        std::make_shared<Brask::Tezra::Commons::ServerTime::MockServerTime>(0);
    std::shared_ptr<FakeDebugLogger> lines = std::make_shared<FakeDebugLogger>();
    std::shared_ptr<Reachability> reachability = std::make_shared<Reachability>();
    std::shared_ptr<OfflineMode> offline = std::make_shared<OfflineMode>();
    std::shared_ptr<SdkTimeout> sdk = std::make_shared<SdkTimeout>();
    // Members are initialised in the order of declaration, so this line has to stay below offline
    // and sdk, which it reads.
    std::shared_ptr<Online::HttpTimeoutHandler> timeouts = std::make_shared<Online::HttpTimeoutHandler>(offline, sdk);
    std::shared_ptr<MemoryObjectStore> store = std::make_shared<MemoryObjectStore>();
    std::shared_ptr<Environment> environment = std::make_shared<Environment>();
    std::shared_ptr<Monitor> monitor = std::make_shared<Monitor>();
};

// Text values fall back in two ways: the ids answer the word "unknown", while the name and region
// answer no value at all. Callers must therefore treat "unknown" as the absence of an id.
TEST_F(SessionFixture, NothingStoredAndNoPlayerGivesTheDefaults) {
    auto session = Manager(false);
    EXPECT_EQ(session->PlayerId(), "unknown");
    EXPECT_EQ(session->CustomerId(), "unknown");
    EXPECT_FALSE(session->Name());
    EXPECT_FALSE(session->RegionId());
    EXPECT_EQ(session->Age(), 0);
    EXPECT_EQ(session->AvatarId(), -1);
    EXPECT_TRUE(session->AttachedNetworks().empty());
    EXPECT_FALSE(session->IsLoggedInToVantor());

    // A stored but empty id is returned as it is.
    store->strings[CorvaneSessionManager::FacebookIdKey] = "";
    EXPECT_EQ(session->FacebookId(), "");
    store->strings[CorvaneSessionManager::FacebookIdKey] = "fb-1";
    // With a Facebook id stored and still no avatar, the answer moves from -1 to 0, so -1 stands
    // for having neither. The same id is what makes the network count as attached.
    EXPECT_EQ(session->AvatarId(), 0);
    EXPECT_EQ(session->AttachedNetworks(),
              (std::vector<Vantor::NetworkProvider>{Vantor::NetworkProvider::ProviderFacebook}));
}

// One manager serves all the cases, so the age has to be worked out from the store and the clock
// at each call and not kept from an earlier one.
TEST_F(SessionFixture, AgeCountsWholeYearsFromTheStoredBirthday) {
    auto session = Manager(false);
    const struct {
        const char* birthday;
        Runtime::DateTime now;
        int32_t age;
    } cases[] = {
        {"2000-06-15", Runtime::DateTime(2025, 6, 14), 24},
        {"2000-06-15", Runtime::DateTime(2025, 6, 15), 25},
        {"2000-06-15", Runtime::DateTime(2025, 5, 30), 24},
        {"2000/06/15", Runtime::DateTime(2025, 6, 15), 0},
        {"", Runtime::DateTime(2025, 6, 15), 0},
    };
    // For 2000-06-15 the difference in years is 25, less one while the birthday is still ahead: 24
    // on June 14 and 25 on June 15. May 30 guards against comparing days alone, since 30 is past
    // 15 but the month is not reached. A date with slashes or an empty text gives 0 and doesn't
    // throw.
    for (const auto& c : cases) {
        store->strings[CorvaneSessionManager::BirthdayKey] = c.birthday;
        clock->SetNow(c.now);
        EXPECT_EQ(session->Age(), c.age) << c.birthday;
    }
    // The loop leaves an empty birthday behind, which gave 0 just now, so the 31 can only come
    // from the age key.
    store->ints[CorvaneSessionManager::AgeKey] = 31;
    EXPECT_EQ(session->Age(), 31);
}

TEST_F(SessionFixture, ALoginOverTheBindingRegistersCachesTheIdAndSetsThePlaceholderToken) {
    auto session = Manager(true);
    int succeeded = 0;
    int failed = 0;
    // Both callbacks only count, so the checks below also catch a success reported twice or a
    // failure reported after it.
    session->Login([&] { ++succeeded; }, [&](SessionErrorCode, auto) { ++failed; }, std::nullopt, true);
    EXPECT_EQ(succeeded, 1);
    EXPECT_EQ(failed, 0);
    EXPECT_TRUE(session->IsLoggedInToVantor());
    EXPECT_EQ(session->CurrentLoginMethod(), CorvaneSessionManager::LoginMethod::PlayerRegistered);
    // The id comes from the local binding, and the login writes it to the store. The at() call
    // throws if the key was never written.
    EXPECT_EQ(store->strings.at(CorvaneSessionManager::PlayerIdKey), "ziv");
    // MD5("ziv") = b3a186d2 049e 2649 76f8 5ab40b463732, read with the first three fields little-endian.
    const std::string expected = "BCd286a1b3-9e04-4926-76f8-5ab40b463732";
    auto token = session->GetAccessTokenAsync();
    // Result is read next, so the test stops here if the token is not ready yet.
    ASSERT_TRUE(token.IsCompleted());
    EXPECT_EQ(token.Result(), expected);
    // A prefix of 2 characters and a Guid of 36 with its dashes make 38.
    EXPECT_EQ(token.Result().size(), 38u);
    // The token depends on the player id alone, so the same player gets the same one at each
    // login.
    EXPECT_EQ(CorvaneSessionManager::PlaceholderAccessToken("ziv"), expected);
    // The order counts: the login time-out is set first, and the assets time-out follows it.
    EXPECT_EQ(sdk->Seconds, (std::vector<double>{40.0, 25.0}));
    EXPECT_TRUE(session->AppEnv().has_value());
    // The token must not appear in the information log, so no message written during login may
    // include it.
    for (const auto& line : lines->Infos()) EXPECT_EQ(line.find(expected), std::string::npos) << line;
}

// Offline mode is always enabled in the fake configuration, so the answers here turn on the login,
// the reachability and the connectivity check.
TEST_F(SessionFixture, OfflineModeWithoutALoginWhateverTheReachability) {
    auto session = Manager(true);
    for (auto value :
         {Engine::NetworkReachability::NotReachable, Engine::NetworkReachability::ReachableViaLocalAreaNetwork}) {
        // Before a login even a reachable network counts as offline, for all three questions.
        reachability->Value = value;
        EXPECT_TRUE(session->IsOfflineMode());
        EXPECT_TRUE(session->IsOfflineModeOrSessionNotConnected());
        EXPECT_TRUE(session->IsOfflineModeOrInternetNotReachable());
    }
    // Empty callbacks are allowed, so the manager has to check them before it calls them.
    session->Login({}, {}, std::nullopt, true);
    reachability->Value = Engine::NetworkReachability::ReachableViaLocalAreaNetwork;
    EXPECT_FALSE(session->IsOfflineMode());
    EXPECT_FALSE(session->IsOfflineModeOrInternetNotReachable());
    // The device still reports a local network, so the changed answer below comes from the
    // connectivity check and not from the reachability. Afterwards the time-out handler holds a
    // failed request and the session no longer counts as connected.
    monitor->Connected = false;
    EXPECT_TRUE(session->IsOfflineModeOrInternetNotReachable());
    EXPECT_TRUE(timeouts->LastRequestFailed());
    EXPECT_FALSE(session->IsSessionConnected());
    EXPECT_TRUE(session->IsOfflineModeOrSessionNotConnected());
    // Losing the network brings plain offline mode back although the player is logged in.
    reachability->Value = Engine::NetworkReachability::NotReachable;
    EXPECT_TRUE(session->IsOfflineMode());
}

// A profile is accepted only when its PlayerId is that of the logged-in player. Otherwise one
// player's name and age would overwrite another's.
TEST_F(SessionFixture, AProfileOfAnotherPlayerChangesNothing) {
    auto session = Manager(true);
    session->Login({}, {}, std::nullopt, true);
    // A copy of all the strings, so that a write to any key is noticed and not just one to the
    // name.
    const auto before = store->strings;
    Brask::Tezra::Online::Model::ProfileData other;
    other.PlayerId = "someone-else";
    other.Name = "Mallory";
    other.Age = 40;
    session->UpdateProfile(&other);
    EXPECT_EQ(store->strings, before);
    // The copy covers strings only, so the age, stored among the integers, is checked apart.
    EXPECT_FALSE(store->ints.count(CorvaneSessionManager::AgeKey));
    ASSERT_EQ(lines->Warnings().size(), 1u);

    // The same record with the matching id is now applied, which shows that the id alone caused
    // the refusal.
    other.PlayerId = "ziv";
    other.AvatarId = 4;
    session->UpdateProfile(&other);
    EXPECT_EQ(session->Name(), "Mallory");
    EXPECT_EQ(session->Age(), 40);
    EXPECT_EQ(session->AvatarId(), 4);
    // The test gave the profile no such value, and its key must stay absent instead of being
    // written with a default.
    EXPECT_FALSE(store->HasKey(CorvaneSessionManager::FrameXpKey));
    // A null profile is a caller's error and throws, unlike a foreign one, which is only logged as
    // a warning.
    EXPECT_THROW(session->UpdateProfile(nullptr), Runtime::ArgumentNullException);
}

TEST_F(SessionFixture, BindingErrorsMapByName) {
    using Sdk = Vantor::SessionErrorCode;
    // The two enums share names but are separate types, so each pair is written out. None has no
    // counterpart and becomes ErrorOtherReason, so a failure that carries no code still reaches
    // the caller as an error.
    const std::pair<Sdk, SessionErrorCode> cases[] = {
        {Sdk::ErrorBanned, SessionErrorCode::ErrorBanned},
        {Sdk::ErrorInvalidParameters, SessionErrorCode::ErrorInvalidParameters},
        {Sdk::ErrorNetworkFailure, SessionErrorCode::ErrorNetworkFailure},
        {Sdk::ErrorNotAvailable, SessionErrorCode::ErrorNotAvailable},
        {Sdk::ErrorPlayerDeleted, SessionErrorCode::ErrorPlayerDeleted},
        {Sdk::ErrorPlayerNotFound, SessionErrorCode::ErrorPlayerNotFound},
        {Sdk::ErrorSessionAlreadyInitialized, SessionErrorCode::ErrorSessionAlreadyInitialized},
        {Sdk::None, SessionErrorCode::ErrorOtherReason},
    };
    for (const auto& [sdk, mapped] : cases) EXPECT_EQ(CorvaneSessionManager::Map(sdk), mapped);
    // Player errors have an overload of their own, with the same fallback for None.
    EXPECT_EQ(CorvaneSessionManager::Map(Vantor::PlayerErrorCode::ErrorConflict), SessionErrorCode::ErrorConflict);
    EXPECT_EQ(CorvaneSessionManager::Map(Vantor::PlayerErrorCode::None), SessionErrorCode::ErrorOtherReason);
}

// The session answers "unknown" at this point, but the port must turn that into no value, or
// reports would be filed under a player named "unknown".
TEST_F(SessionFixture, TheCrashReportsSeeNoIdUntilThePlayerIsKnown) {
    auto session = Manager(false);
    Brask::Tezra::Backend::Vantor::CrashReportPlayerId port(session);
    EXPECT_FALSE(port.PlayerId());
    // The port was built before the id was stored and still finds it, so it asks the session at
    // each call.
    store->strings[CorvaneSessionManager::PlayerIdKey] = "p-7";
    EXPECT_EQ(port.PlayerId(), "p-7");
}

// A session whose token and app environment the test sets.
class TokenSession final : public Brask::Tezra::Backend::Vantor::FakeSessionManager {
public:
    std::string Token;
    // The task is already complete, which is why the header tests can read their results without
    // waiting.
    Runtime::Task<std::string> GetAccessTokenAsync() override { return Runtime::FromResult(Token); }
    std::optional<std::string> AppEnv() override { return std::string("ZW52"); }
};

// The secret is chosen by an exact, case-sensitive name: "qa" and "stage" take the test secret,
// while "QA", "Stage" and "prod" take the production one.
TEST(HttpHeaderProviderTests, FourHeadersWithTheEnvironmentsSecret) {
    auto session = std::make_shared<TokenSession>();
    auto environment = std::make_shared<Environment>();
    Online::HttpHeaderProvider provider(session, environment, {"Test0123456789ab", "Prod0123456789ab"});
    const std::pair<const char*, const char*> cases[] = {
        {"qa", "Test0123456789ab"},    {"stage", "Test0123456789ab"}, {"QA", "Prod0123456789ab"},
        {"Stage", "Prod0123456789ab"}, {"prod", "Prod0123456789ab"},
    };
    std::string lastRequestId;
    for (const auto& [name, secret] : cases) {
        // The provider is built once and the name changes under it, so the environment has to be
        // read for each request.
        environment->Name = name;
        auto headers = provider.GetHeadersAsync();
        ASSERT_TRUE(headers.IsCompleted());
        const auto& set = headers.Result();
        std::vector<std::string> keys;
        for (const auto& entry : set) keys.push_back(entry.first);
        // This compares order as well as names, so a header added, dropped or moved fails here.
        // The expected order is not alphabetical.
        EXPECT_EQ(keys, (std::vector<std::string>{"Tezra-Client-Secret", "Brask-App-Env", "Brask-Access-Token",
                                                  "Request-Id"}));
        EXPECT_EQ(set.at("Tezra-Client-Secret"), secret) << name;
        EXPECT_EQ(set.at("Brask-App-Env"), "ZW52");
        // No token is set yet, and the header is still present instead of being left out.
        EXPECT_EQ(set.at("Brask-Access-Token"), "");
        // 32 digits and 4 dashes, the usual text form of a Guid. The next check wants a new one
        // for each request.
        EXPECT_EQ(set.at("Request-Id").size(), 36u);
        EXPECT_NE(set.at("Request-Id"), lastRequestId);
        lastRequestId = set.at("Request-Id");
    }
    // A token that arrives later is picked up by the same provider without rebuilding it.
    session->Token = "t-1";
    EXPECT_EQ(provider.GetHeadersAsync().Result().at("Brask-Access-Token"), "t-1");
}

TEST(HttpHeaderProviderTests, AMissingSecretIsReportedOnceByTheFirstRequestThatNeedsIt) {
    ::TestSupport::ExpectLoggedErrors expected("TEZRA_GAME_SERVER_SECRET is missing");
    // Reading the settings logs nothing: a client that never calls the game server stays quiet.
    struct Restore {
        // An optional keeps a variable that was unset apart from one that was set to empty text,
        // so the restore can reproduce either.
        std::optional<std::string> test, production;
        // The text is copied at once, because the pointer from getenv may become invalid when the
        // environment is changed.
        static std::optional<std::string> Read(const char* name) {
            const char* value = std::getenv(name);
            return value ? std::optional<std::string>(value) : std::nullopt;
        }
        static void Put(const char* name, const std::optional<std::string>& value) {
            if (value) {
                ::setenv(name, value->c_str(), 1);
            } else {
                ::unsetenv(name);
            }
        }
        // The environment belongs to the whole process, so it is put back in a destructor, which
        // runs even when an assertion leaves the test early. The old values were read before the
        // setenv call below.
        ~Restore() {
            Put(Online::GameServerClientSecrets::TestSetting, test);
            Put(Online::GameServerClientSecrets::ProductionSetting, production);
        }
    } restore{Restore::Read(Online::GameServerClientSecrets::TestSetting),
              Restore::Read(Online::GameServerClientSecrets::ProductionSetting)};
    ::setenv(Online::GameServerClientSecrets::TestSetting, "Test0123456789ab", 1);
    ::unsetenv(Online::GameServerClientSecrets::ProductionSetting);
    // The production secret is missing at this point, yet reading the settings must not report it.
    // The error count is still 0.
    const auto secrets = Online::GameServerClientSecrets::FromSettings();
    EXPECT_EQ(secrets.Test, "Test0123456789ab");
    EXPECT_EQ(secrets.Production, "");
    EXPECT_EQ(expected.Count(), 0u);

    auto environment = std::make_shared<Environment>();
    Online::HttpHeaderProvider provider(std::make_shared<TokenSession>(), environment, secrets);
    // The error count in each step is the running total, not the number added by that step.
    struct Step {
        const char* environment;
        const char* secret;
        size_t errorsSoFar;
    };
    // The first "prod" request raises the total to 1, the second leaves it there, and going back
    // to "stage" neither needs the missing secret nor reports it.
    const Step steps[] = {
        {"qa", "Test0123456789ab", 0}, {"prod", "", 1}, {"prod", "", 1}, {"stage", "Test0123456789ab", 1}};
    for (const Step& step : steps) {
        environment->Name = step.environment;
        // Building the headers is what triggers the report, so this has to come before the count
        // is compared. A missing secret doesn't stop the request's headers from being made.
        EXPECT_EQ(provider.GetHeadersAsync().Result().at("Tezra-Client-Secret"), step.secret) << step.environment;
        EXPECT_EQ(expected.Count(), step.errorsSoFar) << step.environment;
    }
}

}  // namespace
}  // namespace BackendTests

namespace BackendTests {
namespace {

// On a first launch the step has nothing stored to read, and it must still finish successfully and
// not leave the tracker unfilled.
TEST_F(SessionFixture, TheStartUpTrackerOfAFirstLaunchRecordsAnUnknownPlayerWithNoNetworks) {
    auto tracker = std::make_shared<Brask::Tezra::Backend::Vantor::InitialPlayerIdTracker>();
    // The step and the test share the tracker: the step copies the session's answers into it, and
    // the checks read them from there.
    Brask::Tezra::Backend::Initializers::InitialPlayerIdTrackerInitializer step(tracker, Manager(false));
    EXPECT_TRUE(step.InitializeAsync().IsCompletedSuccessfully());
    EXPECT_EQ(tracker->PlayerId(), "unknown");
    EXPECT_TRUE(tracker->AttachedNetworks().empty());
}

}  // namespace
}  // namespace BackendTests
