#pragma once
// What a Divav Evidi event hands the tower through its facade: its flavour, its big jackpot
// rewards, its costume replacements and its replacement rules. Filled once per facade.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "rewards/core/IReward.h"
#include "runtime/Enum.h"
#include "server/model/costumes/CostumeId.h"
#include "server/model/events/EventConfigurationRecords.h"
#include "tower_of_fortune/live_events/TowerManiaJackpotBigReward.h"

namespace Brask::Tezra::Events::TowerMania::TypeProvider {

// The flavour of a Divav Evidi event, chosen from its configuration.
enum class TowerManiaType : int32_t {
    Feather = 0,
    RainbowFeather = 1,
    BlackPearl = 2,
    Mixed = 3,
};
TEZRA_ENUM(TowerManiaType, Feather, RainbowFeather, BlackPearl, Mixed)

}  // namespace Brask::Tezra::Events::TowerMania::TypeProvider

namespace Brask::Tezra::Events::TowerMania::Settings {

// The reward that replaces a costume card of the tier on a jackpot floor while the event runs.
struct TowerManiaCostumeReplacement {
    GameServer::Common::Models::Costumes::CostumeTierId CostumeTier{};
    Rewards::RewardPtr Reward;
};

}  // namespace Brask::Tezra::Events::TowerMania::Settings

namespace Brask::Tezra::Events::TowerMania {

struct TowerManiaSettings {
    // The event's bird; the event may put another bird in its place.
    std::string BirdId;
    TypeProvider::TowerManiaType TowerManiaType = TypeProvider::TowerManiaType::Feather;
    // One entry per configured floor, shared with the loot table and the cards that carry them.
    std::vector<std::shared_ptr<Settings::TowerManiaJackpotBigReward>> JackpotBigRewards;
    // Costume replacements by tier.
    std::vector<Settings::TowerManiaCostumeReplacement> JackpotReplacement;
    Rewards::RewardPtr ReplacementReward;
    // Passed through from the event configuration.
    std::vector<GameServer::Common::Models::Events::RewardReplacementConfiguration> ReplacementConfigurations;
};

}  // namespace Brask::Tezra::Events::TowerMania
