/*
 * Checks how reported player actions become quest progress. The online processor finds the
 * evaluator for an action id, picks the matching quests of the running season and sends their
 * increments in one request; the answer goes into the cache, client quests are announced through
 * QuestUpdated and the others go to the server-side processor. The offline wrapper sits on top of
 * it and either queues an action or flushes the queue before reporting online. One rig holds the
 * online parts around a shared clock, season provider and server, and a second adds the wrapper's
 * store and sender. Held task sources let tests look at the state while a call is still waiting.
 */
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "bootstrap/testing/FakeConfigurationDataProvider.h"
#include "bootstrap/testing/FakeServerTime.h"
#include "rewards/screens/gacha/OpenChestQuestEvaluator.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "season_pass/api_gateway/PlayerSeasonPassClientProxy.h"
#include "season_pass/core/PlayerSeasonPassCache.h"
#include "season_pass/core/ServerSideQuests.h"
#include "season_pass/quests/QuestActionProcessor.h"
#include "season_pass/tests/SeasonPassAnalyticsFakes.h"
#include "season_pass/tests/SeasonPassFakes.h"
#include "server/client/gateway/IApiGatewayClientProvider.h"
#include "server/ports/season_pass/IPlayerSeasonPassClient.h"

namespace Brask::Tezra::SeasonPass {
namespace {

using namespace TestFakes;
using Quests::OfflineQuestActionProcessor;
using Quests::QuestActionArgumentKind;
using Quests::QuestActionArgumentKinds;
using Quests::QuestActionData;
using Quests::QuestActionProcessor;
using QuestList = std::vector<Quests::PlayerSeasonPassQuest>;

// Null is enough because Seasons below overrides the fetch and gets its blueprints through
// SetBlueprints.
class QuestActionProcessorTestsNoBlueprintClients final
    : public Online::IApiGatewayClientProvider<Online::IBlueprintClients> {
public:
    std::shared_ptr<Online::IBlueprintClients> GetClient() override { return nullptr; }
};

// A season provider whose fetch is counted instead of going to a server, so tests can tell whether
// a retry refreshed the seasons.
class Seasons final : public Blueprints::SeasonalBlueprintProvider {
public:
    explicit Seasons(std::shared_ptr<Commons::ServerTime::Testing::FakeServerTime> clock)
        : SeasonalBlueprintProvider(std::make_shared<QuestActionProcessorTestsNoBlueprintClients>(), std::move(clock),
                                    std::make_shared<FakeDebugLogger>()) {}
    Runtime::Task<void> GetUpdatesAsync() override {
        ++updates;
        // Without `fresh`, a fetch leaves the current seasons as they are; with it, the fetch
        // replaces them, as when the server has changed them meanwhile.
        if (fresh) SetBlueprints(*fresh);
        return Runtime::CompletedTask();
    }
    int updates = 0;
    std::optional<std::vector<Blueprints::SeasonPtr>> fresh;
};

// Fails the first `failures` increment requests, then answers each with the next queued answer
// (no quests when none is queued).
class Server final : public UnusedPassServer {
public:
    // The order of the steps decides the outcome: record the request, then fail if failures are
    // left, then answer through `held`, and only then take a queued answer. A failed or held
    // request therefore uses up no queued answer.
    Runtime::Task<QuestList> IncrementQuestRangeAsync(Quests::IncrementQuestRangeRequest request,
                                                      Runtime::CancellationToken) override {
        // Copied into plain pairs, in the order the request iterates them, so tests can compare
        // with a literal list.
        std::vector<std::pair<Runtime::Guid, int32_t>> sent(request.Increments.begin(), request.Increments.end());
        // Recorded before any failure, so failed attempts count too: with `failures` at 2, two
        // attempts leave two entries.
        requests.push_back(sent);
        if (failures > 0) {
            --failures;
            return Runtime::FromException<QuestList>(std::make_exception_ptr(std::runtime_error("unreachable")));
        }
        // While `held` is set, every request that does not fail gets the task of this same source.
        if (held) return held->Task();
        QuestList answer;
        if (!answers.empty()) {
            answer = answers.front();
            answers.pop_front();
        }
        return Runtime::FromResult(answer);
    }

    std::vector<std::vector<std::pair<Runtime::Guid, int32_t>>> requests;
    std::deque<QuestList> answers;
    int failures = 0;
    // When set, requests are answered through it, later.
    std::optional<Runtime::TaskCompletionSource<QuestList>> held;
};

// Replaces the processing with a recording, one inner list of quest ids for each call, in the
// order they were handed over.
class ServerSideQuests final : public Quests::ServerSideQuestProcessor {
public:
    ServerSideQuests(std::shared_ptr<Commons::ServerTime::Testing::FakeServerTime> clock,
                     std::shared_ptr<Seasons> seasons)
        : ServerSideQuestProcessor(std::move(clock), std::move(seasons), std::make_shared<Section<SeasonPassData>>()) {}
    void ProcessServerSideQuests(const Blueprints::QuestRecordList& playerQuests) override {
        std::vector<Runtime::Guid> ids;
        for (const auto& quest : playerQuests) ids.push_back(quest->QuestId);
        handed.push_back(ids);
    }
    std::vector<std::vector<Runtime::Guid>> handed;
};

// Judges "WinHatAdventureLevel"-like integer quests; "boom" as parameter makes it raise.
class Levels final : public QuestActionEvaluatorBase {
public:
    // The id given to the base is the action this evaluator is found by.
    Levels() : QuestActionEvaluatorBase("WinHatAdventureLevel") {}
    bool CanComplete(const std::optional<std::string>& questParams,
                     const std::optional<std::string>& arguments) override {
        // A quest without a parameter does not get here: an empty optional never equals "boom".
        if (questParams == "boom") throw Runtime::ArgumentException("Invalid argument type");
        // Compares as text: "4" matches "4" but not "3". Two empty optionals are equal as well, so
        // a quest without a parameter matches an action without an argument.
        return questParams == arguments;
    }
};

// Declaration order matters, because later members are built from earlier ones: the seasons need
// the clock, and the cache needs the server, the seasons, the server-side processor and the
// logger.
struct QuestActionProcessorTestsRig {
    // Starts inside the season's window; a test moves `now` to step out of it. The season
    // provider, the server-side processor and the action processor share this one clock, so they
    // agree on the time.
    std::shared_ptr<Commons::ServerTime::Testing::FakeServerTime> clock =
        std::make_shared<Commons::ServerTime::Testing::FakeServerTime>(
            Runtime::DateTime(2026, 3, 10, 12, 0, 0, Runtime::DateTimeKind::Utc));
    std::shared_ptr<Seasons> seasons = std::make_shared<Seasons>(clock);
    std::shared_ptr<Server> server = std::make_shared<Server>();
    std::shared_ptr<ServerSideQuests> serverSide = std::make_shared<ServerSideQuests>(clock, seasons);
    std::shared_ptr<FakeDebugLogger> logger = std::make_shared<FakeDebugLogger>();
    // The same fake server fills two of the cache's parameters.
    std::shared_ptr<Players::PlayerSeasonPassCacheController> cache =
        std::make_shared<Players::PlayerSeasonPassCacheController>(server, server, seasons, serverSide, logger);
    std::shared_ptr<Blueprints::SeasonPassBlueprint> season = Season(1, At(1), At(28), At(30));
    std::shared_ptr<QuestActionProcessor> processor;
    // One entry for each QuestUpdated call, holding the ids it carried.
    std::vector<std::vector<Runtime::Guid>> updated;

    QuestActionProcessorTestsRig() {
        // The arguments are quest id, action id and target. Quests 10 and 11 have an evaluator
        // below; 12 has none, which makes it one the client does not count.
        season->Quests = {Quest(10, "OpenChest", 3), Quest(11, "WinHatAdventureLevel", 5),
                          Quest(12, "WinArenaMatch", 2)};
        // Quest 11 counts only for the argument "4".
        season->Quests[1].QuestParam = "4";
        seasons->SetBlueprints({season});
        // Quests 10 to 12 have no stored counter at first; a test that needs one sets a record
        // such as Record(90, 10, 3), with quest id 10 and counter 3.
        cache->SetQuests({Record(80, 99, 0)});  // a quest list, of another quest
        processor = std::make_shared<QuestActionProcessor>(
            server,
            std::vector<std::shared_ptr<IQuestActionEvaluator>>{std::make_shared<Gachas::OpenChestQuestEvaluator>(),
                                                                std::make_shared<Levels>()},
            cache, clock, seasons, serverSide, logger);
        // Captures `this`, so the rig must stay where it was built for as long as the processor
        // may call back.
        processor->QuestUpdated = [this](const std::vector<Runtime::Guid>& ids) { updated.push_back(ids); };
    }
    // Reports one action through the typed form, with a default cancellation token.
    Runtime::Task<void> Report(std::string action, std::string argument, int32_t count = 1) {
        return processor->ProcessAsync(std::move(action), std::move(argument), count, {});
    }
};

// Gives the message of the first cause inside a faulted task. Pass it a task that has faulted:
// rethrow_exception requires a non-null pointer.
std::string QuestActionProcessorTestsFaultOf(const Runtime::Task<void>& task) {
    try {
        std::rethrow_exception(task.Exception());
    } catch (const Runtime::AggregateException& error) {
        return Runtime::MessageOf(error.InnerException());
    } catch (...) {
    }
    // An error that is not an aggregate gives an empty string, which then fails the caller's
    // comparison with the expected message.
    return "";
}

using QuestActionProcessorTestsSent = std::vector<std::pair<Runtime::Guid, int32_t>>;

TEST(QuestActionProcessorTest, ActionsThatAdvanceNoQuestSendNothing) {
    struct Case {
        const char* name;
        std::string action;
        std::string argument;
        std::function<void(QuestActionProcessorTestsRig&)> arrange;
        // An action without an evaluator logs an error; one that has an evaluator but no quest to
        // advance stays silent.
        size_t errors;
    };
    // Two cases are about near misses: the argument "3" against quest 11's parameter "4", and a
    // counter of 4 against a target of 3. A counter exactly at its target is still sent, as the
    // next test shows.
    const std::vector<Case> cases = {
        {"no evaluator", "WatchAd", "1", [](QuestActionProcessorTestsRig&) {}, 1},
        {"empty id", "", "1", [](QuestActionProcessorTestsRig&) {}, 1},
        {"parameter mismatch", "WinHatAdventureLevel", "3", [](QuestActionProcessorTestsRig&) {}, 0},
        {"outside its window", "OpenChest", "Free", [](QuestActionProcessorTestsRig& rig) { rig.clock->now = At(29); },
         0},
        {"disabled", "OpenChest", "Free",
         [](QuestActionProcessorTestsRig& rig) { rig.season->Quests[0].Enabled = false; }, 0},
        {"no running season", "OpenChest", "Free",
         [](QuestActionProcessorTestsRig& rig) { rig.seasons->SetBlueprints({}); }, 0},
        {"counter above target", "OpenChest", "Free",
         [](QuestActionProcessorTestsRig& rig) { rig.cache->SetQuests({Record(90, 10, 4)}); }, 0},
    };
    for (const auto& c : cases) {
        // A new rig for each case, since `arrange` changes the clock, the season or the cache.
        QuestActionProcessorTestsRig rig;
        c.arrange(rig);
        auto report = rig.Report(c.action, c.argument);
        EXPECT_TRUE(report.IsCompletedSuccessfully()) << c.name;
        EXPECT_TRUE(rig.server->requests.empty()) << c.name;
        EXPECT_TRUE(rig.updated.empty()) << c.name;
        EXPECT_EQ(rig.logger->Errors().size(), c.errors) << c.name;
    }
    // Repeats the first case to check the text of the error, which the table only counts.
    QuestActionProcessorTestsRig rig;
    (void)rig.Report("WatchAd", "1");
    ASSERT_EQ(rig.logger->Errors().size(), 1u);
    EXPECT_EQ(rig.logger->Errors()[0], "Invalid action id WatchAd");
}

TEST(QuestActionProcessorTest, ActionsOnOneQuestAreSummedIntoOneRequestAndACounterAtItsTargetStillCounts) {
    QuestActionProcessorTestsRig rig;
    // Quest 10 starts at 3 of 3, exactly on its target.
    rig.cache->SetQuests({Record(90, 10, 3)});
    // The stored counter must come from the server: 5 is the server's number, whereas adding the
    // two chests locally to 3 would also give 5 only by coincidence of this case.
    rig.server->answers.push_back({Record(90, 10, 5)});
    auto report = rig.processor->ProcessAsync(
        std::vector<QuestActionData>{{"OpenChest", std::string("Free"), QuestActionArgumentKind::GachaType, 1},
                                     {"WatchAd", std::string("1"), QuestActionArgumentKind::Integer, 1},
                                     {"OpenChest", std::string("CostumeChest"), QuestActionArgumentKind::GachaType, 1},
                                     {"WinHatAdventureLevel", std::string("4"), QuestActionArgumentKind::Integer, 1}},
        {});
    ASSERT_TRUE(report.IsCompletedSuccessfully());
    ASSERT_EQ(rig.server->requests.size(), 1u);
    // Both chest actions fall on quest 10, 1 + 1 = 2. The level action matches quest 11's
    // parameter "4" and adds 1, and the unknown action adds nothing.
    EXPECT_EQ(rig.server->requests[0], (QuestActionProcessorTestsSent{{IdOf(10), 2}, {IdOf(11), 1}}))
        << "a quest without a parameter counts every chest; 3 of 3 is advanced again";
    EXPECT_EQ(rig.logger->Errors().size(), 1u) << "the unknown action is skipped, the others counted";
    Blueprints::QuestRecordPtr stored;
    ASSERT_TRUE(rig.cache->TryGetPlayerQuest(rig.season->Quests[0], stored));
    EXPECT_EQ(stored->CounterValue, 5) << "the answer is stored";
    // Only quest 10 is announced: quest 11 was sent too, but the answer holds no record of it.
    EXPECT_EQ(rig.updated, (std::vector<std::vector<Runtime::Guid>>{{IdOf(10)}}));
    EXPECT_TRUE(rig.serverSide->handed.empty()) << "only client quests answered";
}

// The answer may come after its owners let the processor go (the application that counted the
// action ended meanwhile): the processor stays while its request is out, and takes the answer.
TEST(QuestActionProcessorTest, AProcessorLetGoWhileItsRequestIsOutStaysToTakeTheAnswer) {
    QuestActionProcessorTestsRig rig;
    // Creates the source, so the request goes out and its answer stays open.
    rig.server->held.emplace();
    auto report = rig.Report("OpenChest", "Free");
    ASSERT_FALSE(report.IsCompleted());
    // Watches the processor without keeping it alive.
    const std::weak_ptr<QuestActionProcessor> processor = rig.processor;
    // Drops the rig's own reference, so from here on only the call in progress can keep the
    // processor alive.
    rig.processor.reset();
    EXPECT_FALSE(processor.expired());
    // The waiting call resumes inside SetResult, so the report is complete and the cache filled by
    // the next lines.
    rig.server->held->SetResult({Record(90, 10, 1)});
    ASSERT_TRUE(report.IsCompletedSuccessfully());
    Blueprints::QuestRecordPtr stored;
    ASSERT_TRUE(rig.cache->TryGetPlayerQuest(rig.season->Quests[0], stored));
    EXPECT_EQ(stored->CounterValue, 1);
    EXPECT_TRUE(processor.expired()) << "and goes once it has";
}

TEST(QuestActionProcessorTest, ARequestWithoutAnswerIsTriedOnceMoreAgainstFreshSeasons) {
    QuestActionProcessorTestsRig rig;
    // Uses up the first attempt and its single retry.
    rig.server->failures = 2;
    auto failedTwice = rig.Report("OpenChest", "Free");
    ASSERT_TRUE(failedTwice.IsFaulted()) << "the second failure reaches the caller";
    EXPECT_EQ(QuestActionProcessorTestsFaultOf(failedTwice), "unreachable");
    // The seasons are fetched once, between the two attempts.
    EXPECT_EQ(rig.seasons->updates, 1);
    EXPECT_EQ(rig.server->requests.size(), 2u) << "no third attempt";
    EXPECT_TRUE(rig.updated.empty());

    // A second rig, so the counts of the failing run do not mix with those of the successful
    // retry.
    QuestActionProcessorTestsRig retry;
    retry.server->failures = 1;
    // The fetched season has quest 14 for the same action instead of quest 10. The retry must
    // choose its quests again, not resend the first request: {10: 1} fails, then {14: 1} is sent.
    auto fresh = Season(1, At(1), At(28), At(30));
    fresh->Quests = {Quest(14, "OpenChest", 3)};
    retry.seasons->fresh = std::vector<Blueprints::SeasonPtr>{fresh};
    retry.server->answers.push_back({Record(90, 14, 1)});
    ASSERT_TRUE(retry.Report("OpenChest", "Free").IsCompletedSuccessfully());
    ASSERT_EQ(retry.server->requests.size(), 2u);
    EXPECT_EQ(retry.server->requests[0], (QuestActionProcessorTestsSent{{IdOf(10), 1}}));
    EXPECT_EQ(retry.server->requests[1], (QuestActionProcessorTestsSent{{IdOf(14), 1}}))
        << "the retry counts against the fetched seasons";
    EXPECT_EQ(retry.updated, (std::vector<std::vector<Runtime::Guid>>{{IdOf(14)}}));
}

TEST(QuestActionProcessorTest, AFailureAfterTheAnswerIsLoggedAndNotSentAgain) {
    QuestActionProcessorTestsRig rig;
    rig.server->answers.push_back({Record(90, 10, 1)});
    // Throws once the answer has been taken, at the point where sending again would count the
    // action twice on the server.
    rig.processor->QuestUpdated = [](const std::vector<Runtime::Guid>&) { throw std::runtime_error("subscriber"); };
    auto report = rig.Report("OpenChest", "Free");
    EXPECT_TRUE(report.IsCompletedSuccessfully());
    EXPECT_EQ(rig.server->requests.size(), 1u) << "the server counted it once";
    // No fetch means the retry path was not entered; the subscriber's exception is only logged.
    EXPECT_EQ(rig.seasons->updates, 0);
    EXPECT_EQ(rig.logger->Exceptions().size(), 1u);
}

TEST(QuestActionProcessorTest, ARaisingEvaluatorSkipsOnlyItsQuest) {
    QuestActionProcessorTestsRig rig;
    // Has the same action as quest 11 and a parameter that matches, so it shows that judging goes
    // on after quest 11 raises.
    auto other = Quest(13, "WinHatAdventureLevel", 5);
    other.QuestParam = "4";
    // The season is edited in place after SetBlueprints; the test counts on the processor working
    // with this same object.
    rig.season->Quests[1].QuestParam = "boom";
    rig.season->Quests.push_back(other);
    rig.server->answers.push_back({});
    auto report = rig.Report("WinHatAdventureLevel", "4");
    ASSERT_TRUE(report.IsCompletedSuccessfully());
    ASSERT_EQ(rig.server->requests.size(), 1u);
    EXPECT_EQ(rig.server->requests[0], (QuestActionProcessorTestsSent{{IdOf(13), 1}}));
    EXPECT_EQ(rig.seasons->updates, 0) << "no retry for a judge's error";
    ASSERT_EQ(rig.logger->Errors().size(), 1u);
    // The log entry must name both the quest and the evaluator's message, so that a bad quest
    // parameter can be found.
    EXPECT_NE(rig.logger->Errors()[0].find(IdOf(11).ToString()), std::string::npos) << rig.logger->Errors()[0];
    EXPECT_NE(rig.logger->Errors()[0].find("Invalid argument type"), std::string::npos);
}

TEST(QuestActionProcessorTest, ServerCountedAndUnknownQuestsOfAnAnswerGoToTheServerSideProcessor) {
    QuestActionProcessorTestsRig rig;
    // Three kinds of records: quest 10 has an evaluator, quest 12 is in the season without one,
    // and quest 77 is not in the season at all. The first is announced to the client, and the
    // other two are handed on together in one call.
    rig.server->answers.push_back({Record(90, 10, 1), Record(91, 12, 2), Record(92, 77, 1)});
    ASSERT_TRUE(rig.Report("OpenChest", "Premium").IsCompletedSuccessfully());
    EXPECT_EQ(rig.updated, (std::vector<std::vector<Runtime::Guid>>{{IdOf(10)}}));
    EXPECT_EQ(rig.serverSide->handed, (std::vector<std::vector<Runtime::Guid>>{{IdOf(12), IdOf(77)}}));
}

TEST(QuestActionProcessorTest, TwoEvaluatorsForOneActionIdAreRefused) {
    QuestActionProcessorTestsRig rig;
    // Refused in the constructor, because an action id has to lead to exactly one evaluator.
    EXPECT_THROW(QuestActionProcessor(rig.server,
                                      {std::make_shared<Gachas::OpenChestQuestEvaluator>(),
                                       std::make_shared<Gachas::OpenChestQuestEvaluator>()},
                                      rig.cache, rig.clock, rig.seasons, rig.serverSide, rig.logger),
                 Runtime::InvalidOperationException);
}

// --- offline wrapper ---

class QuestActionProcessorTestsStore final : public IOfflineQuestStateHandler {
public:
    void AddQuest(OfflineQuestAction action) override { queued.push_back(std::move(action)); }
    std::vector<OfflineQuestAction> queued;
};

// Each send waits on the same source. Once a test completes it, later sends are complete from the
// start, which the storeless case further down relies on.
class Sender final : public IOfflineQuestSender {
public:
    Runtime::Task<void> SendAsync(Runtime::CancellationTokenSource* cancellation) override {
        ++sends;
        // The caller may pass no cancellation source; the recorded token is then a default one.
        token = cancellation ? cancellation->Token() : Runtime::CancellationToken();
        return pending.Task();
    }
    Runtime::TaskCompletionSource<void> pending;
    int sends = 0;
    Runtime::CancellationToken token;
};

using Brask::Tezra::Commons::Configuration::Testing::FakeConfigurationDataProvider;

// The wrapper comes last because it is built from the members above it. It wraps the online rig's
// own processor, so requests show up in `online.server`.
struct OfflineRig {
    QuestActionProcessorTestsRig online;
    std::shared_ptr<QuestActionProcessorTestsStore> store = std::make_shared<QuestActionProcessorTestsStore>();
    std::shared_ptr<Sender> sender = std::make_shared<Sender>();
    std::shared_ptr<FakeConfigurationDataProvider<SeasonPassConfiguration>> configuration =
        std::make_shared<FakeConfigurationDataProvider<SeasonPassConfiguration>>();
    OfflineQuestActionProcessor wrapper{online.processor, store, sender, configuration};
};

TEST(OfflineQuestActionProcessorTest, OfflinePlayQueuesTheActionWithItsKindAndStartsTheSenderUnawaited) {
    OfflineRig rig;
    rig.configuration->value.OfflineSeasonPassEnabled = true;
    // The sender's source is still open here, so a wrapper that awaited it would not be complete
    // on the next line.
    auto one = rig.wrapper.ProcessAsync("OpenChest", "Premium", 1, {});
    EXPECT_TRUE(one.IsCompletedSuccessfully()) << "returns before the sender is done";
    // In the list form, the declared kind is not what gets queued: ReachFloor goes in and
    // "System.Object" is stored, while the typed form stored "GachaType" for the chest.
    auto list = rig.wrapper.ProcessAsync(
        std::vector<QuestActionData>{{"ReachLevelTof", std::string("{}"), QuestActionArgumentKind::ReachFloor, 1}}, {});
    EXPECT_TRUE(list.IsCompletedSuccessfully());
    EXPECT_EQ(rig.sender->sends, 2);
    ASSERT_EQ(rig.store->queued.size(), 2u);
    EXPECT_EQ(rig.store->queued[0].ActionId, "OpenChest");
    EXPECT_EQ(rig.store->queued[0].ArgumentType, "GachaType");
    EXPECT_EQ(OfflineQuestArgumentConverter::ToArgumentText(rig.store->queued[0].Argument), "Premium");
    EXPECT_EQ(rig.store->queued[1].ArgumentType, "System.Object") << "a list's arguments are general objects";
    EXPECT_TRUE(rig.online.server->requests.empty());
    // Lets the two sends that were started without being awaited come to an end.
    rig.sender->pending.SetResult();
}

TEST(OfflineQuestActionProcessorTest, OnlinePlayFlushesTheQueueFirstAndSharesTheSubscriber) {
    OfflineRig rig;
    rig.configuration->value.OfflineSeasonPassEnabled = false;
    std::vector<std::vector<Runtime::Guid>> seen;
    // Set on the wrapper, yet called with the online processor's updates.
    rig.wrapper.SetQuestUpdated([&](const std::vector<Runtime::Guid>& ids) { seen.push_back(ids); });
    rig.online.server->answers.push_back({Record(90, 10, 1)});
    auto report = rig.wrapper.ProcessAsync("OpenChest", "Free", 1, {});
    // The queue goes first, so older actions reach the server before this one; nothing is sent
    // until the flush has ended.
    EXPECT_FALSE(report.IsCompleted()) << "waits for the sender";
    EXPECT_TRUE(rig.online.server->requests.empty());
    // Ends the flush, and the online report then runs through within this call.
    rig.sender->pending.SetResult();
    EXPECT_TRUE(report.IsCompletedSuccessfully());
    EXPECT_EQ(rig.online.server->requests.size(), 1u);
    EXPECT_EQ(seen, (std::vector<std::vector<Runtime::Guid>>{{IdOf(10)}})) << "the online processor calls it";
    EXPECT_TRUE(rig.store->queued.empty());

    // Shares the server and the sender with the first wrapper. The sender's source is already
    // complete, so a flush would not hold up this report, and the request count goes from 1 to 2.
    OfflineQuestActionProcessor storeless{rig.online.processor, nullptr, rig.sender, rig.configuration};
    rig.configuration->value.OfflineSeasonPassEnabled = true;
    EXPECT_TRUE(storeless.ProcessAsync("OpenChest", "Free", 1, {}).IsCompletedSuccessfully());
    EXPECT_EQ(rig.online.server->requests.size(), 2u) << "with nowhere to queue, the report goes online";
}

TEST(OfflineQuestActionProcessorTest, TheFlushBeforeAnOnlineReportStopsWithTheCallersToken) {
    // Both overloads have to pass the caller's token on to the flush.
    for (bool listForm : {false, true}) {
        SCOPED_TRACE(listForm ? "list form" : "typed form");
        OfflineRig rig;
        rig.configuration->value.OfflineSeasonPassEnabled = false;
        Runtime::CancellationTokenSource caller;
        auto report =
            listForm ? rig.wrapper.ProcessAsync(std::vector<QuestActionData>{{"OpenChest", std::string("Free"),
                                                                              QuestActionArgumentKind::GachaType, 1}},
                                                caller.Token())
                     : rig.wrapper.ProcessAsync("OpenChest", "Free", 1, caller.Token());
        // Cancelled after the sender has recorded its token, so the check below passes only if
        // that token follows the caller's.
        caller.Cancel();
        EXPECT_TRUE(rig.sender->token.IsCancellationRequested());
        // Ends the flush the way a cancelled sender would.
        rig.sender->pending.SetException(std::make_exception_ptr(Runtime::OperationCanceledException()));
        // Either ending is accepted; what matters is that the report does not succeed and, on the
        // next line, that nothing was sent online.
        EXPECT_TRUE(report.IsCanceled() || report.IsFaulted());
        EXPECT_TRUE(rig.online.server->requests.empty());
    }
}

TEST(QuestActionArgumentKindsTest, EveryKindHasOneFixedNameAndUnknownNamesMapToNothing) {
    // The names are what queued actions carry as their ArgumentType, so they must stay fixed and
    // convert back to the same kind.
    const std::vector<std::pair<QuestActionArgumentKind, std::string>> names = {
        {QuestActionArgumentKind::Integer, "System.Int32"},
        {QuestActionArgumentKind::Boolean, "System.Boolean"},
        {QuestActionArgumentKind::Text, "System.String"},
        {QuestActionArgumentKind::GachaType, "GachaType"},
        {QuestActionArgumentKind::CostumeTierId, "CostumeTierId"},
        {QuestActionArgumentKind::RunType, "RunType"},
        {QuestActionArgumentKind::ReachFloor, "ReachFloorActionContext"},
        {QuestActionArgumentKind::Object, "System.Object"},
    };
    for (const auto& [kind, name] : names) {
        EXPECT_EQ(QuestActionArgumentKinds::TypeName(kind), name);
        EXPECT_EQ(QuestActionArgumentKinds::FromTypeName(name), kind) << name;
    }
    // Names are looked up among the known ones only; a string in the form of a qualified type name
    // gives nullopt and does not throw.
    EXPECT_EQ(QuestActionArgumentKinds::FromTypeName("System.IO.File, mscorlib"), std::nullopt);
    // KindOf starts from an action id, not from a type name, and gives the kind its argument is
    // expected to have.
    EXPECT_EQ(QuestActionArgumentKinds::KindOf("CompleteGRX"), QuestActionArgumentKind::Boolean);
    EXPECT_EQ(QuestActionArgumentKinds::KindOf("CollectApples"), QuestActionArgumentKind::Object);
}

}  // namespace
}  // namespace Brask::Tezra::SeasonPass
