/*
 * Answers per-level questions from a saga map configuration passed in by the caller. The static
 * functions are pure lookups and switch tests; ConfiguredStarThresholds wraps one of them for the
 * run and fetches the configuration at each call.
 */
#include "saga/catalogue/SagaMapConfigurationExtensions.h"

#include <string>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"

namespace Brask::Tezra::Saga {

std::optional<std::vector<int32_t>> SagaMapConfigurationExtensions::TryGetStarThresholds(
    const SagaMapConfiguration& configuration, int32_t totalLevelNumber) {
    // The map is keyed by text, so level 7 is looked up as "7". A missing entry gives nullopt,
    // which differs from an entry holding an empty list.
    auto found = configuration.StarThresholds.find(std::to_string(totalLevelNumber));
    if (found == configuration.StarThresholds.end()) return std::nullopt;
    return found->second;
}

bool SagaMapConfigurationExtensions::IsFlockPowerRecommendationActive(const SagaMapConfiguration& configuration) {
    return configuration.UseFlockPowerRecommendedLobbyNormalBoss || configuration.UseFlockPowerRecommendedLobbyScore ||
           configuration.UseFlockPowerRecommendedLossScreenNormalBoss ||
           configuration.UseFlockPowerRecommendedLossScreenScore;
}

int32_t SagaMapConfigurationExtensions::GetRecommendedFlockPower(const SagaMapConfiguration& configuration,
                                                                 int32_t totalLevelNumber) {
    const std::vector<int32_t>& powers = configuration.RecommendedFlockPower;
    // With powers 100, 150, 200, level 2 gives 150, level 9 gives 200 and level 0 gives 0. The
    // lower bound must be tested before the cast: level 0 would become a huge index and return the
    // last entry. The empty test protects back().
    if (powers.empty() || totalLevelNumber < 1) return 0;
    const size_t index = static_cast<size_t>(totalLevelNumber - 1);
    return index < powers.size() ? powers[index] : powers.back();
}

bool SagaMapConfigurationExtensions::ShouldUseFlockPowerRecommendedLobby(const SagaMapConfiguration& configuration,
                                                                         Level::LevelType levelType) {
    switch (levelType) {
        case Level::LevelType::Normal:
        case Level::LevelType::BossLevel:
        case Level::LevelType::HardLevel:
            // Normal, boss and hard levels share one switch; score levels have their own.
            return configuration.UseFlockPowerRecommendedLobbyNormalBoss;
        case Level::LevelType::ScoreLevel:
            return configuration.UseFlockPowerRecommendedLobbyScore;
        case Level::LevelType::GateLevel:
            return false;
    }
    // Reached only by a value that matches none of the cases above.
    return false;
}

bool SagaMapConfigurationExtensions::ShouldUseFlockPowerRecommendedLossScreen(const SagaMapConfiguration& configuration,
                                                                              Run::RunType runType) {
    switch (runType) {
        case Run::RunType::Normal:
        case Run::RunType::Tutorial:
        case Run::RunType::Boss:
            return configuration.UseFlockPowerRecommendedLossScreenNormalBoss;
        case Run::RunType::ScoreLevel:
            return configuration.UseFlockPowerRecommendedLossScreenScore;
        // Unlike the lobby switch, this one has a default, so a run type not listed here shows no
        // advice until it is given a case.
        default:
            return false;
    }
}

ConfiguredStarThresholds::ConfiguredStarThresholds(
    std::shared_ptr<Commons::Configuration::IConfigurationDataProvider<SagaMapConfiguration>> configuration)
    : m_configuration(std::move(configuration)) {}

std::optional<std::vector<int32_t>> ConfiguredStarThresholds::TryGetStarThresholds(int32_t totalLevelNumber) {
    // Without a provider the answer is the same as for a level with no configured thresholds.
    if (!m_configuration) return std::nullopt;
    return SagaMapConfigurationExtensions::TryGetStarThresholds(m_configuration->GetConfiguration(), totalLevelNumber);
}

}  // namespace Brask::Tezra::Saga
