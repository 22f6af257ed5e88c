#include "tower_of_fortune/TowerOfFortuneInstallers.h"

#include "runtime/di/IContainerBuilder.h"

namespace Brask::Tezra::RezidEdUrereru::Wirework {

void RezidEdUrereruInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    for (const std::shared_ptr<Runtime::DI::IInstaller>& installer : m_liveEventInstallers)
        if (installer) installer->Install(builder);
}

}  // namespace Brask::Tezra::RezidEdUrereru::Wirework
