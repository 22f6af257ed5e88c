// The tower's balancing simulator: one simulated 60-floor run (the runner's picks and continues
// through the real game model over the standard dealer) against 60 standard deals of floors 1 to
// 60 by the same dealer, configuration and seed. The dealer's collaborators are the tower tests'
// fakes (no live event, no spell card, no detector, no jackpot floor rewards), so both figures
// cost the same per deal and the ratio shows what the model and the runner add around the deals.
//
// - BM_SixtyStandardDeals: one iteration deals floors 1 to 60.
// - BM_SimulatedSixtyFloorRun: one iteration is TowerRunner::RunTower(60); `deals` and `picks`
//   count what one run did (a run deals floor 1 again at its start and deals floor 61 after the
//   last pick); `x_60_deals` is the run's real time divided by BM_SixtyStandardDeals' real time of
//   the same execution, both as measured by the library, and `x_60_deals_cpu` the same of their
//   CPU times, the steadier figure on a loaded machine (both added only when both were run).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "player/sections/flock/config/CostumeConfiguration.h"
#include "player/sections/tower_of_fortune/config/RezidEdUrereruConfiguration.h"
#include "runtime/tasks/ThreadPool.h"
#include "runtime/tasks/Task.h"
#include "tower_of_fortune/data_driven/rewards/TowerRewardFactory.h"
#include "tower_of_fortune/model/RezidEdUrereruGameModel.h"
#include "tower_of_fortune/model/cards/ICardDealer.h"
#include "tower_of_fortune/model/cards/StandardCardDealer.h"
#include "tower_of_fortune/model/tests/TowerModelTestSupport.h"
#include "tower_of_fortune/tools/TowerSimulation.h"

namespace {

namespace Tower = Brask::Tezra::RezidEdUrereru;
namespace Testing = Tower::Testing;
namespace Runner = Brask::Tezra::Towers::Runner;

constexpr int32_t kFloors = 60;
constexpr int32_t kSeed = 7;
constexpr const char* kDealsName = "BM_SixtyStandardDeals";
constexpr const char* kRunName = "BM_SimulatedSixtyFloorRun";

// Forwards to the standard dealer and counts the deals asked for.
class CountingDealer final : public Tower::Cards::ICardDealer {
public:
    explicit CountingDealer(std::shared_ptr<Tower::Cards::ICardDealer> inner) : m_inner(std::move(inner)) {}
    int64_t deals = 0;

    Runtime::Task<Tower::Cards::CardHand> BuildAsync(
        int32_t floor, int32_t jackpotsPassed,
        std::optional<Brask::Tezra::GameServer::Common::Models::Hatchlings::HatchlingDailyFoodEntry> food,
        std::shared_ptr<Brask::Tezra::Commons::System::IRandom> random) override {
        ++deals;
        return m_inner->BuildAsync(floor, jackpotsPassed, std::move(food), std::move(random));
    }
    Brask::Tezra::Rewards::RewardPtr CreateReplacementRewardForOwnedCostume(
        Brask::Tezra::Rewards::RewardPtr ownedCostume) override {
        return m_inner->CreateReplacementRewardForOwnedCostume(std::move(ownedCostume));
    }

private:
    std::shared_ptr<Tower::Cards::ICardDealer> m_inner;
};

// The default configuration and the standard dealer over the tests' fakes.
struct Setup {
    std::shared_ptr<Tower::RezidEdUrereruConfiguration> config = std::make_shared<Tower::RezidEdUrereruConfiguration>();
    std::shared_ptr<Testing::FakeCostumeEvents> costumes = std::make_shared<Testing::FakeCostumeEvents>();
    std::shared_ptr<Testing::FakeTowerRewardFactory> factory = std::make_shared<Testing::FakeTowerRewardFactory>();
    std::shared_ptr<CountingDealer> dealer;

    Setup() {
        auto standard = std::make_shared<Tower::StandardCardDealer>(
            config, std::make_shared<Testing::FakePlayerCards>(), costumes, std::vector<Tower::FloorRewardInfo>{},
            std::make_shared<Testing::FakeDetectorReplacer>(), factory,
            std::make_shared<Tower::CostumeRewardReplacementProvider>(
                factory, costumes, std::make_shared<Brask::Tezra::Flock::CostumeConfiguration>()));
        dealer = std::make_shared<CountingDealer>(std::move(standard));
    }

    // The fake factory keeps a record of every reward it made; both benchmarks drop it each
    // iteration so that it does not grow with the iteration count.
    void ForgetRewards() { factory->calls.clear(); }
};

void BM_SixtyStandardDeals(benchmark::State& state) {
    Setup setup;
    auto random = Testing::SeededRandom(kSeed);
    const int32_t period = setup.config->RegularJackpotPeriod;
    int64_t cards = 0;
    for (auto _ : state) {
        for (int32_t floor = 1; floor <= kFloors; ++floor) {
            const int32_t jackpotsPassed = period == 0 ? 0 : (floor - 1) / period;
            Runtime::Task<Tower::Cards::CardHand> dealing =
                setup.dealer->BuildAsync(floor, jackpotsPassed, std::nullopt, random);
            cards += static_cast<int64_t>(dealing.Result().Cards().size());
        }
        setup.ForgetRewards();
    }
    benchmark::DoNotOptimize(cards);
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["deals"] = static_cast<double>(setup.dealer->deals) / iterations;
    state.counters["cards"] = static_cast<double>(cards) / iterations;
}
BENCHMARK(BM_SixtyStandardDeals)->Unit(benchmark::kMicrosecond);

void BM_SimulatedSixtyFloorRun(benchmark::State& state) {
    Setup setup;
    Tower::RezidEdUrereruGameModel::Services services;
    services.Config = setup.config;
    services.RewardGenerator = setup.dealer;
    services.CostumeController = setup.costumes;
    services.RewardFactory = Testing::RecordingRewardFactory();
    services.Seed = kSeed;
    auto model = std::make_shared<Tower::RezidEdUrereruGameModel>(std::move(services));
    // The standard dealer finishes its deal at once; a failed deal stops the run with its error.
    Runner::TowerRunner runner(model, nullptr, [&model] { model->CurrentDeal().Wait(); });

    const int64_t dealsBefore = setup.dealer->deals;  // the model deals floor 1 when it is made
    int64_t picks = 0;
    int64_t pigs = 0;
    for (auto _ : state) {
        Runner::TowerResult result = runner.RunTower(kFloors);
        for (const auto& [floor, floorResult] : result.FloorResults)
            picks += static_cast<int64_t>(floorResult.Outcomes.size());
        pigs += result.RunStats.PigsEncountered;
        setup.ForgetRewards();
    }
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["deals"] = static_cast<double>(setup.dealer->deals - dealsBefore) / iterations;
    state.counters["picks"] = static_cast<double>(picks) / iterations;
    state.counters["pigs"] = static_cast<double>(pigs) / iterations;
}
BENCHMARK(BM_SimulatedSixtyFloorRun)->Unit(benchmark::kMicrosecond);

// Shows the run's real and CPU times as multiples of the deals' times of the same execution: a
// repetition against the deals' repetition of the same index, the mean and the median against the
// deals' mean and median (a spread has no ratio). The deals are registered first, so they are
// reported first. A reporter of the program's own does not see --benchmark_color: it colours only
// a terminal.
class RatioReporter final : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(isatty(STDOUT_FILENO) != 0 ? OO_Defaults : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& reports) override {
        std::vector<Run> runs = reports;
        for (Run& run : runs) {
            if (run.error_occurred) continue;
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "mean" && run.aggregate_name != "median")
                continue;
            const std::string name = run.run_name.function_name;
            const std::string key = run.aggregate_name + "#" + std::to_string(run.repetition_index);
            const double unit = benchmark::GetTimeUnitMultiplier(run.time_unit);
            const Times times{run.GetAdjustedRealTime() / unit, run.GetAdjustedCPUTime() / unit};
            if (name == kDealsName) m_deals[key] = times;
            if (name != kRunName) continue;
            auto deals = m_deals.find(key);
            if (deals == m_deals.end()) continue;
            if (deals->second.real > 0) run.counters["x_60_deals"] = times.real / deals->second.real;
            if (deals->second.cpu > 0) run.counters["x_60_deals_cpu"] = times.cpu / deals->second.cpu;
        }
        ConsoleReporter::ReportRuns(runs);
    }

private:
    struct Times {
        double real = 0, cpu = 0;
    };
    std::map<std::string, Times> m_deals;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    Runtime::ShutdownTasks();
    return 0;
}
