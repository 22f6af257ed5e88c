/*
 * Drives a BracketTournamentController through its injected services and checks what it asks of
 * the server, the wallet, the badge callbacks and the run entry point. The fixture wires the fakes
 * in SetUp and calls Initialize last, so a raised refresh event reaches the controller, which
 * looks up running events and fetches their progress. Tests steer an outcome by changing public
 * fields of the fakes before the call, then pump the main thread dispatcher before reading
 * results. The fakes record calls, withdrawals, badges and played runs, so assertions can also
 * show that a step was not reached.
 */
#include "bootstrap/testing/FakeDebugLogger.h"
#include "events/core/bracket/BracketTournamentController.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "analytics/core/AnalyticsLifecycle.h"
#include "bootstrap/commons/logging/IDebugLogger.h"
#include "bootstrap/testing/FakeServerTime.h"
#include "events/EventsInitializers.h"
#include "game/birds/RunConfig.h"
#include "game/level/LevelDefinitions.h"
#include "game/orchestration/runs/StartEventRunInfo.h"
#include "game/orchestration/validation/SimpleRunValidationManager.h"
#include "events/core/sources/tests/SourcesTestSupport.h"
#include "player/controller/PlayerController.h"
#include "player/document/Wallet.h"
#include "rewards/ports/events/EventServices.h"
#include "runtime/tasks/MainThreadDispatcher.h"
#include "runtime/text/Format.h"
#include "runtime/tests/TaskTestSupport.h"
#include "server/client/rest/PetServices.h"

namespace Brask::Tezra::Events {
namespace {

using GameServer::Common::Models::Events::BracketTournamentEventConfiguration;
using GameServer::Common::Models::Events::BracketTournament::BracketTournamentProgress;
using GameServer::Common::Models::Events::BracketTournament::BracketTournamentRewardTier;
using GameServer::Common::Models::Events::BracketTournament::BracketTournamentState;
using GameServer::Common::Models::Rewards::Reward;
using Runtime::DateTime;
using Runtime::TimeSpan;
namespace BracketCtlHttp = GameServer::Common::Http::Events::BracketTournament;

// A fixed instant keeps the boundary tests exact: SetUp gives it to the fake clock, so an end date
// equal to it means "ends right now" and subtracting one tick means "just over".
const DateTime kBracketCtlNow(2026, 3, 1, 12, 0, 0, Runtime::DateTimeKind::Utc);

Online::DetailedErrorResponse BracketCtlError(Online::ErrorCode code, std::string message) {
    Online::DetailedErrorResponse error;
    error.errorCode = code;
    error.message = std::move(message);
    return error;
}

// Stands in for the server. A single error field makes every endpoint fail in the same way, so a
// test sets it just before the call it wants refused and resets it afterwards.
class BracketCtlService final : public Online::IBracketTournamentEventService {
public:
    std::vector<std::string> calls;
    std::optional<Online::DetailedErrorResponse> error;
    // Holds a default progress from the start, so a test that only cares whether a fetch happened
    // gets a successful answer without any setup.
    std::optional<BracketTournamentProgress> progress = BracketTournamentProgress{};
    BracketTournamentRewardTier tier = BracketTournamentRewardTier::Round1;
    std::optional<GameServer::Common::Models::Events::BracketTournament::BracketTournamentCompleteContext> completed;
    BracketCtlHttp::BracketTournamentStartResponse start;

    // The call name is recorded before the error check, so refused requests count in Calls too. A
    // response carries either the error or the value, not both, and the task returned is already
    // completed.
    template <class T>
    Runtime::Task<Online::HttpResponse<T>> Answer(const char* call, T value) {
        calls.push_back(call);
        Online::HttpResponse<T> response;
        if (error) {
            response.Error = error;
        } else {
            response.Response = std::move(value);
        }
        return Runtime::FromResult(std::move(response));
    }
    Runtime::Task<Online::HttpResponse<std::string>> RegisterAsync(Runtime::Guid) override {
        return Answer<std::string>("register", "");
    }
    Runtime::Task<Online::HttpResponse<BracketCtlHttp::BracketTournamentProgressResponse>> GetProgressAsync(
        Runtime::Guid) override {
        BracketCtlHttp::BracketTournamentProgressResponse response;
        response.Progress = progress;
        return Answer("progress", response);
    }
    Runtime::Task<Online::HttpResponse<BracketCtlHttp::BracketTournamentStartResponse>> StartRunAsync(
        Runtime::Guid) override {
        return Answer("startrun", start);
    }
    Runtime::Task<Online::HttpResponse<std::string>> PurchaseTicketAsync(Runtime::Guid) override {
        return Answer<std::string>("purchaseticket", "");
    }
    Runtime::Task<Online::HttpResponse<std::string>> CompleteRunAsync(
        Runtime::Guid,
        GameServer::Common::Models::Events::BracketTournament::BracketTournamentCompleteContext context) override {
        // The context is stored before Answer looks at the error, so it would be kept for a
        // refused submission as well. It is not reset between calls; a test that expects no
        // submission has to look at the call list instead.
        completed = context;
        return Answer<std::string>("completerun", "");
    }
    Runtime::Task<Online::HttpResponse<BracketCtlHttp::BracketTournamentClaimRewardsResponse>> ClaimRewardsAsync(
        Runtime::Guid) override {
        BracketCtlHttp::BracketTournamentClaimRewardsResponse response;
        response.RewardTier = tier;
        return Answer("claimrewards", response);
    }
};

class BracketCtlEvents final : public IEventController {
public:
    Runtime::Event<> refreshed;
    std::vector<LiveEventPtr> running;

    Runtime::EventSource<>& OnRefreshEventsCompleted() override { return refreshed; }
    std::shared_ptr<ITofCostumeEventData> GetTofCostumeEventData(const LiveEvent&) override { return nullptr; }
    std::shared_ptr<IEventController> CreateEventController(
        const Player::TEZRAUser&, std::shared_ptr<Player::IGameDataProvider>,
        std::shared_ptr<Brask::Frameworks::Assets::IAssetLoader>) override {
        return nullptr;
    }

protected:
    // Applies only the predicate it is given and ignores the flag, so an event whose end date has
    // passed can still be returned. Leaving out ended tournaments is therefore up to the caller
    // and its predicate.
    std::vector<LiveEventPtr> GetRunningEventsWhere(const std::function<bool(const LiveEvent&)>& isOfType,
                                                    bool) override {
        std::vector<LiveEventPtr> matching;
        for (const auto& event : running)
            if (isOfType(*event)) matching.push_back(event);
        return matching;
    }
};

// Gives the controller a real Wallet to read the balance from, but a withdrawal does not lower its
// Gems. Tests set the balance again for each case rather than relying on what an earlier purchase
// left.
class BracketCtlTransactions final : public Player::IPlayerTransactions {
public:
    std::shared_ptr<Player::Wallet> wallet = std::make_shared<Player::Wallet>();
    Player::PurchaseStatus withdrawal = Player::PurchaseStatus::Success;
    std::vector<int32_t> withdrawn;

    std::shared_ptr<Player::Wallet> GetWallet() override { return wallet; }
    Player::PurchaseStatus RequestGemWithdrawal(int32_t amount, Player::InventoryChangeType type,
                                                const std::string&) override {
        // Checked inside the fake, so a withdrawal booked under another change type fails
        // whichever test triggered it.
        EXPECT_EQ(type, Player::InventoryChangeType::BracketTournamentRetry);
        // Failed withdrawals leave no entry, which lets an empty list mean that the player has not
        // paid.
        if (withdrawal == Player::PurchaseStatus::Success) withdrawn.push_back(amount);
        return withdrawal;
    }
};

using Brask::Tezra::Commons::Logging::Testing::FakeDebugLogger;

// The event starts at 11:00, one hour before the fixed now, and its six periods last 60 minutes
// each, 360 in total. Callers that pass now plus five hours get 17:00, which agrees with that
// timeline; the end date is taken as given and is not derived from the periods.
BracketTournamentEvent BracketCtlEvent(DateTime endDate) {
    auto config = std::make_shared<BracketTournamentEventConfiguration>();
    config->SignUpPeriodMinutes = config->Round1PeriodMinutes = config->Round2PeriodMinutes = 60;
    config->Round3PeriodMinutes = config->Round4PeriodMinutes = config->GracePeriodMinutes = 60;
    // The purchase test sits on both sides of this price: a balance of 25 is just enough and 24 is
    // not.
    config->RetryRunCost = 25;
    // These seeds come back as LevelSeeds in the started run's event state, which tells them apart
    // from the seeds in the server's run settings.
    config->RunSeeds = std::vector<int32_t>{11, 12};
    // Each stage gets a list with exactly one reward, because the reward lookups treat a list of
    // another length as an error.
    auto reward = [](int32_t quantity) {
        Reward r;
        r.Type = GameServer::Common::Models::Rewards::RewardType::Feathers;
        r.Quantity = quantity;
        return std::vector<Reward>{r};
    };
    // The amounts all differ, and so do their running sums 10, 30, 60, 100 and 150, so a total
    // shows which stages were added.
    config->RewardRound1 = reward(10);
    config->RewardRound2 = reward(20);
    config->RewardRound3 = reward(30);
    config->Reward2ndPlace = reward(40);
    config->Reward1stPlace = reward(50);
    BracketTournamentEvent event;
    // A new id for each event matters because the controller's cache is looked up by event id; two
    // events sharing one would share an entry.
    event.SetId(Runtime::Guid::NewGuid());
    event.Type = GameServer::Common::Models::Events::EventType::BracketTournament;
    event.StartDate = kBracketCtlNow - TimeSpan::FromHours(1);
    event.EndDate = endDate;
    event.GracePeriod = TimeSpan::FromHours(1);
    event.SetConfiguration(config);
    return event;
}

// Generates every run with empty chapters and levels and keeps the definition each level came from.
struct BracketCtlRunFakes final : Saga::IThemeResources,
                                  IChapterGenerator,
                                  ILevelGenerator,
                                  Run::IRunConfigFromPlayerProgressFactory {
    std::vector<std::shared_ptr<const EventDefinition>> definitions;
    // Resolves whatever theme id it is asked for, so run generation cannot fail on a missing theme
    // and the tests may name any theme in the settings.
    std::shared_ptr<const Saga::ThemeDefinition> TryGetTheme(const std::string& id) override {
        auto theme = std::make_shared<Saga::ThemeDefinition>();
        theme->ThemeId = id;
        return theme;
    }
    std::shared_ptr<Saga::ChapterDefinition> Generate(const RunEventSetupData&, const Saga::ThemeDefinition&,
                                                      SeededRandom&) override {
        return std::make_shared<Saga::ChapterDefinition>();
    }
    std::shared_ptr<Saga::LevelDefinition> Generate(const RunEventSetupData& setup, const Saga::ThemeDefinition&,
                                                    SeededRandom&, std::vector<SeededRandom>&) override {
        // Adds one entry for each generated level, so the size of the list also tells how many
        // levels a start produced.
        definitions.push_back(setup.eventDefinition);
        return std::make_shared<Saga::LevelDefinition>();
    }
    std::shared_ptr<const Run::RunConfig> Create(const Run::StartRunInfo&) override {
        return std::make_shared<Run::RunConfig>();
    }
};

class BracketCtlMonitor final : public Analytics::IPerformanceMonitor {
public:
    std::vector<std::string> measures;
    // Keeps the names in order of starting. An empty list after a failed start shows that the
    // failure came before the measurement began.
    void StartMeasure(const std::string& name) override { measures.push_back(name); }
    void StartIODiagnostics() override {}
};

// Pumps the dispatcher first, because continuations may be queued for the main thread and the task
// would otherwise still be pending. A faulted task rethrows from Result, so tests that expect a
// fault pump the dispatcher themselves and inspect the task instead of using this helper.
template <class T>
T BracketCtlRun(Runtime::Task<T> task) {
    Runtime::MainThreadDispatcher::RunPending();
    EXPECT_TRUE(task.IsCompleted());
    return task.Result();
}

struct BracketCtlFixture : ::testing::Test {
    std::shared_ptr<BracketCtlService> service = std::make_shared<BracketCtlService>();
    // Read on each service lookup, not captured at setup, so a test can make the service appear or
    // disappear while the controller is already running.
    bool serviceRegistered = true;
    std::shared_ptr<BracketCtlEvents> events = std::make_shared<BracketCtlEvents>();
    std::shared_ptr<Commons::ServerTime::Testing::FakeServerTime> clock =
        std::make_shared<Commons::ServerTime::Testing::FakeServerTime>();
    std::shared_ptr<BracketCtlTransactions> transactions = std::make_shared<BracketCtlTransactions>();
    std::shared_ptr<FakeDebugLogger> logger = std::make_shared<FakeDebugLogger>();
    std::vector<std::pair<Runtime::Guid, DateTime>> badges;
    // Counted apart from the scheduled badges because clearing happens even when there is nothing
    // to schedule afterwards.
    int cleared = 0;
    std::shared_ptr<BracketCtlRunFakes> runFakes = std::make_shared<BracketCtlRunFakes>();
    std::shared_ptr<BracketCtlMonitor> monitor = std::make_shared<BracketCtlMonitor>();
    std::vector<std::shared_ptr<GameStates::StartEventRunInfo>> played;
    // When false, handing over a run throws. This lets a test fail the very last step of a start,
    // after the server has already answered.
    bool entryPointRegistered = true;
    std::shared_ptr<BracketTournamentController> controller;

    void SetUp() override {
        // The clock has to be set before Initialize, so that the controller does not see another
        // time from the moment it starts to follow refreshes.
        clock->now = kBracketCtlNow;
        BracketTournamentControllerServices services;
        services.EventController = events;
        services.ServerTime = clock;
        // The lambdas in this method capture the fixture by pointer. They remain valid because the
        // fixture outlives the controller use in each test, and they see later changes to its
        // fields.
        services.Service = [this]() -> std::shared_ptr<Online::IBracketTournamentEventService> {
            return serviceRegistered ? service : nullptr;
        };
        services.Transactions = transactions;
        services.ClearBadges = [this](const Runtime::Guid&) { ++cleared; };
        services.ScheduleBadge = [this](const Runtime::Guid& id, DateTime date) { badges.emplace_back(id, date); };
        services.Notifications.Logger = logger;
        // The same id is expected in the run validator's context when a run is started.
        services.Notifications.PlayerId = [] { return std::string("me"); };
        services.RunPreparation = [this] {
            GameStates::EventRunPreparationServices preparation;
            preparation.levelResources = runFakes;
            preparation.levelGenerator = [this] { return runFakes; };
            preparation.chapterGenerator = [this] { return runFakes; };
            preparation.eventCardProviderFactory = [](const std::shared_ptr<GameStates::StartEventRunInfo>&) {
                return std::shared_ptr<Run::IRunDeckProvider>();
            };
            preparation.serverTime = clock;
            preparation.runConfigFactory = runFakes;
            return preparation;
        };
        services.PlayEventRun = [this](std::shared_ptr<GameStates::StartEventRunInfo> run) {
            if (!entryPointRegistered) throw Runtime::InvalidOperationException("There is no run entry point.");
            played.push_back(std::move(run));
        };
        services.PerformanceMonitor = [this] { return monitor; };
        controller = std::make_shared<BracketTournamentController>(std::move(services));
        // Without this call the controller would not follow the refresh event, and the prefetch
        // tests would see no requests.
        controller->Initialize();
    }
    // Ends the controller's work before the next test. Some tests dispose it themselves earlier,
    // so Dispose has to tolerate a second call.
    void TearDown() override { controller->Dispose(); }

    // Publishes the event in the fake event list and returns a value with the same id for later
    // lookups. Call it before raising the refresh, since the controller finds tournaments through
    // that list.
    BracketTournamentEvent Running(DateTime endDate) {
        BracketTournamentEvent event = BracketCtlEvent(endDate);
        events->running.push_back(std::make_shared<LiveEvent>(event));
        return event;
    }
    // Matches the literal names the service fake records. A misspelt name would simply count as 0,
    // which matters for assertions that expect no call.
    int Calls(const std::string& call) const {
        return static_cast<int>(std::count(service->calls.begin(), service->calls.end(), call));
    }
};

TEST_F(BracketCtlFixture, ARefreshPrefetchesEachRunningTournamentOnceAndSkipsEndedOnes) {
    const auto running = Running(kBracketCtlNow + TimeSpan::FromHours(5));
    // The end date equals the clock's now, so this pins the boundary: a tournament counts as ended
    // at its end date, not one tick after it.
    const auto ended = Running(kBracketCtlNow);
    events->refreshed.Raise();
    // The second refresh must not produce another request, since the first one already brought
    // progress for this event. A failed fetch behaves differently, as the next test shows.
    events->refreshed.Raise();
    Runtime::MainThreadDispatcher::RunPending();
    EXPECT_EQ(Calls("progress"), 1);
    EXPECT_TRUE(controller->HasCacheEntry(running.Id()));
    EXPECT_FALSE(controller->HasCacheEntry(ended.Id()));
    ASSERT_EQ(controller->BracketNotificationCachedData().size(), 1u);
    EXPECT_EQ(logger->Lines().back(),
              "info Updated progress for cached data notification with event id " + running.Id().ToString());

    // A tournament no refresh has seen: the progress is returned, not cached, not logged.
    const std::size_t logged = logger->Lines().size();
    // Built without Running, so it is in no event list and has no cache entry when it is fetched
    // directly.
    const auto unseen = BracketCtlEvent(kBracketCtlNow + TimeSpan::FromHours(5));
    EXPECT_TRUE(BracketCtlRun(controller->FetchTournamentProgressAsync(unseen)).first.has_value());
    EXPECT_FALSE(controller->HasCacheEntry(unseen.Id()));
    EXPECT_EQ(logger->Lines().size(), logged);
}

// A failed fetch does not settle the cache entry, so each of the two refreshes sends a request,
// where a successful one would have sent one in total. The log nevertheless holds "down" only
// once.
TEST_F(BracketCtlFixture, TwoFailedPrefetchesLeaveThePlaceholderAndLogTheError) {
    service->error = BracketCtlError(Online::ErrorCode::InternalServerError, "down");
    const auto running = Running(kBracketCtlNow + TimeSpan::FromHours(5));
    events->refreshed.Raise();
    events->refreshed.Raise();
    Runtime::MainThreadDispatcher::RunPending();
    EXPECT_EQ(Calls("progress"), 2);
    EXPECT_EQ(logger->ErrorsAndExceptions(), std::vector<std::string>{"down"});
    // The entry exists although no progress arrived. It must not show up in the notification data,
    // which would otherwise hold a tournament without a known state.
    EXPECT_TRUE(controller->HasCacheEntry(running.Id()));
    EXPECT_TRUE(controller->BracketNotificationCachedData().empty());
    int produced = 0;
    // The sequence is walked to the end, because only iterating it shows whether a placeholder
    // entry yields a notification.
    for (const auto& notification : controller->GetLocalNotificationsToSchedule()) {
        (void)notification;
        ++produced;
    }
    EXPECT_EQ(produced, 0);
}

TEST_F(BracketCtlFixture, WithoutAServiceThePrefetchPollsEveryTenSecondsUntilDisposed) {
    // Replaces real waiting with a scheduler that the test advances by hand, so the ten-second
    // polls run without delay and each requested wait can be compared.
    Runtime::Testing::ScopedDelayScheduler delays;
    serviceRegistered = false;
    Running(kBracketCtlNow + TimeSpan::FromHours(5));
    events->refreshed.Raise();
    delays->Advance(TimeSpan::FromSeconds(10).Ticks());
    Runtime::MainThreadDispatcher::RunPending();
    // Two waits are expected: one requested when the first lookup found no service, and one more
    // after the advance, when the second lookup found none either.
    EXPECT_EQ(delays->Requested(),
              (std::vector<int64_t>{TimeSpan::FromSeconds(10).Ticks(), TimeSpan::FromSeconds(10).Ticks()}));
    controller->Dispose();
    // The service becomes available only after disposal. A poll that survived Dispose would now
    // reach it and record a "progress" call, so the count of 0 below is meaningful.
    serviceRegistered = true;
    delays->Advance(TimeSpan::FromSeconds(10).Ticks());
    Runtime::MainThreadDispatcher::RunPending();
    EXPECT_EQ(Calls("progress"), 0);
    EXPECT_EQ(delays->PendingCount(), 0u);
}

// The order under test is balance check, server sale, then gem withdrawal. Paying last means a
// refused sale costs the player nothing, and each case stops the sequence at a different step.
TEST_F(BracketCtlFixture, APurchasePaysOnlyAfterTheServerSoldTheTicket) {
    const auto event = BracketCtlEvent(kBracketCtlNow + TimeSpan::FromHours(5));
    struct Case {
        int32_t gems;
        std::optional<Online::ErrorCode> serverError;
        Player::PurchaseStatus withdrawal;
        BracketTournamentPurchaseStatus status;
        bool errorReturned;
        int serverCalls;
    };
    // With 24 gems the price of 25 is not covered and the server is not asked. Forbidden has its
    // own status and hands back no error, while Conflict becomes an unexpected failure that
    // carries the server's error. In the last case the ticket was sold but the withdrawal failed,
    // so there is a failure status without a server error.
    const Case cases[] = {
        {25, std::nullopt, Player::PurchaseStatus::Success, BracketTournamentPurchaseStatus::Success, false, 1},
        {24, std::nullopt, Player::PurchaseStatus::Success, BracketTournamentPurchaseStatus::CannotAfford, false, 0},
        {25, Online::ErrorCode::Forbidden, Player::PurchaseStatus::Success,
         BracketTournamentPurchaseStatus::ServerForbidden, false, 1},
        {25, Online::ErrorCode::Conflict, Player::PurchaseStatus::Success,
         BracketTournamentPurchaseStatus::UnexpectedPurchaseFailure, true, 1},
        {25, std::nullopt, Player::PurchaseStatus::Failed, BracketTournamentPurchaseStatus::UnexpectedPurchaseFailure,
         false, 1},
    };
    for (const Case& c : cases) {
        // The fakes and the logger accumulate over the whole test, so they are emptied for each
        // case; otherwise the counts below would include earlier purchases.
        service->calls.clear();
        transactions->withdrawn.clear();
        logger->Clear();
        transactions->wallet->Gems = c.gems;
        transactions->withdrawal = c.withdrawal;
        service->error = c.serverError ? std::optional(BracketCtlError(*c.serverError, "no")) : std::nullopt;
        const auto [status, error] = BracketCtlRun(controller->PurchaseRetryTicketAsync(event));
        SCOPED_TRACE(static_cast<int>(c.status));
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(error.has_value(), c.errorReturned);
        EXPECT_EQ(Calls("purchaseticket"), c.serverCalls);
        const bool paid = c.status == BracketTournamentPurchaseStatus::Success;
        EXPECT_EQ(transactions->withdrawn, paid ? std::vector<int32_t>{25} : std::vector<int32_t>{});
        // Only the failed withdrawal is logged as an error. Refusals by the server or for lack of
        // gems are reported through the returned status alone.
        EXPECT_EQ(logger->ErrorsAndExceptions().size(), c.withdrawal == Player::PurchaseStatus::Failed ? 1u : 0u);
    }
}

TEST_F(BracketCtlFixture, AClaimShowsTheTotalOfTheWonTier) {
    const auto event = BracketCtlEvent(kBracketCtlNow + TimeSpan::FromHours(5));
    service->tier = BracketTournamentRewardTier::Round1;
    // Round1 is the lowest tier and pays just the participation amount of 10.
    EXPECT_EQ(BracketCtlRun(controller->ClaimRewardsAsync(event)).first->Quantity, 10);
    service->tier = BracketTournamentRewardTier::FirstPlace;
    const auto [reward, error] = BracketCtlRun(controller->ClaimRewardsAsync(event));
    // First place pays every stage up to it: 10 + 20 + 30 + 40 + 50 = 150.
    EXPECT_EQ(reward->Quantity, 150);
    EXPECT_EQ(reward->Type, GameServer::Common::Models::Rewards::RewardType::Feathers);
    // A value outside the tiers the client knows, as a newer server might send. The claim has to
    // fault rather than show some default reward.
    service->tier = static_cast<BracketTournamentRewardTier>(7);
    auto unknown = controller->ClaimRewardsAsync(event);
    Runtime::MainThreadDispatcher::RunPending();
    ASSERT_TRUE(unknown.IsFaulted());
    try {
        unknown.Result();
        ADD_FAILURE() << "an unknown tier must fail the claim";
    } catch (const Runtime::AggregateException& error) {
        ASSERT_EQ(error.InnerExceptions().size(), 1u);
        EXPECT_EQ(Runtime::MessageOf(error.InnerExceptions()[0]),
                  "Undefined rewardTier 7 for the client, please specify the reward for it");
    }
    // An error from the server is an ordinary outcome: the task completes with an empty reward and
    // the error, in contrast to the fault for the unknown tier.
    service->error = BracketCtlError(Online::ErrorCode::NotFound, "gone");
    const auto failed = BracketCtlRun(controller->ClaimRewardsAsync(event));
    EXPECT_FALSE(failed.first.has_value());
    EXPECT_EQ(failed.second->message, "gone");
}

// The round end is inclusive. With the clock at the fixed now, a round ending exactly then still
// accepts the score, while one that ended a single tick (100 nanoseconds) earlier does not.
TEST_F(BracketCtlFixture, AScoreIsSentUpToTheRoundEndAndNotOneTickLater) {
    const Runtime::Guid ticket = Runtime::Guid::NewGuid();
    const auto atEnd =
        BracketCtlRun(controller->SubmitScoreAsync(Runtime::Guid::NewGuid(), ticket, kBracketCtlNow, nullptr, 4200));
    EXPECT_TRUE(atEnd.Success);
    ASSERT_TRUE(service->completed.has_value());
    EXPECT_EQ(service->completed->Ticket, ticket);
    EXPECT_EQ(service->completed->Score, 4200);

    service->calls.clear();
    const auto late = BracketCtlRun(
        controller->SubmitScoreAsync(Runtime::Guid::NewGuid(), ticket, kBracketCtlNow - TimeSpan(1), nullptr, 4200));
    EXPECT_FALSE(late.Success);
    // A late score fails without an error response, because the server was not contacted. Callers
    // can use this to tell it from a refusal by the server.
    EXPECT_FALSE(late.ErrorResponse.has_value());
    EXPECT_TRUE(service->calls.empty());
}

// Sign-up has two steps, first the flock power upload and then the registration. The test fails
// each in turn and uses the number of "register" calls to see how far it got.
TEST_F(BracketCtlFixture, SignUpStopsWhenTheFlockPowerUploadFails) {
    std::optional<Online::DetailedErrorResponse> uploadError;
    BracketTournamentControllerServices services;
    services.Service = [this]() -> std::shared_ptr<Online::IBracketTournamentEventService> { return service; };
    // Captures the variable by reference, so changing uploadError between calls changes the next
    // upload's result without building another controller.
    services.UploadFlockPower = [&uploadError] { return Runtime::FromResult(uploadError); };
    auto signUp = std::make_shared<BracketTournamentController>(std::move(services));
    const auto event = BracketCtlEvent(kBracketCtlNow + TimeSpan::FromHours(5));
    EXPECT_TRUE(BracketCtlRun(signUp->SignUpPlayerAsync(event)).first);
    EXPECT_EQ(Calls("register"), 1);

    uploadError = BracketCtlError(Online::ErrorCode::BadArgument, "flock power refused");
    const auto [registered, error] = BracketCtlRun(signUp->SignUpPlayerAsync(event));
    EXPECT_FALSE(registered);
    EXPECT_EQ(error->message, "flock power refused");
    // Still one, from the first sign-up: a refused upload must end the attempt before the server
    // registers the player.
    EXPECT_EQ(Calls("register"), 1);

    // With the upload working again the registration is reached, and its error is the one
    // returned.
    uploadError.reset();
    service->error = BracketCtlError(Online::ErrorCode::Conflict, "closed");
    EXPECT_EQ(BracketCtlRun(signUp->SignUpPlayerAsync(event)).second->message, "closed");
    signUp->Dispose();
}

TEST_F(BracketCtlFixture, BadgesAreClearedAndScheduledFromTheCachedProgress) {
    BracketTournamentProgress progress;
    progress.State = BracketTournamentState::SignUp;
    progress.HasSignedUp = true;
    service->progress = progress;
    const auto running = Running(kBracketCtlNow + TimeSpan::FromHours(5));
    // No refresh has cached any progress yet. Old badges are cleared all the same, but there is
    // nothing to compute new dates from.
    controller->UpdateNotificationBadgesForEvent(running);
    EXPECT_EQ(cleared, 1);
    EXPECT_TRUE(badges.empty());
    events->refreshed.Raise();
    Runtime::MainThreadDispatcher::RunPending();
    controller->UpdateNotificationBadgesForEvent(running);
    EXPECT_EQ(cleared, 2);
    // Signed up, no match yet: only the grace period's start.
    ASSERT_EQ(badges.size(), 1u);
    // With the end at 17:00 and a grace period of one hour, the badge falls at 16:00.
    EXPECT_EQ(badges[0].second, running.EndDate - running.GracePeriod);
}

// Follows one start from the server's answer to the entry point. The ticket and run settings come
// from the server, the seeds for LevelSeeds from the event's configuration, and the round,
// opponent and score from the caller; each has to arrive unchanged in the run.
TEST_F(BracketCtlFixture, AStartedRunIsGeneratedFromTheServersSettingsAndHandedToTheEntryPoint) {
    const auto event = BracketCtlEvent(kBracketCtlNow + TimeSpan::FromHours(5));
    const Runtime::Guid ticket = Runtime::Guid::NewGuid();
    const Runtime::Guid tournament = Runtime::Guid::NewGuid();
    const DateTime roundEnd = kBracketCtlNow + TimeSpan::FromMinutes(40);
    service->start.Ticket = ticket;
    GameServer::Common::Models::Shared::RunSettings settings;
    settings.Themes = {"Desert"};
    settings.BaseSeed = 12;
    settings.TerrainSeeds = {345, 6};
    settings.ContentSeeds = {7};
    settings.RestartAllowed = true;
    service->start.RunSettings = settings;
    auto opponent = std::make_shared<GameServer::Common::Models::Players::PlayerProfile>();

    const auto [started, error] =
        BracketCtlRun(controller->StartBracketTournamentRunAsync(event, tournament, 3, roundEnd, opponent, 4500));
    EXPECT_TRUE(started);
    EXPECT_FALSE(error.has_value());
    EXPECT_EQ(Calls("startrun"), 1);
    ASSERT_EQ(played.size(), 1u);
    // The reference stays valid because the played list keeps the run alive for the rest of the
    // test.
    const GameStates::StartEventRunInfo& run = *played[0];
    EXPECT_EQ(run.EventType, GameStates::EventRunType::BracketTournament);
    EXPECT_EQ(monitor->measures, std::vector<std::string>{"StartScoreEvent"});

    // The definition carries the run settings under the event's hyphenated id.
    ASSERT_EQ(runFakes->definitions.size(), 1u);
    EXPECT_EQ(runFakes->definitions[0]->EventId, event.Id().ToString());
    EXPECT_EQ(runFakes->definitions[0]->TerrainSeeds, (std::vector<int32_t>{345, 6}));
    EXPECT_TRUE(runFakes->definitions[0]->RestartAllowed);

    ASSERT_NE(run.RunValidator, nullptr);
    const auto context = run.RunValidator->GetContext();
    // The server's ticket has to reach the validator here and the event state further down, since
    // both places describe the same run.
    EXPECT_EQ(context->Ticket, ticket);
    EXPECT_EQ(context->EventId, event.Id());
    EXPECT_EQ(context->PlayerId, "me");

    using GameStates::TryGetMetadata;
    // The type argument belongs to the lookup as much as the key does. The null check comes first,
    // so a missing entry fails the test instead of being dereferenced.
    ASSERT_NE(TryGetMetadata<DateTime>(run.Metadata, "EndDate"), nullptr);
    EXPECT_EQ(*TryGetMetadata<DateTime>(run.Metadata, "EndDate"), roundEnd);
    ASSERT_NE(TryGetMetadata<int32_t>(run.Metadata, "Type"), nullptr);
    EXPECT_EQ(*TryGetMetadata<int32_t>(run.Metadata, "Type"), 5);
    ASSERT_NE(TryGetMetadata<int32_t>(run.Metadata, "HighScore"), nullptr);
    EXPECT_EQ(*TryGetMetadata<int32_t>(run.Metadata, "HighScore"), 4500);
    ASSERT_NE(TryGetMetadata<Runtime::Guid>(run.Metadata, "TournamentId"), nullptr);
    EXPECT_EQ(*TryGetMetadata<Runtime::Guid>(run.Metadata, "TournamentId"), tournament);
    const auto* state =
        TryGetMetadata<std::shared_ptr<const BracketTournamentRunEventState>>(run.Metadata, "BracketEventState");
    ASSERT_TRUE(state && *state);
    const BracketTournamentRunEventState& round = **state;
    EXPECT_EQ(round.EventId, event.Id().ToString());
    EXPECT_EQ(round.LevelSeeds, (std::vector<int32_t>{11, 12}));
    // Compares shared pointers, so the very same profile object must be passed on, not an equal
    // copy.
    EXPECT_EQ(round.OpponentProfile, opponent);
    EXPECT_EQ(round.OpponentScore, 4500);
    EXPECT_EQ(round.RunTicket, ticket);
    EXPECT_EQ(round.RoundNumber, 3);
    EXPECT_EQ(round.RoundEndTime, roundEnd);
    EXPECT_EQ(round.RunSettings.BaseSeed, 12);
}

TEST_F(BracketCtlFixture, ARunThatCannotStartIsNotPlayed) {
    const auto event = BracketCtlEvent(kBracketCtlNow + TimeSpan::FromHours(5));
    GameServer::Common::Models::Shared::RunSettings settings;
    settings.Themes = {"Desert"};
    settings.TerrainSeeds = {1};
    struct Case {
        const char* name;
        std::optional<Online::ErrorCode> serverError;
        bool withSettings;
        bool entryPoint;
        // Else the task faults with this message.
        bool returnsError;
        const char* fault;
        bool measured;
    };
    // Each case breaks the start one step later. A server refusal comes back as an error, whereas
    // missing run settings and a missing entry point fault the task. Only the last one gets far
    // enough for the measurement to begin.
    const Case cases[] = {
        {"server refused", Online::ErrorCode::Conflict, true, true, true, "", false},
        {"no run settings", std::nullopt, false, true, false,
         "The bracket tournament {0} started a run without run settings", false},
        {"no entry point", std::nullopt, true, false, false, "There is no run entry point.", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        service->error = c.serverError ? std::optional(BracketCtlError(*c.serverError, "closed")) : std::nullopt;
        service->start.RunSettings = c.withSettings ? std::optional(settings) : std::nullopt;
        entryPointRegistered = c.entryPoint;
        monitor->measures.clear();
        auto start =
            controller->StartBracketTournamentRunAsync(event, Runtime::Guid::NewGuid(), 1, kBracketCtlNow, nullptr, 0);
        Runtime::MainThreadDispatcher::RunPending();
        ASSERT_TRUE(start.IsCompleted());
        if (c.returnsError) {
            EXPECT_FALSE(start.Result().first);
            EXPECT_EQ(start.Result().second->message, "closed");
        } else {
            ASSERT_TRUE(start.IsFaulted());
            std::string message;
            try {
                start.Result();
            } catch (const Runtime::AggregateException& fault) {
                message = Runtime::MessageOf(fault.InnerExceptions().at(0));
            }
            // The expected text may contain {0}, which is replaced by the event's id; a text
            // without it stays as written.
            const std::string expected = Runtime::Format(c.fault, event.Id().ToString());
            EXPECT_EQ(message, expected);
        }
        EXPECT_TRUE(played.empty());
        EXPECT_EQ(monitor->measures.size(), c.measured ? 1u : 0u);
    }
    // The call list is not cleared between cases, so 3 means one request for each of them: all
    // three failures happen after the server was asked.
    EXPECT_EQ(Calls("startrun"), 3);

    // A client that cannot generate the run does not ask the server for one.
    BracketTournamentControllerServices unprepared;
    // No RunPreparation is set. The service would answer successfully, since the last case left no
    // error and valid settings behind, so the fault can only stem from the client's own missing
    // preparation.
    unprepared.Service = [this]() -> std::shared_ptr<Online::IBracketTournamentEventService> { return service; };
    unprepared.PlayEventRun = [](std::shared_ptr<GameStates::StartEventRunInfo>) {};
    auto noPreparation = std::make_shared<BracketTournamentController>(std::move(unprepared));
    auto refused =
        noPreparation->StartBracketTournamentRunAsync(event, Runtime::Guid::NewGuid(), 1, kBracketCtlNow, nullptr, 0);
    Runtime::MainThreadDispatcher::RunPending();
    ASSERT_TRUE(refused.IsFaulted());
    EXPECT_THROW(refused.Result(), Runtime::AggregateException);
    EXPECT_EQ(Calls("startrun"), 3);
}

TEST_F(BracketCtlFixture, TheEventsInitializerStartsTheControllerFollowingRefreshes) {
    // The fixture's controller follows the same event source and uses the same service. Left
    // active, it would add its own "progress" requests to the count.
    controller->Dispose();
    BracketTournamentControllerServices services;
    services.EventController = events;
    services.ServerTime = clock;
    services.Service = [this]() -> std::shared_ptr<Online::IBracketTournamentEventService> { return service; };
    auto started = std::make_shared<BracketTournamentController>(std::move(services));
    Running(kBracketCtlNow + TimeSpan::FromHours(5));
    events->refreshed.Raise();
    EXPECT_EQ(Calls("progress"), 0);

    // The controller was constructed but not initialized; doing that is the initializer's part
    // here, and the refresh raised after it leads to a request.
    Initializers::EventsInitializer initializer(nullptr, started);
    EXPECT_TRUE(initializer.InitializeAsync().IsCompleted());
    events->refreshed.Raise();
    Runtime::MainThreadDispatcher::RunPending();
    EXPECT_EQ(Calls("progress"), 1);
    // The fixture's TearDown only knows its own controller, so this one has to be disposed here.
    started->Dispose();
}

}  // namespace
}  // namespace Brask::Tezra::Events
