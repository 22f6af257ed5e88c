#pragma once
// The reward definitions that the game server names by reference and the
// client downloads as blueprints (costume parts, feathers, avatars,
// sparkles, the arena coin boost), beside the built-in kinds of
// RewardBase.h. Each names itself by the reward type's name and its data
// joined with "-" ("Feathers-VudariZizu"), except the sparkle reward.

#include <string>

#include "runtime/time/TimeSpan.h"
#include "server/model/costumes/CostumeId.h"
#include "server/model/rewards/RewardBase.h"

namespace Brask::Tezra::GameServer::Common::Models::Rewards {

class AvatarReward final : public RewardBase {
public:
    std::string AvatarRewardType;
    std::string ToVerboseString() const override { return AvatarRewardType; }
};

class CostumeReward final : public RewardBase {
public:
    Costumes::CostumeSetId CostumeSet;
    Costumes::BirdIdV2 Bird;
    std::string ToVerboseString() const override;
};

class CostumeEvolutionReward final : public RewardBase {
public:
    Costumes::CostumeSetId CostumeSet;
    Costumes::BirdIdV2 Bird;
    Costumes::CostumeEvolutionTier EvolutionTier = Costumes::CostumeEvolutionTier::Basic;
    std::string ToVerboseString() const override;
};

class FeatherReward final : public RewardBase {
public:
    std::string BirdId;
    std::string ToVerboseString() const override { return "Feathers-" + BirdId; }
};

class ArenaCoinBoostReward final : public RewardBase {
public:
    float Multiplier = 0.0f;
    Runtime::TimeSpan Duration;
    std::string ToVerboseString() const override { return "ArenaCoinBoost"; }
};

}  // namespace Brask::Tezra::GameServer::Common::Models::Rewards

namespace Brask::Tezra::Sparkles::Rewards {

// Grants the sparkle trail `Sparkle` to the bird `Bird`.
class SparkleReward final : public GameServer::Common::Models::Rewards::RewardBase {
public:
    GameServer::Common::Models::Costumes::BirdIdV2 Bird;
    std::string Sparkle;
    // "Sparkles-" + Sparkle + "-" + the bird, all lower case (invariant).
    std::string ToVerboseString() const override;
};

}  // namespace Brask::Tezra::Sparkles::Rewards
