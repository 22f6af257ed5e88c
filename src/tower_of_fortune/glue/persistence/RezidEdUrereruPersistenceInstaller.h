#pragma once
// Registers the saved run's mappers (transient). The tower's installer runs it and registers the
// handler, the repository, the game-state mapper, the validity checker and the data provider.

#include "runtime/di/IInstaller.h"

namespace Brask::Tezra::RezidEdUrereru::SaveState {

class RezidEdUrereruPersistenceInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

}  // namespace Brask::Tezra::RezidEdUrereru::SaveState
