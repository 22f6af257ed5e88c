/*
 * Decides by chance whether a reward gives way to a pig detector. The checks without chance come
 * first: the feature is enabled, some reward type may be replaced, the floor has a configuration.
 * Then one draw decides whether a detector appears and a second picks its rarity, whose name looks
 * up the charges. A failed check returns false and leaves the detector empty.
 */
#include "tower_of_fortune/glue/pig_detector/PigDetectorRewardReplacer.h"

#include <algorithm>
#include <string>
#include <utility>

#include "bootstrap/commons/engine/IRandom.h"
#include "engine/Debug.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::RezidEdUrereru::PigDetector {

namespace {

using GameServer::Common::Models::Rewards::RewardType;

// The configuration's weights are summed as 32-bit integers that wrap, not overflow.
int32_t WrappingAdd(int32_t left, int32_t right) {
    // Unsigned addition wraps where signed overflow would be undefined: 2147483647 + 1 gives
    // -2147483648.
    return static_cast<int32_t>(static_cast<uint32_t>(left) + static_cast<uint32_t>(right));
}

}  // namespace

PigDetectorRewardReplacer::PigDetectorRewardReplacer(std::shared_ptr<Commons::Stagebind::IRandom> random,
                                                     PigDetectorConfiguration configuration)
    : m_random(std::move(random)), m_configuration(std::move(configuration)) {}

bool PigDetectorRewardReplacer::TryReplaceRewardWithDetector(int32_t floorNumber,
                                                             const std::vector<RewardType>& existingRewardTypes,
                                                             std::optional<Detector>& detector,
                                                             RewardType& replacedRewardType) {
    // Both outputs are set before the first return, so a caller's old detector cannot survive a
    // false result.
    detector.reset();
    replacedRewardType = RewardType::HardCurrency;
    if (!m_configuration.Enabled) return false;

    const std::vector<RewardType>& ignored = m_configuration.RewardTypesToIgnore;
    auto replaceable = std::find_if(
        existingRewardTypes.begin(), existingRewardTypes.end(),
        [&ignored](RewardType type) { return std::find(ignored.begin(), ignored.end(), type) == ignored.end(); });
    if (replaceable == existingRewardTypes.end()) return false;
    replacedRewardType = *replaceable;

    std::optional<PigDetectorFloorConfiguration> floorConfiguration =
        m_configuration.GetPigDetectorConfigurationForFloor(floorNumber);
    if (!floorConfiguration) return false;
    // The upper bound is exclusive, so the roll is 1 to 100. At 30 percent a roll of 30 passes and
    // 31 fails; 0 never passes and 100 always does.
    if (floorConfiguration->SpawnPercentage < m_random->Range(1, 101)) return false;

    const Rarity rarity = GetWeightedRandomRarityFromFloorConfiguration(*floorConfiguration);
    const std::string rarityName = Runtime::EnumToString(rarity);
    // The map is keyed by the text EnumToString gives, so its keys must match that spelling
    // exactly.
    auto charges = m_configuration.ChargesConfiguration.find(rarityName);
    if (charges == m_configuration.ChargesConfiguration.end()) {
        Engine::Debug::LogError("[PigDetectorRewardReplacer] ChargesConfiguration has no entry for the rarity " +
                                rarityName + "; no pig detector is dealt on floor " + std::to_string(floorNumber) +
                                ".");
        return false;
    }
    detector = Detector(rarity, charges->second);
    return true;
}

Rarity PigDetectorRewardReplacer::GetWeightedRandomRarityFromFloorConfiguration(
    const PigDetectorFloorConfiguration& floorConfiguration) {
    int32_t total = 0;
    for (const RarityWeight& weight : floorConfiguration.RarityWeights) total = WrappingAdd(total, weight.Weight);
    // One is added because the upper bound is exclusive. Weights 1 and 3 total 4, so r is 0 to 4:
    // 0 and 1 pick the first entry, 2 to 4 the second.
    const int32_t r = m_random->Range(0, WrappingAdd(total, 1));
    int32_t runningSum = 0;
    for (const RarityWeight& weight : floorConfiguration.RarityWeights) {
        runningSum = WrappingAdd(runningSum, weight.Weight);
        if (runningSum >= r) return weight.Rarity;
    }
    // With non-negative weights that do not wrap, the last running sum equals the total, so a
    // non-empty list returns inside the loop.
    throw Runtime::NullReferenceException("Cannot find any configured rarity");
}

}  // namespace Brask::Tezra::RezidEdUrereru::PigDetector
