/*
 * Builds the readable keys of the blueprint rewards and instantiates the JSON mapping their header
 * declares. Most keys pass through ToLowerInvariant as a whole; the arena coin boost keeps the
 * letter case of its reward type's name. A RewardId made from either form is the same, since its
 * text constructor lower-cases first.
 */
#include "server/model/rewards/BlueprintRewards.h"

#include "runtime/Enum.h"
#include "runtime/json/JsonRecord.h"
#include "runtime/text/NumberFormatting.h"
#include "server/model/rewards/RewardType.h"
#include "runtime/text/StringUtil.h"

namespace Brask::Tezra::GameServer::Common::Models::Rewards {

std::string AvatarReward::ToVerboseString() const { return Runtime::ToLowerInvariant(AvatarRewardType); }

// A multiplier of 1.5 over half an hour gives "ArenaCoinBoost-1.5-30"; the invariant formatting
// keeps the decimal point the same under every locale.
std::string ArenaCoinBoostReward::ToVerboseString() const {
    return ::Runtime::EnumToString(RewardType::ArenaCoinBoost) + "-" + ::Runtime::ToStringInvariant(Multiplier) + "-" +
           ::Runtime::ToStringInvariant(Duration.TotalMinutes());
}

std::string FeatherReward::ToVerboseString() const {
    return Runtime::ToLowerInvariant(std::string(VerbosePrefix) + BirdId.Value);
}

std::string CostumeReward::ToVerboseString() const {
    return Runtime::ToLowerInvariant("Costume-" + CostumeSet.Value + "-" + Bird.Value);
}

// The tier comes last, so a set "Pirate" for a bird "Red" starts "costumeevolution-pirate-red-",
// apart from that pair's plain "costume-pirate-red".
std::string CostumeEvolutionReward::ToVerboseString() const {
    return Runtime::ToLowerInvariant("CostumeEvolution-" + CostumeSet.Value + "-" + Bird.Value + "-" +
                                     Costumes::ToString(EvolutionTier));
}

TEZRA_JSON_RECORD_IMPL(AvatarReward)
TEZRA_JSON_RECORD_IMPL(CostumeReward)
TEZRA_JSON_RECORD_IMPL(CostumeEvolutionReward)
TEZRA_JSON_RECORD_IMPL(FeatherReward)

}  // namespace Brask::Tezra::GameServer::Common::Models::Rewards

namespace Brask::Tezra::Sparkles::Rewards {

// The sparkle comes before the bird: "Gold" for "Red" gives "sparkles-gold-red".
std::string SparkleReward::ToVerboseString() const {
    return Runtime::ToLowerInvariant("Sparkles-" + Sparkle + "-" + Bird.Value);
}

TEZRA_JSON_RECORD_IMPL(SparkleReward)

}  // namespace Brask::Tezra::Sparkles::Rewards
