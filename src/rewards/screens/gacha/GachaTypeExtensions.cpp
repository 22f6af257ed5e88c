/*
 * Maps a chest's kind to a reward source through one stateless switch that gives a result for any
 * enum number.
 */
#include "rewards/screens/gacha/GachaTypeExtensions.h"

namespace Brask::Tezra::Gachas {

GameServer::Common::Models::Rewards::RewardSource GachaTypeExtensions::ToRewardSource(GachaType gachaType) {
    using Source = GameServer::Common::Models::Rewards::RewardSource;
    switch (gachaType) {
        case GachaType::Free:
            return Source::FreeGacha;
        case GachaType::Premium:
            return Source::PremiumGacha;
        case GachaType::Epic:
            return Source::EpicGacha;
        case GachaType::Custom:
            return Source::FeatherBonus;
        case GachaType::CostumeChest:
            return Source::CostumeChest;
        case GachaType::BlackBox:
            return Source::BlackBox;
        // Takes Empty too, so a kind added to the enum yields Empty until it has its own case.
        default:
            return Source::Empty;
    }
}

}  // namespace Brask::Tezra::Gachas
