/*
 * Plays simulated tower runs against a live game model and turns the outcomes into text lines. A
 * command owns the runner, simulator and waiter: the simulator calls the runner once per run and
 * hands back a TowerResult for each, which a tracker first aggregates and then logs. The event hat
 * hunt skips the simulator and drives the runner itself. The logger is shared and holds both
 * progress and report, so the simulator empties it before returning and the trackers append
 * afterwards. The model is shared by successive runs, and each run puts it back on the starting
 * floor first.
 */
#include "tower_of_fortune/tools/TowerSimulation.h"

#include <algorithm>
#include <utility>

#include "bootstrap/commons/tick/ITimeAwaiter.h"
#include "bootstrap/commons/tick/TaskTimeWaiter.h"
#include "player/sections/tower_of_fortune/config/RezidEdUrereruConfiguration.h"
#include "runtime/Exception.h"
#include "runtime/text/NumberFormatting.h"
#include "tower_of_fortune/model/RezidEdUrereruGameModel.h"

namespace Brask::Tezra::Tests::Validators {

// The bound is strict: the target itself is rejected, so a count of 0 checked against 0 throws and
// 1 passes.
void IntValidator::ValidateIsGreaterThan(int32_t value, int32_t target) {
    if (value > target) return;
    throw Runtime::ArgumentException("Value: " + std::to_string(value) +
                                     " should be greather than: " + std::to_string(target));
}

// Both ends are inclusive. With the runner's limits 1 and 60, floors 1 and 60 pass while 0 and 61
// throw.
void IntValidator::ValidateIsWithin(int32_t value, int32_t minimum, int32_t maximum) {
    if (minimum <= value && value <= maximum) return;
    throw Runtime::ArgumentException("Value: " + std::to_string(value) + " should be within " +
                                     std::to_string(minimum) + " and " + std::to_string(maximum));
}

}  // namespace Brask::Tezra::Tests::Validators

namespace Brask::Tezra::Towers {

namespace {

using Validators = Tests::Validators::IntValidator;

// Adds as unsigned because signed overflow is undefined behaviour in C++. The sum wraps instead:
// 2147483647 + 1 gives -2147483648.
int32_t Add(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b)); }

// Takes a double so that averages and int32_t counters, which convert exactly, share one format.
std::string Grouped(double value) { return Runtime::ToString(value, "0,0"); }

// The pointer to member picks which counter becomes the column. The result has one value per
// input, duplicates included, in ascending order, which LogPercentile relies on for its minimum.
// The input order is lost, so an index no longer leads back to a run.
std::vector<double> Extract(const std::vector<Stats>& stats, int32_t Stats::*member) {
    std::vector<double> values;
    values.reserve(stats.size());
    for (const Stats& s : stats) values.push_back(static_cast<double>(s.*member));
    std::sort(values.begin(), values.end());
    return values;
}

}  // namespace

namespace Calculators {

// Computes a 1-based rank r = (n - 1) * p + 1 and interpolates between the two values around it.
// For 10, 20, 30, 40 and p = 0.5, r is 2.5 and k is 2, so the result is 20 + 0.5 * (30 - 20) = 25.
double PercentileCalculator::Percentile(std::vector<double>& sequence, double excelPercentile) const {
    if (sequence.empty()) throw Runtime::ArgumentException("The sequence holds no value", "sequence");
    std::sort(sequence.begin(), sequence.end());
    const double n = static_cast<double>(sequence.size());
    const double r = (n - 1) * excelPercentile + 1;
    // The exact ends return early. A single value always leaves here for p from 0 to 1, since n -
    // 1 is 0 and r is 1; at r == n there is no next value to interpolate towards.
    if (r == 1) return sequence.front();
    if (r == n) return sequence.back();
    const auto k = static_cast<size_t>(r);
    // Keeps both k - 1 and k valid as indexes below. A p above 1 ends at the largest value: 1.5
    // over four values gives r = 5.5 and k = 5.
    if (k < 1 || k >= sequence.size()) return r < 1 ? sequence.front() : sequence.back();
    return sequence[k - 1] + (r - static_cast<double>(k)) * (sequence[k] - sequence[k - 1]);
}

// Each counter is copied by hand into a fresh Stats, so a counter added to the struct must be
// added here too, or it drops out of every total built with this method.
Stats StatsCalculator::Sum(const Stats& a, const Stats& b) {
    Stats s;
    s.GemsGained = Add(a.GemsGained, b.GemsGained);
    s.FeathersGained = Add(a.FeathersGained, b.FeathersGained);
    s.HatsGained = Add(a.HatsGained, b.HatsGained);
    s.SpellsGained = Add(a.SpellsGained, b.SpellsGained);
    s.FoodGained = Add(a.FoodGained, b.FoodGained);
    s.PigsEncountered = Add(a.PigsEncountered, b.PigsEncountered);
    s.GemsSpent = Add(a.GemsSpent, b.GemsSpent);
    s.BlackPearlsGained = Add(a.BlackPearlsGained, b.BlackPearlsGained);
    s.FreeBirdTokensGained = Add(a.FreeBirdTokensGained, b.FreeBirdTokensGained);
    s.TOFExpressTicketsGained = Add(a.TOFExpressTicketsGained, b.TOFExpressTicketsGained);
    s.PigDetectorChargedGained = Add(a.PigDetectorChargedGained, b.PigDetectorChargedGained);
    s.EventCurrencyGained = Add(a.EventCurrencyGained, b.EventCurrencyGained);
    s.JackpotEggShardsGained = Add(a.JackpotEggShardsGained, b.JackpotEggShardsGained);
    return s;
}

std::vector<double> StatsCalculator::GetGemsSpent(const std::vector<Stats>& s) { return Extract(s, &Stats::GemsSpent); }
std::vector<double> StatsCalculator::GetGemsGained(const std::vector<Stats>& s) {
    return Extract(s, &Stats::GemsGained);
}
std::vector<double> StatsCalculator::GetFeathersGained(const std::vector<Stats>& s) {
    return Extract(s, &Stats::FeathersGained);
}
std::vector<double> StatsCalculator::GetEventCurrency(const std::vector<Stats>& s) {
    return Extract(s, &Stats::EventCurrencyGained);
}
std::vector<double> StatsCalculator::GetJackpotShards(const std::vector<Stats>& s) {
    return Extract(s, &Stats::JackpotEggShardsGained);
}

}  // namespace Calculators

namespace Logger {

// Takes the data by value, so the sorting done by Percentile touches only this copy. Empty data
// throws before the average divides by the size.
void TowerLogger::LogPercentile(std::vector<double> data, const std::string& statName) {
    if (data.empty()) throw Runtime::ArgumentException("No value to summarise", "data");
    double sum = 0;
    for (double value : data) sum += value;
    Log("Average " + statName + ": " + Grouped(sum / static_cast<double>(data.size())));
    // Read before the first Percentile call sorts the copy, so the minimum is right only when the
    // caller passes ascending data.
    Log("Min " + statName + ": " + Grouped(data.front()));
    // The first entry spells out std::pair so that the element type of the list can be deduced;
    // the bare braces after it convert to that type.
    for (auto [label, p] : {std::pair{"5%", 0.05}, {"25%", 0.25}, {"50%", 0.5}, {"75%", 0.75}, {"95%", 0.95}})
        Log(std::string(label) + ": " + statName + ": " + Grouped(m_percentile.Percentile(data, p)));
    Log("Max " + statName + ": " + Grouped(data.back()));
}

}  // namespace Logger

namespace Runner {

TowerRunner::TowerRunner(std::shared_ptr<RezidEdUrereru::IRezidEdUrereruGameModel> model,
                         std::shared_ptr<ConfigurationProvider> configurationProvider, DealWaiter waitForDeal)
    : m_model(std::move(model)),
      m_configurationProvider(std::move(configurationProvider)),
      m_waitForDeal(std::move(waitForDeal)) {}

// Plays one run synchronously and records results under the floor they were picked on. The model
// decides the next floor, so the loop ends only once the model reports a floor above floorToReach.
// If it climbs one floor per pick, a limit of 3 fills keys 1, 2 and 3 and stops at 4.
TowerResult TowerRunner::RunTower(int32_t floorToReach) {
    Validators::ValidateIsWithin(floorToReach, MIN_FLOORS, MAX_FLOORS);
    TowerResult result;
    m_model->SetFloorNumber(STARTING_FLOOR);
    m_model->SetLogEnabled(false);
    int32_t floor = STARTING_FLOOR;
    while (floor <= floorToReach) {
        // An empty function tests false and is skipped; calling it would throw
        // std::bad_function_call.
        if (m_waitForDeal) m_waitForDeal();
        RezidEdUrereru::CardSelectionContext selection = m_model->SelectCardAtIndex(CARD_INDEX_TO_PICK);
        // The key is the floor read before the pick, because the model's own number may have moved
        // by now. operator[] creates the entry on the first visit, and a further pick on the same
        // floor adds to it.
        FloorResult& floorResult = result.FloorResults[floor];
        floorResult.Outcomes.push_back(selection);
        // The pig is continued before the stats are read below, so the floor's figures are taken
        // after the payment call.
        if (dynamic_cast<RezidEdUrereru::Cards::PigCard*>(selection.SelectedCard.get()))
            m_model->ContinueAndTrackPayment(CARD_INDEX_TO_PICK, false);
        // Adds the model's Stats as they stand now, the same source that RunStats is read from at
        // the end, and not the difference from the previous floor.
        floorResult.Stats = Calculators::StatsCalculator::Sum(floorResult.Stats, m_model->Stats());
        // A repick offer is declined: the run moves up instead of picking the floor for ever.
        if (selection.IsRepick) m_model->SetFloorNumber(m_model->FloorNumber() + 1);
        floor = m_model->FloorNumber();
    }
    // Adding to a fresh Stats yields a separate copy, taken before MarkComplete so that the totals
    // do not depend on what completion does to the model.
    result.RunStats = Calculators::StatsCalculator::Sum(Stats(), m_model->Stats());
    m_model->MarkComplete();
    m_model->SetLogEnabled(true);
    return result;
}

}  // namespace Runner

namespace Simulator {

TowerSimulator::TowerSimulator(std::shared_ptr<Runner::ITowerRunner> runner,
                               std::shared_ptr<Logger::TowerLogger> logger,
                               std::shared_ptr<Brask::Tezra::Commons::Tick::ITimeAwaiter> waiter)
    : m_runner(std::move(runner)), m_logger(std::move(logger)), m_waiter(std::move(waiter)) {}

// Runs one tower per loop pass and returns the results in the order played. The floor limit is not
// checked here but by RunTower, so a bad one fails on the first run.
Runtime::Task<std::vector<Runner::TowerResult>> TowerSimulator::SimulateAsync(int32_t simulations, int32_t floors) {
    // At least one run is required, which also guarantees the trackers a non-empty result to
    // average.
    Validators::ValidateIsGreaterThan(simulations, 0);
    std::vector<Runner::TowerResult> results;
    while (static_cast<int32_t>(results.size()) < simulations) {
        results.push_back(m_runner->RunTower(floors));
        // Clearing first leaves a single progress line in the log instead of one per run.
        m_logger->Logs.clear();
        m_logger->Log("Simulation progress: " + std::to_string(results.size()) + "/" + std::to_string(simulations));
        // RunTower does not suspend, so this wait is the one point in the loop where other work
        // can get a turn.
        Runtime::Task<> waiting = m_waiter->WaitForMillisecondsAsync(1);
        co_await waiting;
    }
    // Removes the last progress line, so the tracker's report starts on an empty log.
    m_logger->Logs.clear();
    co_return results;
}

}  // namespace Simulator

namespace Trackers {

// Merges the jackpot floors of all runs, then averages. Only the two gem counters are divided; the
// other counters in the returned Stats remain sums over the runs.
JackpotData JackpotTracker::ProcessResults(const std::vector<Runner::TowerResult>& results) {
    JackpotData data;
    for (const Runner::TowerResult& run : results)
        for (const auto& [floor, floorResult] : run.FloorResults) {
            // Keeps multiples of the interval: floors 5, 10, 15 and so on. A run to floor 4
            // contributes nothing.
            if (floor % JACKPOT_INTERVAL != 0) continue;
            auto found = data.StatsPerJackpotFloors.find(floor);
            if (found == data.StatsPerJackpotFloors.end()) data.StatsPerJackpotFloors.emplace(floor, floorResult.Stats);
            else found->second = Calculators::StatsCalculator::Sum(found->second, floorResult.Stats);
        }
    const auto runs = static_cast<int32_t>(results.size());
    // No runs means no entries, and the early return keeps the divisions below away from zero.
    if (runs == 0) return data;
    for (auto& [floor, stats] : data.StatsPerJackpotFloors) {
        // Integer division drops the fraction: 100 gems over 3 runs become 33. The divisor is the
        // number of runs, not the number that reached this floor.
        stats.GemsSpent /= runs;
        stats.GemsGained /= runs;
    }
    return data;
}

void JackpotTracker::LogJackpotStats(Logger::TowerLogger& logger, const JackpotData& data) {
    logger.Log("Average stats per jackpot floor");
    for (const auto& [floor, stats] : data.StatsPerJackpotFloors)
        logger.Log("Floor: " + std::to_string(floor) + " Gems Spent: " + Grouped(stats.GemsSpent) +
                   " Gems Gained: " + Grouped(stats.GemsGained));
}

// Each column is sorted on its own, so equal indexes in two columns do not belong to the same run.
StatsData StatsTracker::ProcessResults(const std::vector<Runner::TowerResult>& results) {
    std::vector<Stats> runs;
    for (const Runner::TowerResult& run : results) runs.push_back(run.RunStats);
    StatsData data;
    data.GemsSpent = Calculators::StatsCalculator::GetGemsSpent(runs);
    data.GemsGained = Calculators::StatsCalculator::GetGemsGained(runs);
    data.EventCurrency = Calculators::StatsCalculator::GetEventCurrency(runs);
    data.FeathersGained = Calculators::StatsCalculator::GetFeathersGained(runs);
    data.JackpotShardsGained = Calculators::StatsCalculator::GetJackpotShards(runs);
    return data;
}

// The list holds pointers, so building it copies no vectors; LogPercentile makes its own copy of
// each. An empty column makes it throw, so the data must come from at least one run.
void StatsTracker::LogStats(Logger::TowerLogger& logger, const StatsData& data) {
    for (const auto& [values, name] : {std::pair{&data.GemsSpent, "Gems Spent"},
                                       {&data.GemsGained, "Gems Gained"},
                                       {&data.FeathersGained, "Feathers Gained"},
                                       {&data.EventCurrency, "Event Currency"},
                                       {&data.JackpotShardsGained, "Jackpot Shards"}}) {
        logger.Log("----------");
        logger.LogPercentile(*values, name);
    }
}

PigsData PigsTracker::ProcessResults(const std::vector<Runner::TowerResult>& results) {
    PigsData data;
    for (const Runner::TowerResult& run : results) {
        // Counts by the floor number stored in the outcome, not by the map key. Adding 0.0 for
        // other cards still creates the entry, so floors without pigs are reported at zero.
        for (const auto& [floor, floorResult] : run.FloorResults)
            for (const RezidEdUrereru::CardSelectionContext& outcome : floorResult.Outcomes)
                data.PigsPerFloor[outcome.FloorNumber] +=
                    dynamic_cast<RezidEdUrereru::Cards::PigCard*>(outcome.SelectedCard.get()) ? 1.0 : 0.0;
        // This total comes from the model's own pig counter, independently of the cards counted
        // above.
        data.AveragePigsFoundPerTowerRun += run.RunStats.PigsEncountered;
    }
    const double runs = static_cast<double>(results.size());
    if (runs == 0) return data;
    // Turns counts into pigs per run: 3 pigs on a floor over 4 runs give 0.75, which the log
    // writes as a percentage.
    for (auto& [floor, pigs] : data.PigsPerFloor) pigs /= runs;
    data.AveragePigsFoundPerTowerRun /= runs;
    return data;
}

void PigsTracker::LogPigsPerFloor(Logger::TowerLogger& logger, const PigsData& data) {
    logger.Log("Average pigs per floor");
    for (const auto& [floor, pigs] : data.PigsPerFloor)
        logger.Log("Floor: " + std::to_string(floor) + " Pigs: " + Runtime::ToString(pigs, "P0"));
}

EventHatsTracker::EventHatsTracker(std::shared_ptr<Runner::ITowerRunner> runner,
                                   std::shared_ptr<Logger::TowerLogger> logger,
                                   std::shared_ptr<Brask::Tezra::Commons::Tick::ITimeAwaiter> waiter)
    : m_runner(std::move(runner)), m_logger(std::move(logger)), m_waiter(std::move(waiter)) {}

// One hunt: replays whole towers and adds up their stats. The hat count is checked only between
// runs, so the run that finds the last hat is played to its end and counted in full. When the run
// limit stops the hunt first, the total is returned just the same.
Stats EventHatsTracker::FindAllHats(int32_t floors) {
    Stats total;
    std::set<std::string> found;
    // Counting from 1 with a strict comparison allows MAX_TOWER_RUNS - 1 runs, which is 99.
    for (int32_t run = 1; run < MAX_TOWER_RUNS && static_cast<int32_t>(found.size()) < HATS_TO_FIND; ++run) {
        const Runner::TowerResult result = m_runner->RunTower(floors);
        total = Calculators::StatsCalculator::Sum(total, result.RunStats);
        for (const auto& [floor, floorResult] : result.FloorResults)
            for (const RezidEdUrereru::CardSelectionContext& outcome : floorResult.Outcomes) {
                // The cast gives null for cards that are not rewards. A hat counts only when it
                // carries drop info, and the set ignores a BirdId found before, in this run or an
                // earlier one.
                const auto* card = dynamic_cast<const RezidEdUrereru::Cards::RewardCard*>(outcome.SelectedCard.get());
                if (card && card->IsEventHat() && card->HatEventDropInfo())
                    found.insert(card->HatEventDropInfo()->BirdId);
            }
    }
    return total;
}

// Each loop pass is a complete hunt of up to 99 runs without suspension, so progress moves per
// hunt and not per run.
Runtime::Task<std::vector<double>> EventHatsTracker::TrackAsync(int32_t simulations, int32_t floors) {
    Validators::ValidateIsGreaterThan(simulations, 0);
    std::vector<Stats> hunts;
    for (int32_t i = 0; i < simulations; ++i) {
        hunts.push_back(FindAllHats(floors));
        m_logger->Logs.clear();
        m_logger->Log("Simulation progress: " + std::to_string(i) + "/" + std::to_string(simulations));
        Runtime::Task<> waiting = m_waiter->WaitForMillisecondsAsync(1);
        co_await waiting;
    }
    // GetGemsSpent also sorts the values, which the percentile report needs.
    co_return Calculators::StatsCalculator::GetGemsSpent(hunts);
}

// Clears the log itself, since TrackAsync leaves its last progress line there.
void EventHatsTracker::LogStatsPerSimulation(Logger::TowerLogger& logger, std::vector<double> gemsSpent) {
    logger.Logs.clear();
    logger.Log("Event Hats");
    logger.LogPercentile(std::move(gemsSpent), "Gems");
}

// Members are initialised in the order the class declares them, not the order written here.
// m_simulator copies the logger, runner and waiter, so it has to stay declared after them.
BaseCommand::BaseCommand(std::shared_ptr<Logger::TowerLogger> logger,
                         std::shared_ptr<RezidEdUrereru::IRezidEdUrereruGameModel> model,
                         std::shared_ptr<Runner::TowerRunner::ConfigurationProvider> configurationProvider,
                         Runner::TowerRunner::DealWaiter waitForDeal,
                         std::shared_ptr<Brask::Tezra::Commons::Tick::ITimeAwaiter> waiter)
    : m_logger(std::move(logger)),
      m_runner(std::make_shared<Runner::TowerRunner>(std::move(model), std::move(configurationProvider),
                                                     std::move(waitForDeal))),
      m_waiter(waiter ? std::move(waiter) : std::make_shared<Brask::Tezra::Commons::Tick::TaskTimeWaiter>()),
      m_simulator(std::make_shared<Simulator::TowerSimulator>(m_runner, m_logger, m_waiter)) {
    // Checked in the body, after the simulator has merely stored the pointer; a null logger
    // therefore throws before anything is logged.
    if (!m_logger) throw Runtime::ArgumentNullException("logger");
}

// The coroutine reads m_logger after the await, so the command must outlive the returned task.
Runtime::Task<void> JackpotCommand::ExecuteAsync(int32_t simulations, int32_t floors) {
    Runtime::Task<std::vector<Runner::TowerResult>> simulating = m_simulator->SimulateAsync(simulations, floors);
    std::vector<Runner::TowerResult> results = co_await simulating;
    JackpotTracker::LogJackpotStats(*m_logger, JackpotTracker::ProcessResults(results));
}

Runtime::Task<void> StatsCommand::ExecuteAsync(int32_t simulations, int32_t floors) {
    Runtime::Task<std::vector<Runner::TowerResult>> simulating = m_simulator->SimulateAsync(simulations, floors);
    std::vector<Runner::TowerResult> results = co_await simulating;
    // The simulation rejects a count below 1, so the columns are never empty here and the
    // percentile lines can be written.
    StatsTracker::LogStats(*m_logger, StatsTracker::ProcessResults(results));
}

Runtime::Task<void> PigsCommand::ExecuteAsync(int32_t simulations, int32_t floors) {
    Runtime::Task<std::vector<Runner::TowerResult>> simulating = m_simulator->SimulateAsync(simulations, floors);
    std::vector<Runner::TowerResult> results = co_await simulating;
    PigsTracker::LogPigsPerFloor(*m_logger, PigsTracker::ProcessResults(results));
}

Runtime::Task<void> EventHatsCommand::ExecuteAsync(int32_t simulations, int32_t floors) {
    // The hunts drive the runner directly; the tracker lives as long as this task.
    auto tracker = std::make_shared<EventHatsTracker>(m_runner, m_logger, m_waiter);
    Runtime::Task<std::vector<double>> tracking = tracker->TrackAsync(simulations, floors);
    std::vector<double> gemsSpent = co_await tracking;
    // LogStatsPerSimulation is the last step, as it wipes the log before writing the report.
    EventHatsTracker::LogStatsPerSimulation(*m_logger, std::move(gemsSpent));
}

}  // namespace Trackers

}  // namespace Brask::Tezra::Towers
