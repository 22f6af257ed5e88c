#pragma once
// Stand-ins for the services the rewards client resolves at start-up whose
// owners are not built yet. Each says which subsystem replaces it; the
// composition root installs them before every other installer, so a real
// registration made later wins.

#include <memory>

#include "runtime/di/IInstaller.h"
#include "server/client/gateway/RewardRepositories.h"

namespace Brask::Tezra::Rewards::StandIns {

// The gateway's reward repositories until the game-server gateway builds its
// blueprint clients: the built-in catalogues for the built-in kinds, empty
// repositories for the downloaded kinds.
std::shared_ptr<Online::IRewardRepositories> MakeBuiltInRewardRepositories();

class RewardsStandInsInstaller final : public Runtime::DI::IInstaller {
public:
    // The gateway client provider (replaced by the game-server gateway), the
    // feature gates, all locked (saga map and level progression), the
    // unlocked birds, none (player state), and the live events, none running
    // (live events core).
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

}  // namespace Brask::Tezra::Rewards::StandIns
