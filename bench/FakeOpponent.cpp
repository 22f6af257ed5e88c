// One generated arena opponent with its simulated run, at difficulty 0.5 (the seeded search for
// rates runs in full) against difficulty 1.0 (the perfect run alone, no search).
// "opponent_half_over_full" gives the ratio of their times; "Half" and "Full" give each alone.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "commons/math/random/ISeedGenerator.h"
#include "commons/math/random/MT32RandomFactory.h"
#include "competitive/arena/FakeOpponents.h"

namespace {

namespace Arena = Brask::Tezra::Competitive::Arena;
namespace Costumes = Brask::Tezra::GameServer::Common::Models::Costumes;
namespace Random = Brask::Commons::System::Math::Random;

// Hands out 11, 12, 13 and so on. Each Setup has its own instance, so every one starts from the
// same seed and runs are repeatable.
class Seeds final : public Random::ISeedGenerator {
public:
    int32_t GetSeed() override { return m_next++; }

private:
    int32_t m_next = 11;
};

class Birds final : public Costumes::IBirdIdRepository {
public:
    std::vector<Costumes::BirdId> Get() override {
        return {{"DarEzid", Costumes::BirdType::Core},
                {"ZoruDevu", Costumes::BirdType::Core},
                {"Ambar", Costumes::BirdType::Core},
                {"Tilvo", Costumes::BirdType::Core},
                {"PinkBird", Costumes::BirdType::Guest}};
    }
    // Filters the full list, keeping its order: Core gives four birds and Guest gives PinkBird
    // alone.
    std::vector<Costumes::BirdId> Get(Costumes::BirdType type) override {
        std::vector<Costumes::BirdId> out;
        for (auto& bird : Get())
            if (bird.BirdType == type) out.push_back(bird);
        return out;
    }
};

// The inputs of one generated opponent, and the factory that makes it. The factory is built by its
// initialiser, before the constructor's body fills in the league and difficulty.
struct Setup {
    Arena::ArenaLeague league;
    Arena::ArenaLeagueDifficulty difficulty;
    // Eight entries with DarEzid in twice. Blizzard and Chili are not among the ids that Birds
    // returns.
    std::vector<std::string> flock{"DarEzid", "ZoruDevu", "Blizzard", "Ambar", "Tilvo", "PinkBird", "Chili", "DarEzid"};
    std::vector<Costumes::Costume> costumes;
    Arena::FakeOpponentFactory factory{std::make_shared<Random::MT32RandomFactory>(std::make_shared<Seeds>()),
                                       std::make_shared<Birds>()};

    // The same level is used as minimum and maximum, so 0.5 leaves the range 0.5 to 0.5 and the
    // difficulty cannot vary between opponents.
    explicit Setup(float level) {
        league.Name = Arena::LeagueName::Gold;
        league.DemotionThreshold = 1000;
        league.PromotionThreshold = 1500;
        league.MinFlockPower = 200;
        league.MaxFlockPower = 400;
        difficulty.MinDifficulty = level;
        difficulty.MaxDifficulty = level;
        for (const char* id : {"Cap", "Crown", "Halo"}) {
            Costumes::Costume costume;
            costume.SetId(id);
            costume.TierId = Costumes::CostumeTierId::Rare;
            costumes.push_back(costume);
        }
    }
    // The values 1250 and 300 are the midpoints of the league's 1000 to 1500 and 200 to 400. The
    // factory and its seed source live on between calls, so seeds continue from where the last
    // call stopped and do not restart at 11.
    Arena::FakeOpponentData Make() {
        return factory.GenerateFakeOpponent(1250, 300, league, difficulty, flock, costumes, {});
    }
};

void Half(benchmark::State& state) {
    Setup setup(0.5f);
    for (auto _ : state) benchmark::DoNotOptimize(setup.Make());
}
BENCHMARK(Half)->Unit(benchmark::kMillisecond);

// Reported in microseconds, while Half uses milliseconds, so compare the units before the numbers.
void Full(benchmark::State& state) {
    Setup setup(1.0f);
    for (auto _ : state) benchmark::DoNotOptimize(setup.Make());
}
BENCHMARK(Full)->Unit(benchmark::kMicrosecond);

// Takes the setup by reference, so repeated batches go on through its seeds. Construction of the
// setup stays outside the measured span.
std::chrono::steady_clock::duration Time(Setup& setup, int opponents) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < opponents; ++i) benchmark::DoNotOptimize(setup.Make());
    return std::chrono::steady_clock::now() - start;
}

void OpponentHalfOverFull(benchmark::State& state) {
    Setup half(0.5f);
    Setup full(1.0f);
    std::chrono::steady_clock::duration halfTime{};
    std::chrono::steady_clock::duration fullTime{};
    // The two levels take turns in batches of five, so load on the machine affects both. Three
    // iterations make 15 opponents a side.
    for (auto _ : state) {
        halfTime += Time(half, 5);
        fullTime += Time(full, 5);
    }
    // Sums of 30 ms for half and 0.6 ms for full would give 50. A zero sum reports 0 and avoids
    // the division.
    state.counters["opponent_half_over_full"] =
        fullTime.count() > 0 ? static_cast<double>(halfTime.count()) / static_cast<double>(fullTime.count()) : 0.0;
}
BENCHMARK(OpponentHalfOverFull)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
