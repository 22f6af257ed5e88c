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

// The source's member name until analytics brings its own table.
inline std::string GetGachaAnalyticsSource(GameServer::Common::Models::Rewards::RewardSource source) {
    return Runtime::EnumToString(source);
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
