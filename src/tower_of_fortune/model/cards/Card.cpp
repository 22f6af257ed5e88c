/*
 * Builds a reward card for a dealer; the lucky-draw mark goes through the setter because the field
 * is private to Card.
 */
#include "tower_of_fortune/model/cards/Card.h"

namespace Brask::Tezra::RezidEdUrereru::Cards {

RewardCard::RewardCard(Rewards::RewardPtr reward, bool luckyDrawReward,
                       std::optional<GameServer::Common::Models::Events::HatDropInfo> hatDropInfo)
    : m_reward(std::move(reward)), m_hatEventDropInfo(std::move(hatDropInfo)), m_tier(-1) {
    SetIsLuckyDraw(luckyDrawReward);
}

}  // namespace Brask::Tezra::RezidEdUrereru::Cards
