#pragma once
// The reward definitions that the game server names by reference and the
// client downloads as blueprints (costume parts, feathers, avatars,
// sparkles, the arena coin boost), beside the built-in kinds of
// RewardBase.h. Each names itself by the reward type's name and its data
// joined with "-" ("Feathers-VudariZizu"), except the sparkle reward.

#include <string>

#include "runtime/json/JsonFwd.h"
#include "runtime/time/TimeSpan.h"
#include "server/model/costumes/CostumeId.h"
#include "server/model/rewards/RewardBase.h"

namespace Brask::Tezra::GameServer::Common::Models::Rewards {

class AvatarReward final : public RewardBase {
public:
    std::string AvatarRewardType;
    // The reward type in lower case.
    std::string ToVerboseString() const override;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        RepositoryItemBase<RewardId>::JsonFields(v, s);
        v("AvatarRewardType", s.AvatarRewardType);
    }
};
TEZRA_JSON_RECORD(AvatarReward);

class CostumeReward final : public RewardBase {
public:
    Costumes::CostumeSetId CostumeSet;
    Costumes::BirdIdV2 Bird;
    std::string ToVerboseString() const override;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        RepositoryItemBase<RewardId>::JsonFields(v, s);
        v("CostumeSet", s.CostumeSet);
        v("Bird", s.Bird);
    }
};
TEZRA_JSON_RECORD(CostumeReward);

class CostumeEvolutionReward final : public RewardBase {
public:
    Costumes::CostumeSetId CostumeSet;
    Costumes::BirdIdV2 Bird;
    Costumes::CostumeEvolutionTier EvolutionTier = Costumes::CostumeEvolutionTier::Basic;
    std::string ToVerboseString() const override;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        RepositoryItemBase<RewardId>::JsonFields(v, s);
        v("CostumeSet", s.CostumeSet);
        v("Bird", s.Bird);
        v("EvolutionTier", s.EvolutionTier);
    }
};
TEZRA_JSON_RECORD(CostumeEvolutionReward);

class FeatherReward final : public RewardBase {
public:
    static constexpr const char* VerbosePrefix = "Feathers-";
    Costumes::BirdIdV2 BirdId;
    // The prefix and the bird id, all lower case ("feathers-darezid").
    std::string ToVerboseString() const override;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        RepositoryItemBase<RewardId>::JsonFields(v, s);
        v("BirdId", s.BirdId);
    }
};
TEZRA_JSON_RECORD(FeatherReward);

class ArenaCoinBoostReward final : public RewardBase {
public:
    float Multiplier = 0.0f;
    Runtime::TimeSpan Duration;
    // "ArenaCoinBoost-{Multiplier}-{total minutes}", numbers in their shortest form.
    std::string ToVerboseString() const override;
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

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        RepositoryItemBase<GameServer::Common::Models::Rewards::RewardId>::JsonFields(v, s);
        v("Bird", s.Bird);
        v("Sparkle", s.Sparkle);
    }
};
TEZRA_JSON_RECORD(SparkleReward);

}  // namespace Brask::Tezra::Sparkles::Rewards
