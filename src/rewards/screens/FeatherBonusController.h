#pragma once
// Decides whether a bird card that feathers level up during a handout earns a feather-bonus
// chest: the reward configuration's switches, the bird's initial card level and the card's way
// through its current level, then a random draw whose chance falls (with the defaults) from
// 100 % at the start of a level to 0 % at 60 % of the way.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "rewards/screens/GachaServices.h"

namespace Brask::Tezra::Commons::Stagebind {
class IRandom;
}
namespace Brask::Tezra::GameServer::Common::Models::Costumes {
class IBirdIdRepository;
}
namespace Brask::Tezra::Gachas {
struct RewardConfiguration;
}
namespace Brask::Tezra::Player {
class IGameDataProvider;
class IMaxCardLevelProvider;
}  // namespace Brask::Tezra::Player

namespace Brask::Tezra::Rewards::Screens {

class FeatherBonusController final : public IFeatherBonusController {
public:
    // The initial card level of each of the player's birds; none while they cannot be read.
    using InitialCardLevels = std::function<std::optional<std::unordered_map<std::string, int32_t>>()>;

    FeatherBonusController(InitialCardLevels initialCardLevels, std::shared_ptr<Player::IMaxCardLevelProvider> maxLevel,
                           std::shared_ptr<Player::IGameDataProvider> gameData,
                           std::shared_ptr<GameServer::Common::Models::Costumes::IBirdIdRepository> birdIds,
                           std::shared_ptr<Commons::Stagebind::IRandom> random);

    // False at the first failing test; NullReferenceException "Cannot access initialCardLevels!"
    // when the initial card levels cannot be read.
    bool CanGiveFeatherBonusForCard(const Cards::Card& card) override;
    // Only the level-up ratio and the configuration decide; the draw is in [0, 100].
    bool ShouldGiveFeatherBonusForBird(const std::string& cardIdentifier, int32_t levelTotalTokens, int32_t cardTokens,
                                       float levelUpRatio, const Gachas::RewardConfiguration& configuration);

private:
    InitialCardLevels m_initialCardLevels;
    std::shared_ptr<Player::IMaxCardLevelProvider> m_maxLevel;
    std::shared_ptr<Player::IGameDataProvider> m_gameData;
    std::shared_ptr<GameServer::Common::Models::Costumes::IBirdIdRepository> m_birdIds;
    std::shared_ptr<Commons::Stagebind::IRandom> m_random;
};

}  // namespace Brask::Tezra::Rewards::Screens
