#include "rewards/screens/LegacyRewardAmountController.h"

#include <algorithm>
#include <limits>

#include "rewards/core/RewardMultiplierControllers.h"

namespace Brask::Tezra::Rewards::Screens {

using GameServer::Common::Models::Rewards::RewardType;

namespace {

// The built-in tuning values, while no game data are at hand.
class BuiltInTuning final : public Classes::IRewardTuning {
public:
    std::shared_ptr<const Configuration::TweakDataConfiguration> TweakData() override { return nullptr; }
};

}  // namespace

int32_t LegacyRewardAmountController::GetRewardAmount(RewardType type, int32_t amount) {
    if (!m_eventController) return amount;
    BuiltInTuning builtIn;
    Classes::IRewardTuning& tuning = m_tuning ? *m_tuning : builtIn;
    switch (type) {
        case RewardType::Feathers:
        case RewardType::RainbowFeathers:
            return SaturateRewardAmount(int64_t{amount} * Classes::FeatherFrenzyMultiplier(*m_eventController, tuning),
                                        "Legacy feather amount");
        case RewardType::BlackPearl: {
            const float product =
                Classes::BlackPearlPartyMultiplier(*m_eventController, tuning) * static_cast<float>(amount);
            // Kept inside the 64-bit range before the cast; the saturation logs what is beyond 32 bits.
            const double bounded = std::clamp(static_cast<double>(product), -9.0e18, 9.0e18);
            return SaturateRewardAmount(static_cast<int64_t>(bounded), "Legacy black pearl amount");
        }
        default:
            return amount;
    }
}

}  // namespace Brask::Tezra::Rewards::Screens
