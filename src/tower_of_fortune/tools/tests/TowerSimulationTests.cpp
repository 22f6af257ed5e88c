// The balancing simulator over a scripted model: the argument checks, the percentile, the runner
// (pigs, repick offers), the simulator's progress and the jackpot and pigs reports.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bootstrap/commons/tick/ITimeAwaiter.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"
#include "tower_of_fortune/data_driven/tests/DataDrivenTestSupport.h"
#include "tower_of_fortune/model/RezidEdUrereruGameModel.h"
#include "tower_of_fortune/model/tests/TowerTestRewards.h"
#include "tower_of_fortune/tools/TowerSimulation.h"

namespace Brask::Tezra::Towers {
namespace {

namespace Tower = RezidEdUrereru;
using GameServer::Common::Models::Rewards::RewardType;
using Tower::Testing::MakeReward;

// Answers each pick from `script` (floor -> what happens): "pig" locks until a continue, "repick"
// offers a repick and stays, anything else gives gems and moves up.
class ScriptModel final : public Tower::IRezidEdUrereruGameModel {
public:
    // The second argument counts the picks already made on the floor, so it is 0 for the first
    // pick and 1 for the pick after a continue.
    std::function<std::string(int32_t floor, int32_t pickOnFloor)> script = [](int32_t, int32_t) { return "gems"; };
    int32_t gemsPerPick = 1;
    int32_t floor = 1;
    int32_t picksOnFloor = 0;
    // Counts over the model's whole life; MarkComplete leaves it alone, so the bird names built
    // from it stay distinct from run to run.
    int32_t picks = 0;
    int32_t runs = 0;
    // Each pick then hands out an event hat of a bird never seen before.
    bool newHatEachPick = false;
    bool log = true;
    Tower::RezidEdUrereruStats stats;

    int32_t FloorNumber() const override { return floor; }
    bool LogEnabled() const override { return log; }
    void SetLogEnabled(bool enabled) override { log = enabled; }
    Tower::RezidEdUrereruStats& Stats() override { return stats; }
    int32_t InitialSeed() const override { return 0; }
    // Clears the stats along with the floor, so whoever wants a run's figures has to copy them
    // before ending the run.
    void MarkComplete() override {
        ++runs;
        floor = 1;
        stats = {};
    }
    Tower::CardSelectionContext SelectCardAtIndex(int32_t index) override {
        // Without this cap a script that never moves up, such as a repick the runner keeps
        // accepting, would hang the test instead of failing it.
        if (++picks > 10000) throw Runtime::InvalidOperationException("the run never ends");
        Tower::CardSelectionContext selection;
        selection.FloorNumber = floor;
        selection.SelectedCardIndex = index;
        // The count goes up even when the floor stays, which lets a script answer "pig" once and
        // "gems" on the next pick of the same floor.
        const std::string what = script(floor, picksOnFloor++);
        if (what == "pig") {
            selection.SelectedCard = std::make_shared<Tower::Cards::PigCard>();
            // The floor is left unchanged, so the pick that follows the continue lands on the same
            // floor.
            stats.PigsEncountered += 1;
            return selection;
        }
        auto card = std::make_shared<Tower::Cards::RewardCard>(MakeReward(RewardType::HardCurrency, gemsPerPick), false,
                                                               std::nullopt);
        if (newHatEachPick) {
            GameServer::Common::Models::Events::HatDropInfo drop;
            // With picks already raised to 1 or more, the names run "bird1", "bird2" and so on.
            drop.BirdId = "bird" + std::to_string(picks);
            card = std::make_shared<Tower::Cards::RewardCard>(MakeReward(RewardType::HardCurrency, gemsPerPick), false,
                                                              drop);
            card->SetIsEventHat(true);
        }
        selection.SelectedCard = card;
        // Comes before the repick check, so a pick that offers a repick has its gems counted too.
        stats.GemsGained += gemsPerPick;
        if (what == "repick") {
            // The model does not move up here: a runner that declines must call SetFloorNumber
            // itself, or it gets the same offer again.
            selection.IsRepick = true;
            return selection;
        }
        // The selection took its FloorNumber earlier, so it names the floor the card was picked
        // on, not the one reached.
        SetFloorNumber(floor + 1);
        return selection;
    }
    // Charges a flat 10 gems whatever amount is passed, and nothing for a video, so GemsSpent
    // divided by 10 gives the number of paid continues.
    void ContinueAndTrackPayment(int32_t, bool video) override {
        if (!video) stats.GemsSpent += 10;
    }
    void SetFloorNumber(int32_t value) override {
        floor = value;
        picksOnFloor = 0;
    }
    std::optional<Rewards::RewardList> CollectRewards() override { return std::nullopt; }
};

// Waits complete at once, so the simulations take no real time. Only the millisecond waits are
// counted, and the tests read that count as one pause per simulated run.
class TowerSimulationTestsWaiter final : public Brask::Tezra::Commons::Tick::ITimeAwaiter {
public:
    int waits = 0;
    Runtime::Task<> WaitForSecondsAsync(float) override { return Runtime::CompletedTask(); }
    Runtime::Task<> WaitForMillisecondsAsync(int32_t) override {
        ++waits;
        return Runtime::CompletedTask();
    }
};

// Only ArgumentException is turned into text; another exception escapes and fails the test. "no
// error" makes a check that did not fire show up as a mismatch.
std::string TowerSimulationTestsMessageOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const Runtime::ArgumentException& error) {
        return error.what();
    }
    return "no error";
}

TEST(TowerSimulationTest, ArgumentChecksKeepTheirTexts) {
    auto model = std::make_shared<ScriptModel>();
    auto runner = std::make_shared<Runner::TowerRunner>(model, nullptr);
    // Both ends of the range are covered: 0 and 61 are refused, while 60 is accepted and gives one
    // result per floor.
    EXPECT_EQ(TowerSimulationTestsMessageOf([&] { runner->RunTower(61); }), "Value: 61 should be within 1 and 60");
    EXPECT_EQ(TowerSimulationTestsMessageOf([&] { runner->RunTower(0); }), "Value: 0 should be within 1 and 60");
    EXPECT_EQ(runner->RunTower(60).FloorResults.size(), 60u);

    auto logger = std::make_shared<Logger::TowerLogger>();
    Simulator::TowerSimulator simulator(runner, logger, std::make_shared<TowerSimulationTestsWaiter>());
    // Called outside the helper on purpose: the failed check must not throw at the caller but has
    // to be stored in the task, from which RethrowError brings it out.
    auto none = simulator.SimulateAsync(0, 5);
    EXPECT_EQ(TowerSimulationTestsMessageOf([&] { Tower::Testing::RethrowError(none); }),
              "Value: 0 should be greather than: 0");
}

TEST(TowerSimulationTest, PercentileInterpolatesInclusively) {
    Calculators::PercentileCalculator calculator;
    std::vector<double> values{5, 3, 1, 4, 2};
    // The rank is p * (n - 1) over the sorted values: 0.05 * 4 = 0.2, a fifth of the way from 1 to
    // 2, hence 1.2. Likewise 0.95 * 4 = 3.8 gives 4.8, while 0.25 and 0.5 fall exactly on a value.
    EXPECT_DOUBLE_EQ(calculator.Percentile(values, 0.05), 1.2);
    EXPECT_DOUBLE_EQ(calculator.Percentile(values, 0.25), 2);
    EXPECT_DOUBLE_EQ(calculator.Percentile(values, 0.5), 3);
    EXPECT_DOUBLE_EQ(calculator.Percentile(values, 0.95), 4.8);
    std::vector<double> one{7};
    // With a single value the rank is 0 for every p, and there is no neighbour to interpolate
    // towards.
    for (double p : {0.0, 0.3, 1.0}) EXPECT_DOUBLE_EQ(calculator.Percentile(one, p), 7);
}

TEST(TowerSimulationTest, RunnerContinuesPigsAndDeclinesRepicks) {
    auto model = std::make_shared<ScriptModel>();
    model->script = [](int32_t floor, int32_t pick) {
        if (floor == 2 && pick == 0) return "pig";
        if (floor == 3) return "repick";  // offered on every pick of floor 3
        return "gems";
    };
    Runner::TowerRunner runner(model, nullptr);
    Runner::TowerResult result = runner.RunTower(4);
    EXPECT_EQ(result.FloorResults.size(), 4u);
    EXPECT_EQ(result.FloorResults.at(2).Outcomes.size(), 2u);  // the pig, then the pick after the continue
    // One outcome shows that the offer was declined; accepting it would add picks on floor 3
    // without end, as the script repeats it.
    EXPECT_EQ(result.FloorResults.at(3).Outcomes.size(), 1u);
    // The model's own stats are already cleared by MarkComplete at this point, so the result must
    // hold a copy taken before the run ended.
    EXPECT_EQ(result.RunStats.GemsSpent, 10);
    EXPECT_EQ(result.RunStats.PigsEncountered, 1);
    EXPECT_EQ(model->floor, 1);  // the run was ended
    // Logging was on before the run and has to be on after it.
    EXPECT_TRUE(model->log);
}

TEST(TowerSimulationTest, SimulatorReportsProgressAndJackpotAveragesTruncate) {
    auto model = std::make_shared<ScriptModel>();
    auto runner = std::make_shared<Runner::TowerRunner>(model, nullptr);
    auto logger = std::make_shared<Logger::TowerLogger>();
    auto waiter = std::make_shared<TowerSimulationTestsWaiter>();
    Simulator::TowerSimulator simulator(runner, logger, waiter);

    // The arguments are runs, then floors. Four floors end below the first jackpot floor, 5, so
    // the report is its heading alone.
    auto four = simulator.SimulateAsync(1, 4).Result();
    Logger::TowerLogger report;
    Trackers::JackpotTracker::LogJackpotStats(report, Trackers::JackpotTracker::ProcessResults(four));
    EXPECT_EQ(report.Logs, (std::vector<std::string>{"Average stats per jackpot floor"}));

    auto twelve = simulator.SimulateAsync(2, 12).Result();
    // One wait from the first call and two from the second, as the waiter is shared by both.
    EXPECT_EQ(waiter->waits, 3);
    // The progress lines are gone from the simulator's logger once the simulation is over.
    EXPECT_TRUE(logger->Logs.empty());
    Trackers::JackpotData data = Trackers::JackpotTracker::ProcessResults(twelve);
    report.Logs.clear();
    Trackers::JackpotTracker::LogJackpotStats(report, data);
    ASSERT_EQ(report.Logs.size(), 3u);
    // The gems are the run's total up to that floor: at 1 gem a pick, floor 5 shows 05 and floor
    // 10 shows 10. Amounts are padded to two digits.
    EXPECT_EQ(report.Logs[1], "Floor: 5 Gems Spent: 00 Gems Gained: 05");
    EXPECT_EQ(report.Logs[2], "Floor: 10 Gems Spent: 00 Gems Gained: 10");

    // 7 gems over 2 runs average 3.
    std::vector<Runner::TowerResult> runs(2);
    runs[0].FloorResults[5].Stats.GemsGained = 7;
    // Indexing creates an entry of zeros, so this run counts in the divisor: 7 / 2 = 3.5, cut to
    // 3.
    runs[1].FloorResults[5];
    EXPECT_EQ(Trackers::JackpotTracker::ProcessResults(runs).StatsPerJackpotFloors.at(5).GemsGained, 3);
}

TEST(TowerSimulationTest, PigsAndStatsReports) {
    auto model = std::make_shared<ScriptModel>();
    model->script = [](int32_t floor, int32_t pick) { return floor == 2 && pick == 0 ? "pig" : "gems"; };
    Runner::TowerRunner runner(model, nullptr);
    std::vector<Runner::TowerResult> runs{runner.RunTower(3), runner.RunTower(3)};
    // The runner shares this model, so the new script applies to the next two runs: two runs with
    // a pig on floor 2, then two without.
    model->script = [](int32_t, int32_t) { return "gems"; };
    runs.push_back(runner.RunTower(3));
    runs.push_back(runner.RunTower(3));

    Logger::TowerLogger report;
    Trackers::PigsTracker::LogPigsPerFloor(report, Trackers::PigsTracker::ProcessResults(runs));
    ASSERT_EQ(report.Logs.size(), 4u);
    EXPECT_EQ(report.Logs[1].substr(0, 16), "Floor: 1 Pigs: 0");
    // Floor 2 had 2 pigs in 4 runs, one half. Searching for "50" leaves the rest of the line's
    // format open.
    EXPECT_NE(report.Logs[2].find("50"), std::string::npos);

    report.Logs.clear();
    Trackers::StatsTracker::LogStats(report, Trackers::StatsTracker::ProcessResults(runs));
    ASSERT_EQ(report.Logs.size(), 45u);
    EXPECT_EQ(report.Logs[0], "----------");
    // The four runs spent 10, 10, 0 and 0 gems: average 5, minimum 0, maximum 10.
    EXPECT_EQ(report.Logs[1], "Average Gems Spent: 05");
    EXPECT_EQ(report.Logs[2], "Min Gems Spent: 00");
    EXPECT_EQ(report.Logs[8], "Max Gems Spent: 10");
}

// The commands leave only their report in the logger; a failed check faults the task with its text.
TEST(TowerSimulationTest, CommandsLeaveTheirReportOrTheirError) {
    auto model = std::make_shared<ScriptModel>();
    model->script = [](int32_t floor, int32_t pick) { return floor == 2 && pick == 0 ? "pig" : "gems"; };
    auto logger = std::make_shared<Logger::TowerLogger>();
    auto waiter = std::make_shared<TowerSimulationTestsWaiter>();
    Trackers::StatsCommand stats(logger, model, nullptr, {}, waiter);
    stats.ExecuteAsync(2, 3).Wait();
    ASSERT_EQ(logger->Logs.size(), 45u);
    // Here both runs meet the pig and pay 10, unlike the mixed runs of the previous test.
    EXPECT_EQ(logger->Logs[1], "Average Gems Spent: 10");
    EXPECT_EQ(waiter->waits, 2);

    // The logger is shared by all the commands here, so it is emptied to let the next count cover
    // one report only.
    logger->Logs.clear();
    Trackers::PigsCommand pigs(logger, model, nullptr, {}, waiter);
    pigs.ExecuteAsync(1, 3).Wait();
    EXPECT_EQ(logger->Logs.front(), "Average pigs per floor");
    // The heading and one line for each of the 3 floors.
    EXPECT_EQ(logger->Logs.size(), 4u);

    logger->Logs.clear();
    Trackers::JackpotCommand jackpot(logger, model, nullptr, {}, waiter);
    jackpot.ExecuteAsync(1, 12).Wait();
    EXPECT_EQ(logger->Logs.size(), 3u);

    struct Failure {
        int32_t simulations, floors;
        const char* text;
    };
    // Each case breaks one limit and keeps the other argument valid, so the text shows which check
    // fired.
    for (const Failure& f : {Failure{0, 5, "Value: 0 should be greather than: 0"},
                             Failure{1, 61, "Value: 61 should be within 1 and 60"}}) {
        Trackers::JackpotCommand failing(logger, model, nullptr, {}, waiter);
        auto task = failing.ExecuteAsync(f.simulations, f.floors);
        EXPECT_EQ(TowerSimulationTestsMessageOf([&] { Tower::Testing::RethrowError(task); }), f.text);
    }
}

// A hunt ends after the run in which the seventh distinct hat turns up, else after 99 runs; its
// progress counts from 0.
TEST(TowerSimulationTest, EventHatHuntsStopAtSevenHatsOrNinetyNineRuns) {
    auto model = std::make_shared<ScriptModel>();
    model->newHatEachPick = true;  // three new hats a run on three floors: seven in the third run
    auto logger = std::make_shared<Logger::TowerLogger>();
    auto waiter = std::make_shared<TowerSimulationTestsWaiter>();
    Trackers::EventHatsTracker tracker(std::make_shared<Runner::TowerRunner>(model, nullptr), logger, waiter);
    auto hunting = tracker.TrackAsync(2, 3);
    // Only the line of the second hunt is left, so the one for 0/2 was removed before it was
    // written.
    EXPECT_EQ(logger->Logs, (std::vector<std::string>{"Simulation progress: 1/2"}));
    hunting.Result();
    // Each hunt has 6 hats after two runs and passes 7 in the third, which is still played out.
    // Hats are counted afresh per hunt; carried over, the second would stop after one run, for a
    // total of 4.
    EXPECT_EQ(model->runs, 6);

    model->newHatEachPick = false;
    // The model's count goes on across trackers, so it is zeroed to measure this command alone.
    model->runs = 0;
    Trackers::EventHatsCommand command(logger, model, nullptr, {}, waiter);
    command.ExecuteAsync(1, 2).Wait();
    EXPECT_EQ(model->runs, 99);
    ASSERT_EQ(logger->Logs.size(), 9u);
    EXPECT_EQ(logger->Logs[0], "Event Hats");
    // No pig turns up, so nothing is spent; the 2 gems gained in each run do not enter this
    // figure.
    EXPECT_EQ(logger->Logs[1], "Average Gems: 00");
}

}  // namespace
}  // namespace Brask::Tezra::Towers
