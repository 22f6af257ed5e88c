#pragma once
// The rules of the loyalty tab's tier rows and its emblem:
//
// - a row lays its rewards out in the last layout whose position count does not exceed the reward
//   count (the previous choice stays when none fits);
// - a costume the player already owns is shown and granted as its replacement (black pearls), and
//   costumes use the very-low-header container, feathers the side number, the rest the side number
//   further away;
// - the collected mark shows for a claimed tier, the required points for a tier neither claimed
//   nor reached, the claim button for a reached tier whose rewards the player can use (every bird
//   and spell they name is the player's);
// - a claim hands the tier's rewards out only once the controller recorded it, so a claim that
//   records nothing (points switched off) cannot be collected again and again;
// - the emblems draw at render queue 4610, the tab's emblem moved by (-30, 0, 0) when its tier
//   index mod 6 is at most 2.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/math/Vector.h"
#include "rewards/core/IReward.h"
#include "rewards/core/RewardContainerType.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Costumes {
struct CostumePartId;
}
namespace Brask::Tezra::Rewards {
class IRewardSystem;
}

namespace Brask::Tezra::LoyaltyProgram {
class LoyaltyProgramController;
}

namespace Brask::Tezra::LoyaltyProgram::UI {

struct LoyaltyTierRowState {
    bool Collected = false;
    bool RequiredPointsShown = false;
    bool ClaimButtonShown = false;

    bool operator==(const LoyaltyTierRowState&) const = default;
};

// What the rows ask of the player.
struct LoyaltyRewardOwnership {
    // The player holds the card (a bird or a spell).
    std::function<bool(const std::string& cardId)> HasCard;
    std::vector<std::string> UnlockedSpells;
    std::function<bool(const Costumes::CostumePartId& part)> OwnsCostume;
};

class LoyaltyTierRows {
public:
    static constexpr int32_t EmblemRenderQueue = 4610;
    static constexpr int32_t HandoutRenderQueue = 4700;
    static constexpr float RowEmblemScale = 0.7f;

    // The index of the layout to use; `previous` when none fits.
    static int32_t ChooseLayout(const std::vector<int32_t>& positionCounts, int32_t rewardCount, int32_t previous);
    // Owned costumes become their replacement (when they have one); the rest stay.
    static Rewards::RewardList ReplaceOwnedCostumes(Rewards::RewardList rewards,
                                                    const LoyaltyRewardOwnership& ownership);
    static Rewards::RewardContainerType ContainerType(const Rewards::IReward& reward);
    static Engine::Vector3 EmblemOffset(int32_t tierIndex);
    // Every bird and spell the rewards name is the player's (rewards naming none pass).
    static bool IsRewardsObtainable(const Rewards::RewardList& rewards, const LoyaltyRewardOwnership& ownership);
    static LoyaltyTierRowState ClaimButtonState(const LoyaltyProgramController& controller, int32_t tierIndex,
                                                bool obtainable);

    // Claims the tier; when the claim was recorded hands the rewards out (source LoyaltyProgram,
    // render queue 4700, registered) and answers true once they were; false, with nothing handed
    // out, when the controller recorded nothing.
    static Runtime::Task<bool> Claim(LoyaltyProgramController& controller, int32_t tierIndex,
                                     Rewards::RewardList rewards, Rewards::IRewardSystem& rewardSystem);
};

}  // namespace Brask::Tezra::LoyaltyProgram::UI
