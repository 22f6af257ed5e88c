#pragma once
// A developer tool for balancing the tower: it plays the tower many times with a real game model
// and writes summary lines (the spread of gems spent and gained, averages by jackpot floor, pig
// draws per floor, gems spent until every event hat is found). The simulated player picks card 0
// on every floor, continues every pig with gems and never collects or leaves early; a repick
// offer counts as declined and the run moves up. Nothing in the game calls it.
//
// Numbers are written with "0,0" and percentages with "P0" in the current culture.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "runtime/tasks/Task.h"
#include "tower_of_fortune/model/RezidEdUrereruStats.h"
#include "tower_of_fortune/model/cards/CardSelection.h"

namespace Brask::Tezra::Commons::Tick {
class ITimeAwaiter;
}
namespace Brask::Tezra::RezidEdUrereru {
class IRezidEdUrereruGameModel;
struct RezidEdUrereruConfiguration;
}  // namespace Brask::Tezra::RezidEdUrereru

namespace Brask::Tezra::Tests::Validators {

class IntValidator {
public:
    // ArgumentException "Value: {0} should be greather than: {1}".
    static void ValidateIsGreaterThan(int32_t value, int32_t target);
    // ArgumentException "Value: {0} should be within {1} and {2}".
    static void ValidateIsWithin(int32_t value, int32_t minimum, int32_t maximum);
};

}  // namespace Brask::Tezra::Tests::Validators

namespace Brask::Tezra::Towers {

using Stats = RezidEdUrereru::RezidEdUrereruStats;

namespace Calculators {

class PercentileCalculator {
public:
    // The inclusive percentile with linear interpolation; sorts `sequence` in place.
    double Percentile(std::vector<double>& sequence, double excelPercentile) const;
};

class StatsCalculator {
public:
    // Every counter summed (wrapping as 32-bit counters do).
    static Stats Sum(const Stats& left, const Stats& right);
    static std::vector<double> GetGemsSpent(const std::vector<Stats>& stats);
    static std::vector<double> GetGemsGained(const std::vector<Stats>& stats);
    static std::vector<double> GetFeathersGained(const std::vector<Stats>& stats);
    static std::vector<double> GetEventCurrency(const std::vector<Stats>& stats);
    static std::vector<double> GetJackpotShards(const std::vector<Stats>& stats);
};

}  // namespace Calculators

namespace Logger {

class TowerLogger {
public:
    std::vector<std::string> Logs;
    void Log(std::string line) { Logs.push_back(std::move(line)); }
    // Average, min, 5 %, 25 %, 50 %, 75 %, 95 %, max of an ascending array.
    void LogPercentile(std::vector<double> data, const std::string& statName);

private:
    Calculators::PercentileCalculator m_percentile;
};

}  // namespace Logger

namespace Runner {

struct FloorResult {
    RezidEdUrereru::RezidEdUrereruStats Stats;
    std::vector<RezidEdUrereru::CardSelectionContext> Outcomes;
};

struct TowerResult {
    std::map<int32_t, FloorResult> FloorResults;
    RezidEdUrereru::RezidEdUrereruStats RunStats;
};

class ITowerRunner {
public:
    virtual ~ITowerRunner() = default;
    virtual TowerResult RunTower(int32_t floorToReach) = 0;
};

class TowerRunner final : public ITowerRunner {
public:
    static constexpr int32_t CARD_INDEX_TO_PICK = 0;
    static constexpr int32_t STARTING_FLOOR = 1;
    static constexpr int32_t MIN_FLOORS = 1;
    static constexpr int32_t MAX_FLOORS = 60;
    using ConfigurationProvider =
        Brask::Tezra::Commons::Configuration::IConfigurationDataProvider<RezidEdUrereru::RezidEdUrereruConfiguration>;
    // Waits for the model's current deal before each pick; a failed deal raises its error.
    using DealWaiter = std::function<void()>;

    TowerRunner(std::shared_ptr<RezidEdUrereru::IRezidEdUrereruGameModel> model,
                std::shared_ptr<ConfigurationProvider> configurationProvider, DealWaiter waitForDeal = {});

    TowerResult RunTower(int32_t floorToReach) override;

private:
    std::shared_ptr<RezidEdUrereru::IRezidEdUrereruGameModel> m_model;
    std::shared_ptr<ConfigurationProvider> m_configurationProvider;
    DealWaiter m_waitForDeal;
};

}  // namespace Runner

namespace Simulator {

class ITowerSimulator {
public:
    virtual ~ITowerSimulator() = default;
    virtual Runtime::Task<std::vector<Runner::TowerResult>> SimulateAsync(int32_t simulations, int32_t floors) = 0;
};

class TowerSimulator final : public ITowerSimulator {
public:
    TowerSimulator(std::shared_ptr<Runner::ITowerRunner> runner, std::shared_ptr<Logger::TowerLogger> logger,
                   std::shared_ptr<Brask::Tezra::Commons::Tick::ITimeAwaiter> waiter);
    Runtime::Task<std::vector<Runner::TowerResult>> SimulateAsync(int32_t simulations, int32_t floors) override;

private:
    std::shared_ptr<Runner::ITowerRunner> m_runner;
    std::shared_ptr<Logger::TowerLogger> m_logger;
    std::shared_ptr<Brask::Tezra::Commons::Tick::ITimeAwaiter> m_waiter;
};

}  // namespace Simulator

namespace Trackers {

struct JackpotData {
    std::map<int32_t, Stats> StatsPerJackpotFloors;
};
struct StatsData {
    std::vector<double> GemsSpent, GemsGained, EventCurrency, FeathersGained, JackpotShardsGained;
};
struct PigsData {
    std::map<int32_t, double> PigsPerFloor;
    double AveragePigsFoundPerTowerRun = 0;
};

class JackpotTracker {
public:
    static constexpr int32_t JACKPOT_INTERVAL = 5;
    static JackpotData ProcessResults(const std::vector<Runner::TowerResult>& results);
    static void LogJackpotStats(Logger::TowerLogger& logger, const JackpotData& data);
};

class StatsTracker {
public:
    static StatsData ProcessResults(const std::vector<Runner::TowerResult>& results);
    static void LogStats(Logger::TowerLogger& logger, const StatsData& data);
};

class PigsTracker {
public:
    static PigsData ProcessResults(const std::vector<Runner::TowerResult>& results);
    static void LogPigsPerFloor(Logger::TowerLogger& logger, const PigsData& data);
};

class EventHatsTracker {
public:
    static constexpr int32_t HATS_TO_FIND = 7;
    static constexpr int32_t MAX_TOWER_RUNS = 100;
    EventHatsTracker(std::shared_ptr<Runner::ITowerRunner> runner, std::shared_ptr<Logger::TowerLogger> logger,
                     std::shared_ptr<Brask::Tezra::Commons::Tick::ITimeAwaiter> waiter);
    // The gems spent by each hunt, ascending.
    Runtime::Task<std::vector<double>> TrackAsync(int32_t simulations, int32_t floors);
    // Runs until seven distinct event hats were picked, at most 99 runs.
    Stats FindAllHats(int32_t floors);
    static void LogStatsPerSimulation(Logger::TowerLogger& logger, std::vector<double> gemsSpent);

private:
    std::shared_ptr<Runner::ITowerRunner> m_runner;
    std::shared_ptr<Logger::TowerLogger> m_logger;
    std::shared_ptr<Brask::Tezra::Commons::Tick::ITimeAwaiter> m_waiter;
};

// A host's entry to the simulator: made over a logger, the game model and the configuration,
// executed once; the report is what `Logs` holds when the task completes (on an error, the lines
// written so far). The runner, the simulator and the time waiter are the command's own.
class BaseCommand {
public:
    // `waiter` defaults to the runtime's delay clock.
    BaseCommand(std::shared_ptr<Logger::TowerLogger> logger,
                std::shared_ptr<RezidEdUrereru::IRezidEdUrereruGameModel> model,
                std::shared_ptr<Runner::TowerRunner::ConfigurationProvider> configurationProvider,
                Runner::TowerRunner::DealWaiter waitForDeal = {},
                std::shared_ptr<Brask::Tezra::Commons::Tick::ITimeAwaiter> waiter = nullptr);
    virtual ~BaseCommand() = default;
    virtual Runtime::Task<void> ExecuteAsync(int32_t simulations, int32_t floors) = 0;

protected:
    std::shared_ptr<Logger::TowerLogger> m_logger;
    std::shared_ptr<Runner::TowerRunner> m_runner;
    std::shared_ptr<Brask::Tezra::Commons::Tick::ITimeAwaiter> m_waiter;
    std::shared_ptr<Simulator::TowerSimulator> m_simulator;
};

class JackpotCommand final : public BaseCommand {
public:
    using BaseCommand::BaseCommand;
    Runtime::Task<void> ExecuteAsync(int32_t simulations, int32_t floors) override;
};

class StatsCommand final : public BaseCommand {
public:
    using BaseCommand::BaseCommand;
    Runtime::Task<void> ExecuteAsync(int32_t simulations, int32_t floors) override;
};

class PigsCommand final : public BaseCommand {
public:
    using BaseCommand::BaseCommand;
    Runtime::Task<void> ExecuteAsync(int32_t simulations, int32_t floors) override;
};

class EventHatsCommand final : public BaseCommand {
public:
    using BaseCommand::BaseCommand;
    Runtime::Task<void> ExecuteAsync(int32_t simulations, int32_t floors) override;
};

}  // namespace Trackers

}  // namespace Brask::Tezra::Towers
