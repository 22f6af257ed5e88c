#pragma once
// The gateway's blueprint clients as this client ships them: the reward repositories over the
// built-in reward catalogues (BuiltInRewardCatalogues.h) and no other blueprint family. Start-up
// reads the reward kinds through them without waiting on the game server. The composition root
// installs this before every other installer.

#include "runtime/di/IInstaller.h"

namespace Brask::Tezra::Rewards::Blueprints {

class BuiltInBlueprintsInstaller final : public Runtime::DI::IInstaller {
public:
    // The gateway's blueprint client provider over the built-in catalogues.
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

}  // namespace Brask::Tezra::Rewards::Blueprints
