#pragma once
// Stand-ins for the services the rewards client resolves at start-up whose
// owners are not built yet. Each says which subsystem replaces it; the
// composition root installs them before every other installer, so a real
// registration made later wins.

#include <memory>

#include "runtime/di/IInstaller.h"

namespace Brask::Tezra::Rewards::StandIns {

class RewardsStandInsInstaller final : public Runtime::DI::IInstaller {
public:
    // The gateway's blueprint client provider over the built-in catalogues,
    // the rule-breaking reward factories until the run deck registers its
    // own, the player document's save as the reward model calls it, and the
    // handout screen from the UI core's pool.
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

}  // namespace Brask::Tezra::Rewards::StandIns
