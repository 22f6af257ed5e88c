#pragma once
// What the reward model sends to or asks of analytics and telemetry: the
// analytics name of a chest's source and the record of a hat upgrade. Owned
// by the analytics subsystem, which takes these declarations over (and the
// source names with its own table).

#include <cstdint>
#include <optional>
#include <string>

#include "rewards/core/RewardRecords.h"
#include "rewards/ports/flock/CostumePartId.h"
#include "runtime/Enum.h"
#include "server/model/costumes/CostumeId.h"
#include "server/model/rewards/RewardSource.h"

namespace Brask::Tezra::Analytics {

// The analytics name of the place a chest came from: "unknown_" and the member name for a
// source without one of its own, the empty text for a card repick.
inline std::string GetGachaAnalyticsSource(GameServer::Common::Models::Rewards::RewardSource source) {
    using GameServer::Common::Models::Rewards::RewardSource;
    switch (source) {
        case RewardSource::FreeGacha:
        case RewardSource::PremiumGacha:
        case RewardSource::EpicGacha:
            return "gacha_shop";
        case RewardSource::DailyChallengeReward:
            return "daily_challenge_reward";
        case RewardSource::GruntharPanicReward:
            return "gruntharpanic_reward";
        case RewardSource::WinningStreak:
            return "arena_win_streak";
        case RewardSource::FeatureOffer:
            return "feature_offer";
        case RewardSource::DailyQuestReward:
            return "daily_quest_reward";
        case RewardSource::LoyaltyProgram:
            return "loyalty_reward";
        case RewardSource::Feats:
            return "feats_reward";
        case RewardSource::ClanEvent:
            return "clan_streak_reward";
        case RewardSource::AquilorShop:
            return "aquilor_shop";
        case RewardSource::ClanBattleEvent:
            return "clan_battle_reward";
        case RewardSource::StarRankUpgrade:
            return "star_rank_upgrade";
        case RewardSource::GameplayEvent:
            return "gameplay_event";
        case RewardSource::HatShop:
        case RewardSource::BlackBox:
            return "hat_shop";
        case RewardSource::OfferSet:
            return "offer_set";
        case RewardSource::OfferSetBonus:
            return "offer_set_bonus";
        case RewardSource::BonusRewardVideoAd:
            return "surprise_chest";
        case RewardSource::FreeGachaCardRepick:
        case RewardSource::PremiumGachaCardRepick:
        case RewardSource::EpicGachaCardRepick:
            return "";
        case RewardSource::JetpackRun:
            return "JetpackRun";
        case RewardSource::JetpackRunLocal:
            return "JetpackRunLocal";
        case RewardSource::JetpackRunGlobal:
            return "JetpackRunGlobal";
        case RewardSource::ArenaShop:
            return "arena_shop";
        case RewardSource::FreeGachaVideoInterstitial:
            return "interstitial";
        case RewardSource::SeasonPass:
            return "SeasonPass";
        case RewardSource::WheelOfFortune:
            return "wheel_of_fortune";
        case RewardSource::DailyLogin:
            return "DailyLogin";
        case RewardSource::PowerGrind:
            return "PowerGrind";
        case RewardSource::PigThief:
            return "PigThief";
        case RewardSource::ChainOffer:
            return "ChainOffer";
        case RewardSource::SagaQuest:
            return "SagaQuest";
        default:
            return "unknown_" + Runtime::EnumToString(source);
    }
}

// A costume part was handed out as a reward. `Source` is the reward source's name; `SagaLevel`
// is 0 or less for a reward not tied to a saga level; `RepickInfo` is set for a card repick.
struct CostumeRewardedEventArgs {
    Brask::Tezra::Costumes::CostumePartId PartId;
    std::string Source;
    std::optional<Rewards::RepickInfo> RepickInfo;
    int32_t SagaLevel = 0;
    std::string Context;
    std::string Details;
};

// A costume part the player already had was handed out again.
struct CostumeDuplicateRewardedEventArgs {
    Brask::Tezra::Costumes::CostumePartId PartId;
    std::string Source;
};

struct CostumeUpgradedEventArgs {
    Brask::Tezra::Costumes::CostumePartId PartId;
    std::string Source;
    std::string Context;
    GameServer::Common::Models::Costumes::CostumeEvolutionTier Tier =
        GameServer::Common::Models::Costumes::CostumeEvolutionTier::Basic;
    std::string Details;
};

}  // namespace Brask::Tezra::Analytics
