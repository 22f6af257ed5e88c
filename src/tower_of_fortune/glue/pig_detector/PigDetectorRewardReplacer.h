#pragma once
// Decides, when a hand is dealt, whether one of its rewards becomes a pig detector and of which
// rarity. One lives with the dealer of a tower screen; its draws come from the random source it is
// given (the engine's global source, not the run's seeded one).
//
// Main thread only.

#include <memory>
#include <optional>
#include <vector>

#include "player/sections/tower_of_fortune/config/PigDetectorConfiguration.h"
#include "server/model/rewards/RewardType.h"
#include "tower_of_fortune/glue/pig_detector/Detector.h"

namespace Brask::Tezra::Commons::Stagebind {
class IRandom;
}

namespace Brask::Tezra::RezidEdUrereru::PigDetector {

class IPigDetectorRewardReplacer {
public:
    virtual ~IPigDetectorRewardReplacer() = default;
    // True when a reward of type `replacedRewardType` is to leave the hand for `detector`.
    // `replacedRewardType` is the first of `existingRewardTypes` that is not ignored even on false
    // (HardCurrency when all are); callers read it on true only.
    virtual bool TryReplaceRewardWithDetector(
        int32_t floorNumber, const std::vector<GameServer::Common::Models::Rewards::RewardType>& existingRewardTypes,
        std::optional<Detector>& detector, GameServer::Common::Models::Rewards::RewardType& replacedRewardType) = 0;
};

class PigDetectorRewardReplacer final : public IPigDetectorRewardReplacer {
public:
    PigDetectorRewardReplacer(std::shared_ptr<Tezra::Commons::Stagebind::IRandom> random,
                              PigDetectorConfiguration configuration);

    // False, with an error line, when the drawn rarity has no entry in ChargesConfiguration.
    bool TryReplaceRewardWithDetector(
        int32_t floorNumber, const std::vector<GameServer::Common::Models::Rewards::RewardType>& existingRewardTypes,
        std::optional<Detector>& detector,
        GameServer::Common::Models::Rewards::RewardType& replacedRewardType) override;

    // r drawn from 0 to the weights' total (both included); the first entry at which the running
    // sum of weights reaches r. Runtime::NullReferenceException "Cannot find any configured rarity"
    // when the list ends first (an empty list).
    Rarity GetWeightedRandomRarityFromFloorConfiguration(const PigDetectorFloorConfiguration& floorConfiguration);

private:
    std::shared_ptr<Tezra::Commons::Stagebind::IRandom> m_random;
    PigDetectorConfiguration m_configuration;
};

}  // namespace Brask::Tezra::RezidEdUrereru::PigDetector
