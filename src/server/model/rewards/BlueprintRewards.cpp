#include "server/model/rewards/BlueprintRewards.h"

#include "runtime/Enum.h"
#include "runtime/text/StringUtil.h"

namespace Brask::Tezra::GameServer::Common::Models::Rewards {

std::string CostumeReward::ToVerboseString() const { return "Costume-" + CostumeSet.Value + "-" + Bird.Value; }

std::string CostumeEvolutionReward::ToVerboseString() const {
    return "CostumeEvolution-" + CostumeSet.Value + "-" + Bird.Value + "-" + Costumes::ToString(EvolutionTier);
}

}  // namespace Brask::Tezra::GameServer::Common::Models::Rewards

namespace Brask::Tezra::Sparkles::Rewards {

std::string SparkleReward::ToVerboseString() const {
    return Runtime::ToLowerInvariant("Sparkles-" + Sparkle + "-" + Bird.Value);
}

}  // namespace Brask::Tezra::Sparkles::Rewards
