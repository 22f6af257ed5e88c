#pragma once
// The saga map configuration's answers by level: star thresholds, recommended flock power and
// which screens show the flock-power advice. Each reads the record it is given; nothing is kept.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "game/level/LevelCatalogue.h"
#include "game/ports/saga/StarThresholds.h"
#include "player/sections/game/run/RunType.h"
#include "player/sections/saga/config/SagaMapConfiguration.h"

namespace Brask::Tezra::Commons::Configuration {
template <class T>
class IConfigurationDataProvider;
}

namespace Brask::Tezra::Saga {

struct SagaMapConfigurationExtensions {
    // The entry keyed by the level's number in decimal digits.
    static std::optional<std::vector<int32_t>> TryGetStarThresholds(const SagaMapConfiguration& configuration,
                                                                    int32_t totalLevelNumber);
    // Any of the four recommendation switches is on.
    static bool IsFlockPowerRecommendationActive(const SagaMapConfiguration& configuration);
    // The level's entry, the last entry past the end; 0 for an empty list or a number below 1.
    static int32_t GetRecommendedFlockPower(const SagaMapConfiguration& configuration, int32_t totalLevelNumber);
    // Gate levels never use the recommended lobby.
    static bool ShouldUseFlockPowerRecommendedLobby(const SagaMapConfiguration& configuration,
                                                    Level::LevelType levelType);
    // Only normal, tutorial, boss and score-level runs show the advice.
    static bool ShouldUseFlockPowerRecommendedLossScreen(const SagaMapConfiguration& configuration,
                                                         Run::RunType runType);
};

// The run's star thresholds from the current saga map configuration, read at each call.
class ConfiguredStarThresholds final : public IStarThresholds {
public:
    explicit ConfiguredStarThresholds(
        std::shared_ptr<Commons::Configuration::IConfigurationDataProvider<SagaMapConfiguration>> configuration);
    std::optional<std::vector<int32_t>> TryGetStarThresholds(int32_t totalLevelNumber) override;

private:
    std::shared_ptr<Commons::Configuration::IConfigurationDataProvider<SagaMapConfiguration>> m_configuration;
};

}  // namespace Brask::Tezra::Saga
