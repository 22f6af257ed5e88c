/*
 * Follows quest reports from the processor into the queue file and on to an online processor that
 * records them. A report is written through the store first; the sender then sends the queued list
 * and removes what went out. Fakes control the outside conditions: whether the session is
 * connected, which switches are on, how the server answers and when delays fire. Tasks continue on
 * the spot when their completion source is set, so the tests need no engine loop and can check the
 * file right after the answer.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "backend/vantor/ISessionManager.h"
#include "commons/filesystem/IFileSystem.h"
#include "commons/filesystem/JsonRepository.h"
#include "runtime/json/JsonRecord.h"
#include "runtime/tasks/Cancellation.h"
#include "runtime/tasks/Delay.h"
#include "runtime/tasks/Task.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "season_pass/offline/OfflineQuests.h"
#include "season_pass/quests/QuestActionProcessor.h"
#include "season_pass/tests/OfflineQuestFakes.h"
#include "season_pass/tests/SeasonPassFakes.h"

namespace Brask::Tezra::SeasonPass {
namespace {

using namespace TestFakes;
using Quests::QuestActionData;

// Records each list it is given; the next answer is `pending` when set, else success.
class OfflineQuestQueueTestsOnline final : public Quests::QuestActionProcessor {
public:
    // The base gets null collaborators, which works because both ProcessAsync overloads are
    // overridden here and neither calls the base.
    OfflineQuestQueueTestsOnline() : QuestActionProcessor(nullptr, {}, nullptr, nullptr, nullptr, nullptr, nullptr) {}
    Runtime::Task<void> ProcessAsync(std::string actionId, std::string argument, int32_t count,
                                     Runtime::CancellationToken) override {
        direct.push_back({std::move(actionId), std::move(argument), Quests::QuestActionArgumentKind::Object, count});
        return Runtime::CompletedTask();
    }
    Runtime::Task<void> ProcessAsync(std::vector<QuestActionData> actions, Runtime::CancellationToken) override {
        sent.push_back(std::move(actions));
        // A pending answer serves one send: it is dropped once its task is handed out, and the
        // next send gets the failure or success below. A test copies the completion source
        // beforehand so that it can finish the task later.
        if (pending) {
            auto task = pending->Task();
            pending.reset();
            return task;
        }
        if (failure) return Runtime::FromException(std::make_exception_ptr(std::runtime_error("server down")));
        return Runtime::CompletedTask();
    }
    std::vector<std::vector<QuestActionData>> sent;
    std::vector<QuestActionData> direct;
    std::optional<Runtime::TaskCompletionSource<void>> pending;
    bool failure = false;
};

class Session final : public Backend::Vantor::IOfflineModeChecker {
public:
    bool IsSessionConnected() override { return connected; }
    bool IsOfflineMode() override { return !connected; }
    bool IsOfflineModeOrSessionNotConnected() override { return !connected; }
    bool IsOfflineModeOrInternetNotReachable() override { return !connected; }
    Runtime::Task<bool> IsOfflineModeOrInternetNotReachableAsync() override { return Runtime::FromResult(!connected); }
    bool connected = true;
};

// A clock the test steps: delays fire when it says so.
class OfflineQuestQueueTestsStepClock final : public Runtime::IDelayScheduler {
public:
    void Schedule(int64_t, std::function<void()> callback, Runtime::CancellationToken) override {
        due.push_back(std::move(callback));
    }
    void Fire() {
        // The list is moved out before the callbacks run, since a callback that polls may schedule
        // its next delay. That one lands in the emptied list and waits for the next Fire, and does
        // not change the vector under the loop.
        auto now = std::move(due);
        due.clear();
        for (auto& callback : now) callback();
    }
    std::vector<std::function<void()>> due;
};

// Self is a template parameter so that one mapping serves both reading into a record and writing a
// const one.
struct FloorRecord {
    int32_t Floor = 0;
    bool UsingExpressTicket = false;
    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Floor", s.Floor);
        v("UsingExpressTicket", s.UsingExpressTicket);
    }
};

const std::string& Path() { return OfflineQuestStateHandler::FilePath(); }

struct QueueRig {
    std::shared_ptr<Files> files = std::make_shared<Files>();
    std::shared_ptr<FakeDebugLogger> logger = std::make_shared<FakeDebugLogger>();
    std::shared_ptr<OfflineQuestQueueTestsOnline> online = std::make_shared<OfflineQuestQueueTestsOnline>();
    std::shared_ptr<OfflineMode> offlineMode = std::make_shared<OfflineMode>();
    std::shared_ptr<FakeConfigurationDataProvider<SeasonPassConfiguration>> seasonPass =
        std::make_shared<FakeConfigurationDataProvider<SeasonPassConfiguration>>();
    std::shared_ptr<Session> session = std::make_shared<Session>();
    std::shared_ptr<OfflineQuestStateHandler> store;
    std::shared_ptr<OfflineQuestSender> sender;
    std::shared_ptr<Quests::OfflineQuestActionProcessor> processor;

    // Both switches are on and the session is connected, so a plain rig sends at once; tests turn
    // off what they examine.
    QueueRig() {
        offlineMode->value.OfflineModeEnabled = true;
        seasonPass->value.OfflineSeasonPassEnabled = true;
        Restart();
    }
    // A new run over the same files.
    void Restart() {
        // Store, sender and processor are rebuilt in the order they depend on each other. The
        // fakes stay, so the files, the log and the sent lists carry over, while whatever the old
        // objects held in memory does not.
        store = std::make_shared<OfflineQuestStateHandler>(
            std::make_shared<::Brask::Frameworks::FileSystem::JsonRepository<OfflineQuestSaveState>>(
                std::make_shared<TextJson>(), files),
            files, logger);
        sender = std::make_shared<OfflineQuestSender>(offlineMode, seasonPass, online, store, session, logger);
        processor = std::make_shared<Quests::OfflineQuestActionProcessor>(online, store, sender, seasonPass);
    }
    std::string File() { return files->files.count(Path()) ? files->files.at(Path()) : ""; }
};

std::vector<std::string> Ids(const std::vector<QuestActionData>& actions) {
    std::vector<std::string> ids;
    for (const auto& action : actions) ids.push_back(action.ActionId + "=" + action.Arguments.value_or("-"));
    return ids;
}

TEST(OfflineQuestQueueTest, OnlineAReportIsWrittenThenSentAndTheFileEmptied) {
    QueueRig rig;
    rig.online->pending.emplace();
    // Copied before the report, because the fake drops its own once used; both copies complete the
    // same task.
    auto pending = *rig.online->pending;
    // The report completes while the send is still out: its caller waits for the write, not for
    // the server.
    ASSERT_TRUE(rig.processor->ProcessAsync("OpenChest", "Premium", 2, {}).IsCompletedSuccessfully());
    EXPECT_EQ(
        rig.File(),
        R"({"OfflineQuestActions":[{"ActionId":"OpenChest","ArgumentType":"GachaType","Argument":"Premium","Count":2}]})")
        << "on disk while the send runs";
    pending.SetResult();
    ASSERT_EQ(rig.online->sent.size(), 1u);
    EXPECT_EQ(Ids(rig.online->sent[0]), (std::vector<std::string>{"OpenChest=Premium"}));
    EXPECT_EQ(rig.online->sent[0][0].Count, 2);
    EXPECT_EQ(rig.File(), R"({"OfflineQuestActions":[]})");
}

TEST(OfflineQuestQueueTest, OfflineReportsAccumulateSurviveARestartAndGoInOneList) {
    QueueRig rig;
    rig.session->connected = false;
    (void)rig.processor->ProcessAsync("WinHatAdventureLevel", "5", 1, {});
    (void)rig.processor->ProcessAsync("OpenChest", "Free", 1, {});
    (void)rig.processor->ProcessAsync("ReachLevelTof", R"({"Floor":7,"UsingExpressTicket":true})", 1, {});
    (void)rig.processor->ProcessAsync("CompleteGRX", "true", 1, {});
    EXPECT_TRUE(rig.online->sent.empty());
    EXPECT_NE(rig.File().find(R"("Argument":5,)"), std::string::npos) << "an integer is stored as a number";
    EXPECT_NE(rig.File().find(R"("Argument":{"Floor":7,"UsingExpressTicket":true})"), std::string::npos);

    // Nothing but the file links the two runs, so what is sent next was read back from it.
    rig.Restart();
    rig.session->connected = true;
    ASSERT_TRUE(rig.sender->SendAsync(nullptr).IsCompletedSuccessfully());
    ASSERT_EQ(rig.online->sent.size(), 1u);
    // The number 5, the flag and the object on disk come back as the text the caller gave, in the
    // order of the reports.
    EXPECT_EQ(Ids(rig.online->sent[0]),
              (std::vector<std::string>{"WinHatAdventureLevel=5", "OpenChest=Free",
                                        R"(ReachLevelTof={"Floor":7,"UsingExpressTicket":true})", "CompleteGRX=true"}));
    // The kind is not among the stored keys, which are the id, the type name, the argument and the
    // count, so it is worked out again from those after the restart.
    EXPECT_EQ(rig.online->sent[0][2].ArgumentKind, Quests::QuestActionArgumentKind::ReachFloor);
    EXPECT_EQ(rig.File(), R"({"OfflineQuestActions":[]})");
}

TEST(OfflineQuestQueueTest, TheSwitchesDecideWhetherToQueueAndWhetherToSend) {
    QueueRig rig;
    // The configuration's switch is off by default, while offline mode itself is always on: what
    // is queued goes all the same.
    rig.offlineMode->value.OfflineModeEnabled = false;
    (void)rig.processor->ProcessAsync("UpgradeHats", "1", 1, {});
    ASSERT_EQ(rig.online->sent.size(), 1u) << "the configuration's switch does not hold the queue back";
    EXPECT_EQ(Ids(rig.online->sent[0]), (std::vector<std::string>{"UpgradeHats=1"}));
    EXPECT_EQ(rig.File().find("UpgradeHats"), std::string::npos) << "sent and gone from the queue";
    rig.online->sent.clear();

    // The action left behind here stays in the file for the next part, which needs a queue with
    // something in it to show that it is not touched.
    rig.offlineMode->enabled = false;
    (void)rig.processor->ProcessAsync("OpenChest", "Free", 1, {});
    EXPECT_TRUE(rig.online->sent.empty()) << "offline mode off: queued but never sent";
    EXPECT_NE(rig.File().find("OpenChest"), std::string::npos);

    rig.offlineMode->enabled = true;
    rig.offlineMode->value.OfflineModeEnabled = true;
    // The processor obeys this switch as well: with it off the report skips the file and goes
    // through the single-action overload, while the queued OpenChest waits.
    rig.seasonPass->value.OfflineSeasonPassEnabled = false;
    const std::string before = rig.File();
    ASSERT_TRUE(rig.processor->ProcessAsync("WinHatAdventureLevel", "3", 1, {}).IsCompletedSuccessfully());
    EXPECT_TRUE(rig.online->sent.empty()) << "the sender sends nothing with offline play off";
    EXPECT_EQ(rig.File(), before) << "straight online; the queue stays";
    EXPECT_EQ(Ids(rig.online->direct), (std::vector<std::string>{"WinHatAdventureLevel=3"}));
}

TEST(OfflineQuestQueueTest, ArgumentsComeBackAsRecordNameOr64BitNumber) {
    QueueRig rig;
    rig.files->files[Path()] =
        R"({"OfflineQuestActions":[)"
        R"({"ActionId":"ReachLevelTof","ArgumentType":"ReachFloorActionContext","Argument":{"Floor":4,"Extra":1},"Count":1},)"
        R"({"ActionId":"OpenChest","ArgumentType":"GachaType","Argument":"Premium","Count":1},)"
        R"({"ActionId":"WatchAd","ArgumentType":"System.Int32","Argument":5,"Count":1},)"
        R"({"ActionId":"X","ArgumentType":"System.Diagnostics.Process, System","Argument":{"a":1},"Count":1}]})";
    // Registration belongs to the class and not to a store, so it would outlast this test; it is
    // removed right after loading. It must be there before LoadQuests, which resolves the stored
    // type names.
    OfflineQuestArgumentConverter::RegisterRecord<FloorRecord>("ReachFloorActionContext");
    const auto& queued = rig.store->LoadQuests();
    OfflineQuestArgumentConverter::UnregisterRecord("ReachFloorActionContext");
    ASSERT_EQ(queued.size(), 4u);
    // Passing through FloorRecord drops the unknown Extra and writes the absent UsingExpressTicket
    // with its default, false.
    EXPECT_EQ(queued[0]->Argument->Get().dump(), R"({"Floor":4,"UsingExpressTicket":false})") << "read as the record";
    EXPECT_EQ(queued[1]->Argument->Get(), "Premium");
    ASSERT_TRUE(queued[2]->Argument->Get().is_number_integer());
    EXPECT_EQ(queued[2]->Argument->Get().get<int64_t>(), int64_t{5});
    EXPECT_EQ(queued[3]->Argument->Get().dump(), R"({"a":1})") << "an unknown name keeps the object";
    EXPECT_EQ(rig.logger->Errors(),
              (std::vector<std::string>{"Failed to find type: System.Diagnostics.Process, System"}));
    // Not every name can be registered: this one is refused with an exception, not silently
    // ignored.
    EXPECT_THROW(OfflineQuestArgumentConverter::RegisterRecord<FloorRecord>("Some.Other.Type"),
                 Runtime::ArgumentException);
}

// The answer may come after its owners let the sender go (the application that reported the
// action ended meanwhile): the sender and its queue stay while the send is out, and take the answer.
TEST(OfflineQuestQueueTest, ASenderLetGoWhileItsSendIsOutStaysToTakeTheAnswer) {
    QueueRig rig;
    rig.online->pending.emplace();
    auto pending = *rig.online->pending;
    ASSERT_TRUE(rig.processor->ProcessAsync("OpenChest", "Free", 1, {}).IsCompletedSuccessfully());
    ASSERT_EQ(rig.online->sent.size(), 1u);
    // Weak pointers watch the two objects without keeping them alive. The rig's own references are
    // released below, so what holds them after that is the send in progress.
    const std::weak_ptr<OfflineQuestSender> sender = rig.sender;
    const std::weak_ptr<OfflineQuestStateHandler> store = rig.store;
    rig.processor.reset();
    rig.sender.reset();
    rig.store.reset();
    EXPECT_FALSE(sender.expired());
    EXPECT_FALSE(store.expired());
    pending.SetResult();
    EXPECT_EQ(rig.File(), R"({"OfflineQuestActions":[]})") << "the sent action leaves the queue";
    EXPECT_TRUE(rig.logger->Warnings().empty());
    EXPECT_TRUE(sender.expired()) << "and the sender goes once it has";
    EXPECT_TRUE(store.expired());
}

// The first send takes Free and stays out, the second finds it running and polls on the clock, and
// Premium is queued meanwhile. The first answer removes just Free; the second send then wakes and
// carries Premium. Emptying the whole queue after the first answer would lose Premium.
TEST(OfflineQuestQueueTest, AnActionQueuedDuringASendStaysAndTwoSendsTogetherSendOnce) {
    auto clock = std::make_shared<OfflineQuestQueueTestsStepClock>();
    Runtime::SetDelayScheduler(clock);
    QueueRig rig;
    rig.session->connected = false;
    (void)rig.processor->ProcessAsync("OpenChest", "Free", 1, {});
    rig.session->connected = true;
    rig.online->pending.emplace();
    auto pending = *rig.online->pending;
    auto first = rig.sender->SendAsync(nullptr);
    auto second = rig.sender->SendAsync(nullptr);
    // With the session off, the Premium report is written to the queue and does not start a third
    // send.
    rig.session->connected = false;
    (void)rig.processor->ProcessAsync("OpenChest", "Premium", 1, {});  // queued while the send runs
    EXPECT_EQ(rig.online->sent.size(), 1u);
    clock->Fire();
    EXPECT_FALSE(second.IsCompleted()) << "still waiting for the first";
    pending.SetResult();
    EXPECT_TRUE(first.IsCompletedSuccessfully());
    // Connected again before the clock fires, so the second send finds a session when it wakes.
    rig.session->connected = true;
    clock->Fire();
    EXPECT_TRUE(second.IsCompletedSuccessfully());
    // The global scheduler is put back before the ASSERT below, which on failure would leave the
    // test at once with the step clock still installed for the tests that follow.
    Runtime::SetDelayScheduler(nullptr);
    ASSERT_EQ(rig.online->sent.size(), 2u);
    EXPECT_EQ(Ids(rig.online->sent[0]), (std::vector<std::string>{"OpenChest=Free"}));
    EXPECT_EQ(Ids(rig.online->sent[1]), (std::vector<std::string>{"OpenChest=Premium"}))
        << "the second send carries only what came after the first snapshot";
}

TEST(OfflineQuestQueueTest, AServerFailureKeepsTheFileAndLogsOneWarningAndCancellationReachesTheCaller) {
    QueueRig rig;
    rig.online->failure = true;
    (void)rig.processor->ProcessAsync("OpenChest", "Free", 1, {});
    EXPECT_EQ(rig.logger->Warnings().size(), 1u);
    EXPECT_NE(rig.File().find("OpenChest"), std::string::npos);

    rig.online->failure = false;
    rig.online->pending.emplace();
    auto pending = *rig.online->pending;
    Runtime::CancellationTokenSource cancellation;
    auto send = rig.sender->SendAsync(&cancellation);
    pending.SetException(std::make_exception_ptr(Runtime::OperationCanceledException()));
    EXPECT_TRUE(send.IsCanceled() || send.IsFaulted());
    EXPECT_EQ(rig.logger->Warnings().size(), 1u) << "a cancellation is not logged";
    // A guard left set by the cancelled send would keep this one waiting. It completes at once and
    // carries the OpenChest that stayed queued through both earlier attempts.
    EXPECT_TRUE(rig.sender->SendAsync(nullptr).IsCompletedSuccessfully()) << "the guard was cleared";
    EXPECT_EQ(rig.File(), R"({"OfflineQuestActions":[]})");
}

TEST(OfflineQuestQueueTest, AnUnreadableFileIsSetAsideAndTheNextReportWorks) {
    QueueRig rig;
    rig.session->connected = false;
    rig.files->files[Path()] = "{not json";
    ASSERT_TRUE(rig.processor->ProcessAsync("OpenChest", "Free", 1, {}).IsCompletedSuccessfully());
    // The damaged text is kept unchanged under the other path, and the queue starts again from
    // empty with the new report as its sole entry.
    EXPECT_EQ(rig.files->files.at(OfflineQuestStateHandler::SetAsidePath()), "{not json");
    EXPECT_EQ(
        rig.File(),
        R"({"OfflineQuestActions":[{"ActionId":"OpenChest","ArgumentType":"GachaType","Argument":"Free","Count":1}]})");
    EXPECT_EQ(rig.logger->Errors().size(), 1u);
}

}  // namespace
}  // namespace Brask::Tezra::SeasonPass
