/*
 * Runs the start-up steps of the login chain one by one against fakes: platform login, the record
 * of the first identity, time sync, player set-up, forced update, and then reconnecting and
 * refreshing online state. Most fakes answer with tasks that are already finished, so a step runs
 * to its end inside the call and the test can check it at once. Where waiting itself is the
 * subject, a fake holds its task open until the test completes it. Tables of cases fix which
 * conditions skip, stop or hold a step, and call counts show what was really reached.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "backend/ports/social/FtueFunnel.h"
#include "backend/BackendInitializers.h"
#include "backend/BackendInstallers.h"
#include "backend/config/ForceUpdate.h"
#include "backend/config/OfflineMode.h"
#include "backend/config/VersionInformation.h"
#include "backend/ports/player/AppConfigSource.h"
#include "backend/ports/ui/ForceUpdatePopup.h"
#include "backend/ports/events/JetpackRunFoodClaim.h"
#include "backend/ports/rewards/RewardMapper.h"
#include "backend/ports/season_pass/SeasonPassRefresh.h"
#include "backend/ports/store/PaymentController.h"
#include "backend/session/ConnectionRecovery.h"
#include "backend/session/FakeSessionManager.h"
#include "backend/session/LoginChain.h"
#include "backend/tests/SessionTestSupport.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/ports/backend/PlayerLoginInitializer.h"
#include "bootstrap/testing/FakeServerTime.h"
#include "runtime/Exception.h"
#include "runtime/di/ContainerBuilder.h"
#include "runtime/di/LifetimeScope.h"
#include "runtime/tasks/Task.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "testing/ExpectLoggedErrors.h"

namespace BackendTests {
namespace {

namespace LoginChainTestsVantor = Brask::Tezra::Backend::Vantor;
namespace Init = Brask::Tezra::Backend::Initializers;
namespace CV = Brask::Tezra::Commons::Vantor;
using Brask::Tezra::Backend::PlayerLoginInitializer;

// The session manager as the chain sees it; each answer is the test's.
class Session final : public LoginChainTestsVantor::FakeSessionManager {
public:
    // The defaults describe an online player who is not logged in and has no session to restore; a
    // test changes only what its case needs.
    bool offlineMode = false, restorable = false, connectivity = true, loggedIn = false;
    std::string playerId = "p-remote";
    std::vector<::Vantor::NetworkProvider> networks;
    int connectivityChecks = 0;

    bool IsOfflineMode() override { return offlineMode; }
    bool HasRestorableSession() override { return restorable; }
    bool IsLoggedInToVantor() override { return loggedIn; }
    Runtime::Task<bool> CheckNetworkConnectivityAsync() override {
        // The count lets a test tell a check that was skipped from one that answered true.
        ++connectivityChecks;
        return Runtime::FromResult(connectivity);
    }
    std::string PlayerId() override { return playerId; }
    std::vector<::Vantor::NetworkProvider> AttachedNetworks() override { return networks; }
};

class OfflineSwitch final : public LoginChainTestsVantor::IOfflineModeConfigurationProvider {
public:
    // The switch alone steers the login step; the configuration below is returned with default
    // values.
    bool enabled = true;
    bool IsOfflineModeEnabled() override { return enabled; }
    LoginChainTestsVantor::OfflineModeConfiguration Get() override { return {}; }
};

class Identity final : public Brask::Tezra::StartScreen::INetworkIdentityStartup {
public:
    int starts = 0;
    Runtime::Task<bool> InitializeAsync() override {
        ++starts;
        return Runtime::FromResult(true);
    }
};

TEST(VantorLoginStep, EndsWithoutTheIdentityOnlyWhenOfflineModeFindsNoConnectivityAndARestorableSession) {
    struct Case {
        bool offlineEnabled, connectivity, restorable;
        int connectivityChecks, identityStarts;
    };
    // The first row is the only one with all three conditions, so the identity is not started.
    // Connectivity in row two, or no restorable session in row three, sends the login on to the
    // identity. With offline mode off in row four, connectivity isn't even checked, hence 0
    // checks.
    for (const Case c : {Case{true, false, true, 1, 0}, Case{true, true, true, 1, 1}, Case{true, false, false, 1, 1},
                         Case{false, false, true, 0, 1}}) {
        auto session = std::make_shared<Session>();
        session->connectivity = c.connectivity;
        session->restorable = c.restorable;
        auto offline = std::make_shared<OfflineSwitch>();
        offline->enabled = c.offlineEnabled;
        auto identity = std::make_shared<Identity>();
        Init::VantorLoginInitializer step(identity, session, offline);
        auto task = step.InitializeAsync();
        // Completion is asserted before Wait, so an unfinished step ends the test here and Wait is
        // never called on it.
        ASSERT_TRUE(task.IsCompleted());
        task.Wait();
        EXPECT_EQ(session->connectivityChecks, c.connectivityChecks);
        EXPECT_EQ(identity->starts, c.identityStarts) << c.offlineEnabled << c.connectivity << c.restorable;
        EXPECT_FALSE(session->loggedIn);
    }
}

// The tracker can be set once: reads before that throw, and so does a second Init, which leaves
// the first values in place.
TEST(InitialPlayerIdTracker, KeepsTheFirstIdentityAndRefusesReadsBeforeAndInitsAfter) {
    LoginChainTestsVantor::InitialPlayerIdTracker tracker;
    try {
        (void)tracker.PlayerId();
        FAIL() << "read before Init";
    } catch (const Runtime::InvalidOperationException& error) {
        EXPECT_STREQ(error.what(), "Initial Player Id Tracker has not been initialised");
    }
    // Both reads are guarded, not just the player id.
    EXPECT_THROW((void)tracker.AttachedNetworks(), Runtime::InvalidOperationException);

    auto session = std::make_shared<Session>();
    session->playerId = "first";
    // One network is set so that the comparison at the end can't pass on two empty lists.
    session->networks = {::Vantor::NetworkProvider::ProviderFacebook};
    auto shared = std::make_shared<LoginChainTestsVantor::InitialPlayerIdTracker>();
    Init::InitialPlayerIdTrackerInitializer step(shared, session);
    step.InitializeAsync().Wait();
    try {
        // The first Init was made by the step, so this also proves that the step really filled the
        // shared tracker.
        shared->Init("second", {});
        FAIL() << "second Init";
    } catch (const Runtime::InvalidOperationException& error) {
        EXPECT_STREQ(error.what(), "Initial PLayer Id Track has already been initialised");
    }
    EXPECT_EQ(shared->PlayerId(), "first");
    EXPECT_EQ(shared->AttachedNetworks(), session->networks);
}

TEST(AuthenticationInstaller, SharesOneTrackerAndOneAuthCodeProviderWhoseCodeIsEmpty) {
    Runtime::DI::ContainerBuilder builder;
    Brask::Tezra::Backend::Wirework::AuthenticationInstaller().Install(builder);
    auto scope = builder.Build();
    // Sharing matters because the tracker holds state: with two instances, one part could fill its
    // own while another reads an empty one and throws.
    EXPECT_EQ(scope->Resolve<LoginChainTestsVantor::InitialPlayerIdTracker>(),
              scope->Resolve<LoginChainTestsVantor::InitialPlayerIdTracker>());
    auto provider = scope->Resolve<LoginChainTestsVantor::ServerAuthCodeProvider>();
    EXPECT_EQ(provider, scope->Resolve<LoginChainTestsVantor::ServerAuthCodeProvider>());
    auto code = provider->Get();
    ASSERT_TRUE(code.IsCompleted());
    // The code is ready at once and empty, so a caller must cope with an empty code and not take
    // it for a failure.
    EXPECT_EQ(code.Result(), "");
}

TEST(ServerTimeSyncStep, CompletesWhenTheSyncEndsWhateverItsResult) {
    // A failed sync must end the step just like a good one, otherwise start-up would stop on a
    // clock that can't be synced.
    for (const bool synced : {true, false}) {
        auto clock = std::make_shared<Brask::Tezra::Commons::ServerTime::Testing::FakeServerTime>(Runtime::DateTime());
        clock->synced = false;
        // Holding the sync makes the waiting visible: the task must be open before Answer and
        // complete right after it.
        clock->holdSyncs = true;
        Init::ServerTimeSyncInitializer step(clock);
        auto task = step.InitializeAsync();
        EXPECT_FALSE(task.IsCompleted());
        ASSERT_EQ(clock->pending.size(), 1u);
        ASSERT_TRUE(clock->pending.front());
        clock->Answer(synced);
        ASSERT_TRUE(task.IsCompleted());
        task.Wait();
    }
}

// Stands in for the player controller. Set-up fails as often as failuresLeft says and then
// succeeds, so 2 means two errors followed by a success on the third call.
class Controller final : public Brask::Tezra::Player::IPlayerCloudSetup {
public:
    int failuresLeft = 0, setups = 0, syncs = 0, updates = 0;
    bool synchronised = true;
    Brask::Tezra::Player::PlayerLoginIdentities seen;
    void Update(const CV::IVersionInformation&) override { ++updates; }
    void SetupPlayerAndSyncWithCloud(std::function<void()> onSuccess, std::function<void()> onError,
                                     const Brask::Tezra::Player::PlayerLoginIdentities& ids) override {
        ++setups;
        // Each attempt overwrites the identities, so a test sees those of the last attempt.
        seen = ids;
        if (failuresLeft > 0) {
            --failuresLeft;
            onError();
        } else {
            onSuccess();
        }
    }
    bool IsLocalSynchronizedWithCloud() override { return synchronised; }
    Runtime::Task<void> SynchronizeWithCloudAsync() override {
        ++syncs;
        return Runtime::CompletedTask();
    }
};

// Each popup stays open until the test presses retry.
class PopupStack final : public CV::IOfflinePopupStack {
public:
    // One source per popup shown, in order, so the size is the number of popups and the last one
    // is the popup waiting now.
    std::vector<Runtime::TaskCompletionSource<void>> open;
    Runtime::Task<void> ShowOfflinePopup(CV::OfflinePopupContext context) override {
        // Checked on every popup: without a retry button the player could not get out of the wait.
        EXPECT_FALSE(context.HideRetryButton);
        open.emplace_back();
        return open.back().Task();
    }
};

class Funnel final : public Brask::Tezra::Social::IFtueFunnelManager {
public:
    std::vector<int> steps;
    void TrackFunnelStepIfValid(Brask::Tezra::Social::FtueFunnelStep step) override {
        // Steps are stored as numbers so that a test can compare the whole list at once.
        steps.push_back(static_cast<int>(step));
    }
};

class Versions final : public CV::IVersionInformation {
public:
    CV::ServerVersionInformation server;
    CV::ServerCardLevelInformation cards;
    const CV::ServerVersionInformation& ServerVersionInformation() const override { return server; }
    const CV::ServerCardLevelInformation& ServerCardLevelInformation() const override { return cards; }
};

// Shares its fakes between all steps made in one test, so a test that runs the step twice has to
// reset the counters itself.
struct PlayerLogin : ::testing::Test {
    std::shared_ptr<Session> session = std::make_shared<Session>();
    std::shared_ptr<Controller> controller = std::make_shared<Controller>();
    std::shared_ptr<PopupStack> popups = std::make_shared<PopupStack>();
    std::shared_ptr<Funnel> funnel = std::make_shared<Funnel>();
    std::shared_ptr<FakeDebugLogger> lines = std::make_shared<FakeDebugLogger>();
    std::shared_ptr<LoginChainTestsVantor::InitialPlayerIdTracker> tracker =
        std::make_shared<LoginChainTestsVantor::InitialPlayerIdTracker>();

    // The tracker is filled before a step is made, because reading it earlier throws. Its id
    // differs from the session's "p-remote", so mixed-up local and remote ids would show.
    PlayerLogin() { tracker->Init("p-local", {::Vantor::NetworkProvider::ProviderGoogle}); }
    PlayerLoginInitializer Step() {
        return PlayerLoginInitializer(lines, tracker, session, controller, std::make_shared<Versions>(),
                                      std::make_shared<CV::GUIOfflinePopupFactory>(popups), funnel);
    }
};

TEST_F(PlayerLogin, OnlineFailuresEachWaitForTheRetryPopupThenTheStepCompletes) {
    // Two failures give this course: attempt 1 fails, popup 1, retry, attempt 2 fails, popup 2,
    // retry, attempt 3 succeeds. That is 3 set-ups and 2 popups.
    controller->failuresLeft = 2;
    auto step = Step();
    auto task = step.InitializeAsync();
    for (int retry = 0; retry < 2; ++retry) {
        ASSERT_EQ(popups->open.size(), static_cast<size_t>(retry + 1));
        EXPECT_EQ(controller->setups, retry + 1) << "no new attempt before the retry button";
        EXPECT_FALSE(task.IsCompleted());
        // Pressing retry runs the next attempt before this call returns, which is why the next
        // round, or the completion check after the loop, can look at the result directly.
        popups->open.back().SetResult();
    }
    ASSERT_TRUE(task.IsCompleted());
    task.Wait();
    EXPECT_EQ(controller->setups, 3);
    // Version data is passed on once for the whole step, not once per attempt.
    EXPECT_EQ(controller->updates, 1);
    EXPECT_EQ(controller->seen.LocalPlayerId, "p-local");
    EXPECT_EQ(controller->seen.RemotePlayerId, "p-remote");
    // The attached networks come from the tracker; the fake session has none, so reading them from
    // there would give an empty list.
    EXPECT_EQ(controller->seen.LocalPlayerAttachedNetworks,
              std::vector<::Vantor::NetworkProvider>{::Vantor::NetworkProvider::ProviderGoogle});
    // The funnel step is tracked once, although set-up needed three attempts.
    EXPECT_EQ(funnel->steps, std::vector<int>{2});
    EXPECT_EQ(lines->Infos().front(), "SetupPlayerAndSyncWithCloud");
}

TEST_F(PlayerLogin, OfflineAcceptsAFailedSetupWithoutAPopupAndSyncsOnlyAnUnsynchronisedCopy) {
    for (const bool synchronised : {true, false}) {
        session->offlineMode = true;
        // Each round uses up its failure, so it is set again; without this the second round would
        // test a successful set-up.
        controller->failuresLeft = 1;
        controller->setups = controller->syncs = 0;
        controller->synchronised = synchronised;
        auto step = Step();
        auto task = step.InitializeAsync();
        ASSERT_TRUE(task.IsCompleted());
        task.Wait();
        EXPECT_EQ(controller->setups, 1);
        EXPECT_TRUE(popups->open.empty());
        // After the accepted failure, an offline copy that already matches the cloud is left
        // alone, and one that doesn't match is synchronised once.
        EXPECT_EQ(controller->syncs, synchronised ? 0 : 1);
    }
}

TEST_F(PlayerLogin, AFailedOnlineSetupWithNoPopupToRetryFromFailsTheStepInsteadOfSpinning) {
    ::TestSupport::ExpectLoggedErrors expected;  // the test causes the errors it checks
    // Far more failures than one step should meet: a loop that retried without waiting would show
    // up in the set-up count, which must be 1.
    controller->failuresLeft = 1000;
    // Null takes the place of the popup factory, so there is nothing to wait on between attempts
    // and the step has to end in a fault.
    PlayerLoginInitializer step(lines, tracker, session, controller, std::make_shared<Versions>(), nullptr, funnel);
    auto task = step.InitializeAsync();
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_TRUE(task.IsFaulted());
    EXPECT_EQ(controller->setups, 1);
}

class AppConfig final : public Brask::Tezra::Player::IAppConfigSource {
public:
    // No value means that nothing is cached, which differs from a cached text that lacks the
    // setting; the table below tries both.
    std::optional<std::string> text;
    std::vector<bool> fetches;
    Runtime::Task<bool> FetchAppConfigDataAsync(bool force) override {
        fetches.push_back(force);
        // The fetch answers false every time, so the tests also show that the step goes on to
        // judge the cached configuration regardless of that answer.
        return Runtime::FromResult(false);
    }
    bool HasCachedAppConfiguration() override { return text.has_value(); }
    std::string CachedAppConfiguration() override { return text.value_or(""); }
};

class ForcePopup final : public Brask::Tezra::UI::IForceUpdatePopup {
public:
    int shown = 0;
    // The popup's task comes from this source and the fake never completes it, so a step that
    // shows the popup stays open.
    Runtime::TaskCompletionSource<void> never;
    Runtime::Task<void> ShowAsync() override {
        ++shown;
        return never.Task();
    }
};

TEST(ForceUpdateStep, OnlyASwitchedOffVersionShowsThePopupAndHoldsStartUp) {
    struct Case {
        std::optional<std::string> configuration;
        bool popup;
    };
    // Five configurations, of which only the last holds start-up: nothing cached, no TweakData,
    // TweakData without the flag, the flag false, and the flag true. A missing setting thus counts
    // as a version that may run.
    for (const Case& c : {Case{std::nullopt, false}, Case{R"({"Other":1})", false}, Case{R"({"TweakData":{}})", false},
                          Case{R"({"TweakData":{"IsCurrentVersionDisabled":false}})", false},
                          Case{R"({"TweakData":{"IsCurrentVersionDisabled":true}})", true}}) {
        auto config = std::make_shared<AppConfig>();
        config->text = c.configuration;
        auto popup = std::make_shared<ForcePopup>();
        Init::ForceUpdateInitializer step(std::make_shared<CV::ForceUpdateController>(config, popup));
        auto task = step.InitializeAsync();
        // Exactly one fetch is expected, and a forced one.
        EXPECT_EQ(config->fetches, std::vector<bool>{true});
        EXPECT_EQ(popup->shown, c.popup ? 1 : 0) << c.configuration.value_or("none");
        // The step completes just when no popup was shown; with the popup up, start-up stays held.
        EXPECT_EQ(task.IsCompleted(), !c.popup);
        // The popup never answers by design; cancel it here so the held step lets go of the
        // controller, which holds the popup.
        popup->never.TrySetCanceled();
    }
}

TEST(ForceUpdateStep, AConfigurationThatIsNotJsonFailsTheStep) {
    ::TestSupport::ExpectLoggedErrors expected;  // the test causes the errors it checks
    auto config = std::make_shared<AppConfig>();
    // Unlike a missing setting, unreadable text is an error: the step faults and does not pass the
    // version as allowed, and no popup appears.
    config->text = "TweakData: yes";
    auto popup = std::make_shared<ForcePopup>();
    Init::ForceUpdateInitializer step(std::make_shared<CV::ForceUpdateController>(config, popup));
    auto task = step.InitializeAsync();
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_TRUE(task.IsFaulted());
    EXPECT_EQ(popup->shown, 0);
}

// Serves as reward mapper and as payment controller: its one InitializeAsync overrides that of
// both interfaces. The test uses two objects, so the runs are still counted apart.
class Counted final : public Brask::Tezra::Rewards::IRewardMapperInitialization,
                      public Brask::Tezra::Store::IPaymentControllerInitialization {
public:
    int runs = 0;
    Runtime::Task<void> InitializeAsync() override {
        ++runs;
        return Runtime::CompletedTask();
    }
};

// The answer tells whether the player is logged in at the end, whether or not a login was needed.
TEST(ConnectionRecovery, LogsInOnlyWhenLoggedOutAndInitialisesOnlyAfterASuccessfulLogin) {
    struct Case {
        bool loggedInBefore, loginSucceeds;
        int identityStarts, initialisations;
        bool answer;
    };
    // Row one is already logged in, so it answers true with no login and no initialisation. Row
    // two tries once and stays logged out, so nothing is initialised. Row three logs in, and then
    // rewards and payments each run once.
    for (const Case c :
         {Case{true, false, 0, 0, true}, Case{false, false, 1, 0, false}, Case{false, true, 1, 1, true}}) {
        auto session = std::make_shared<Session>();
        session->loggedIn = c.loggedInBefore;
        auto identity = std::make_shared<Identity>();
        // The login step's one effect that could log in: here the identity's start-up.
        class LoggingIdentity final : public Brask::Tezra::StartScreen::INetworkIdentityStartup {
        public:
            LoggingIdentity(std::shared_ptr<Identity> inner, std::shared_ptr<Session> session, bool succeeds)
                : m_inner(std::move(inner)), m_session(std::move(session)), m_succeeds(succeeds) {}
            Runtime::Task<bool> InitializeAsync() override {
                // The flag is set before the inner task is returned, so the recovery finds the new
                // login state as soon as the step ends. The step's own result doesn't carry it:
                // the inner identity answers true in the failing row too.
                m_session->loggedIn = m_succeeds;
                return m_inner->InitializeAsync();
            }

        private:
            std::shared_ptr<Identity> m_inner;
            std::shared_ptr<Session> m_session;
            bool m_succeeds;
        };
        // The real login step is used with offline mode on and connectivity true, so it checks the
        // network once and goes on to the identity.
        auto login = std::make_shared<Init::VantorLoginInitializer>(
            std::make_shared<LoggingIdentity>(identity, session, c.loginSucceeds), session,
            std::make_shared<OfflineSwitch>());
        auto rewards = std::make_shared<Counted>();
        auto payments = std::make_shared<Counted>();
        LoginChainTestsVantor::VantorConnectionRecovery recovery(
            session, login, std::make_shared<LoginChainTestsVantor::OnlineStateInitializer>(rewards, payments));
        auto task = recovery.TryRecover();
        ASSERT_TRUE(task.IsCompleted());
        EXPECT_EQ(task.Result(), c.answer);
        EXPECT_EQ(identity->starts, c.identityStarts);
        // The one check comes from the login step, so 0 means that the step was not run at all.
        EXPECT_EQ(session->connectivityChecks, c.loggedInBefore ? 0 : 1);
        EXPECT_EQ(rewards->runs, c.initialisations);
        EXPECT_EQ(payments->runs, c.initialisations);
    }
}

// One object plays all four season pass roles, so a test sets the whole situation in one place and
// the calls land in one list in their real order.
class SeasonPass final : public Brask::Tezra::SeasonPass::IOfflineQuestSender,
                         public Brask::Tezra::SeasonPass::ISeasonPassRefreshConfiguration,
                         public Brask::Tezra::SeasonPass::ISeasonPassInitializer,
                         public Brask::Tezra::SeasonPass::ISeasonalBlueprintProvider {
public:
    bool enabled = true;
    bool due = true;
    bool refreshBlueprints = true;
    // Quests fail by default; a test that wants the steps after them has to switch this off.
    bool questsFail = true;
    // Null until Refresh sets it, and used without a check, so a refresh must go through that
    // helper. The list belongs to the test.
    std::vector<std::string>* calls = nullptr;
    bool IsEnabled() override { return enabled; }
    bool ShouldRefreshSeasonPass() override { return due; }
    bool ShouldRefreshBlueprints() override { return refreshBlueprints; }
    std::optional<Runtime::DateTime> CurrentEndTime() override { return std::nullopt; }
    Runtime::Task<void> GetUpdatesAsync() override {
        calls->push_back("blueprints");
        return Runtime::CompletedTask();
    }
    Runtime::Task<void> SendAsync(Runtime::CancellationTokenSource*) override {
        // The call is noted before the failure is decided, so a failed send still appears in the
        // list.
        calls->push_back("quests");
        if (!questsFail) return Runtime::CompletedTask();
        return Runtime::FromException<void>(std::make_exception_ptr(std::runtime_error("quest server down")));
    }
};

class Food final : public Brask::Tezra::Events::IJetpackRunFoodClaim {
public:
    std::vector<std::string>* calls = nullptr;
    Runtime::Task<void> ClaimFoodAsync() override {
        calls->push_back("food");
        return Runtime::CompletedTask();
    }
};

// Runs one refresh over `seasonPass` and a food claim, both writing to `calls`.
Runtime::Task<void> Refresh(const std::shared_ptr<SeasonPass>& seasonPass, std::vector<std::string>& calls) {
    // Both fakes write to the same list, which is what makes the order of blueprints, quests and
    // food visible. The list must outlive the returned task.
    seasonPass->calls = &calls;
    auto food = std::make_shared<Food>();
    food->calls = &calls;
    LoginChainTestsVantor::OnlineStateRefresher refresher(seasonPass, seasonPass, seasonPass, seasonPass, food);
    // The refresher is local and ends with this function; both tests then assert that the task has
    // already completed.
    return refresher.RefreshAsync(nullptr);
}

TEST(OnlineStateRefresh, SkipsTheSeasonPassWhenNotDueAndAFailedStepStopsTheLaterOnes) {
    ::TestSupport::ExpectLoggedErrors expected;  // the test causes the errors it checks
    for (const bool due : {true, false}) {
        std::vector<std::string> calls;
        auto seasonPass = std::make_shared<SeasonPass>();
        seasonPass->due = due;
        // The quests fail here. When due, the list is "blueprints", "quests"; when not due, just
        // "quests". "food" is missing both times because the failure stops the refresh before the
        // claim.
        auto task = Refresh(seasonPass, calls);
        ASSERT_TRUE(task.IsCompleted());
        EXPECT_TRUE(task.IsFaulted());
        const std::vector<std::string> expected =
            due ? std::vector<std::string>{"blueprints", "quests"} : std::vector<std::string>{"quests"};
        EXPECT_EQ(calls, expected);
    }
}

TEST(OnlineStateRefresh, UpdatesTheBlueprintsOnlyWhenThePassIsOnDueAndSetToRefreshThem) {
    struct Case {
        bool enabled, due, refreshBlueprints;
        std::vector<std::string> calls;
    };
    // Row one has all three flags on and updates the blueprints; each other row turns off a single
    // flag, and that is enough to skip them. Quests and food run in all four rows, so the flags
    // hold back only the blueprints.
    const std::vector<Case> cases = {
        {true, true, true, {"blueprints", "quests", "food"}},
        {false, true, true, {"quests", "food"}},
        {true, false, true, {"quests", "food"}},
        {true, true, false, {"quests", "food"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> calls;
        auto seasonPass = std::make_shared<SeasonPass>();
        seasonPass->enabled = c.enabled;
        seasonPass->due = c.due;
        seasonPass->refreshBlueprints = c.refreshBlueprints;
        seasonPass->questsFail = false;
        auto task = Refresh(seasonPass, calls);
        ASSERT_TRUE(task.IsCompleted());
        EXPECT_TRUE(task.IsCompletedSuccessfully());
        // The flags are printed as digits, so a failure marked 101 points to the row that is
        // enabled and refreshes blueprints but is not due.
        EXPECT_EQ(calls, c.calls) << c.enabled << c.due << c.refreshBlueprints;
    }
}

}  // namespace
}  // namespace BackendTests
