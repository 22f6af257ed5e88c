#include "tower_of_fortune/TowerOfFortuneInstallers.h"

#include "runtime/di/IContainerBuilder.h"
#include "tower_of_fortune/glue/persistence/RezidEdUrereruPersistenceInstaller.h"

namespace Brask::Tezra::RezidEdUrereru::Wirework {

void RezidEdUrereruInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    SaveState::RezidEdUrereruPersistenceInstaller().Install(builder);
    for (const std::shared_ptr<Runtime::DI::IInstaller>& installer : m_liveEventInstallers)
        if (installer) installer->Install(builder);
}

}  // namespace Brask::Tezra::RezidEdUrereru::Wirework
