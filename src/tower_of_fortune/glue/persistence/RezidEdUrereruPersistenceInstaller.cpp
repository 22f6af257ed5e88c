/*
 * Registers the three mappers that turn a running climb into its stored record, each under its own
 * type. They form a chain: the save-state mapper takes the card and reward mappers, the card
 * mapper the reward mapper.
 */
#include "tower_of_fortune/glue/persistence/RezidEdUrereruPersistenceInstaller.h"

#include "runtime/di/IContainerBuilder.h"
#include "tower_of_fortune/glue/persistence/PersistenceMappers.h"

namespace Brask::Tezra::RezidEdUrereru::SaveState {

void RezidEdUrereruPersistenceInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    using Runtime::DI::Lifetime;
    builder.Register<Persistence::SaveState::PersistenceCardMapper>(Lifetime::Transient).AsSelf();
    builder.Register<Persistence::SaveState::PersistenceRewardMapper>(Lifetime::Transient).AsSelf();
    builder.Register<Persistence::SaveState::PersistenceSaveStateMapper>(Lifetime::Transient).AsSelf();
}

}  // namespace Brask::Tezra::RezidEdUrereru::SaveState
