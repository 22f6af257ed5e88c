#pragma once
// The seeds of saga runs and the per-room generators made from a run's seeds.
//
// RunSeedContainer gives a level a RunSeed from a fixed family of
// DefaultNumSeedsPerId candidates derived from the level id, avoiding the
// seeds chosen just before (a history of SameSeedProtectCount lossy combined
// seeds, 50 attempts at most). An override list per level id replaces the
// family. The tuning is read at each use. One service for the application;
// main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "bootstrap/commons/system/SystemRandom.h"
#include "bootstrap/ports/run/RunServices.h"

namespace Brask::Tezra::Commons::Configuration {
template <class T>
class IConfigurationDataProvider;
}
namespace Brask::Tezra::Configuration {
struct TweakDataConfiguration;
}

namespace Brask::Tezra::Level {

using RunRandom = Commons::System::SystemRandom;

class RandomizeRunHelper {
public:
    // One generator per seed, in order.
    static std::vector<std::shared_ptr<RunRandom>> GenerateRandomsFromSeeds(const std::vector<int32_t>& seeds);
    // The generator at the room index, or the first when the index is not
    // below the count; an empty list logs an error and gives a new generator
    // seeded with 425235.
    static std::shared_ptr<RunRandom> GetRandomForRoom(const std::vector<std::shared_ptr<RunRandom>>& randoms,
                                                       int32_t roomIndex);
    // The same lookup over generators held by value; for an empty list the new generator is made
    // in `fallback`, anew at each call.
    static RunRandom& GetRandomForRoom(std::vector<RunRandom>& randoms, int32_t roomIndex,
                                       std::optional<RunRandom>& fallback);
    // The seed at the index, or the first; an empty list logs an error and
    // gives 425235.
    static int32_t GetSeedFromIndex(const std::vector<int32_t>& seeds, int32_t index);
};

// The authoring form of the override lists (the content asset
// "RunSeedOverrides"); nothing feeds it into the container at start-up.
struct RunSeedOverrides {
    struct Entry {
        std::string levelId;
        std::vector<Run::RunSeed> runSeeds;
    };
    std::vector<Entry> m_seedOverrides;
};

class RunSeedContainer final : public Run::IRunSeedContainer {
public:
    using TweakDataProvider = Commons::Configuration::IConfigurationDataProvider<Configuration::TweakDataConfiguration>;
    using Interfaces = std::tuple<Run::IRunSeedContainer>;
    using Dependencies = std::tuple<std::shared_ptr<TweakDataProvider>>;
    // A uniform integer in [0, count) of the engine's shared random source.
    using GlobalRandom = std::function<int32_t(int32_t count)>;

    static constexpr int32_t BruteForceRetryCount = 50;
    static constexpr const char* RunSeedOverridesAssetName = "RunSeedOverrides";

    // Null random: the engine's shared random source.
    explicit RunSeedContainer(std::shared_ptr<TweakDataProvider> tweakDataConfigurationProvider,
                              GlobalRandom globalRandom = nullptr);

    // A second list for the same id raises ArgumentException, and so does an
    // empty list.
    void AddOverride(const std::string& levelId, std::vector<Run::RunSeed> seeds);
    // retryCount: the earlier attempts, -1 when the caller has none.
    Run::RunSeed GetRandomSeed(const std::string& levelIdentifier, int32_t retryCount) override;

    // At least 1: a tuning of 0 or below counts as 1.
    int32_t DefaultNumSeedsPerId() const;
    int32_t BaseSeedOffset() const;
    int32_t SameSeedProtectCount() const;
    int32_t SeedOrderSeed() const;

    int32_t LatestSelectedSeedIndex = 0;
    int32_t NextSeedIndexToSelect = 0;
    bool ForceNextSeedIndexToSelect = false;
    // Oldest first.
    const std::vector<int32_t>& PreviousSeeds() const { return m_previousSeeds; }

private:
    Run::RunSeed SelectOverride(const std::vector<Run::RunSeed>& seeds);
    Run::RunSeed GenerateOrdered(const std::string& id, int32_t retryCount, int32_t base, int32_t count);
    Run::RunSeed GenerateRandom(int32_t base, int32_t count);
    bool InHistory(const Run::RunSeed& seed) const;
    void Record(const Run::RunSeed& seed);

    std::shared_ptr<TweakDataProvider> m_tweakDataConfigurationProvider;
    GlobalRandom m_globalRandom;
    std::map<std::string, std::vector<Run::RunSeed>> m_overrideSeeds;
    std::vector<int32_t> m_previousSeeds;
};

}  // namespace Brask::Tezra::Level
