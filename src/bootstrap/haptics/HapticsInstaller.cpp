/*
 * Binds the haptics types; separate HapticsStatePrefs objects still agree because the setting
 * lives in PlayerPrefs, while the player and the device are single instances.
 */
#include "bootstrap/haptics/HapticsInstaller.h"

#include "bootstrap/haptics/HapticsPlayer.h"
#include "runtime/di/IContainerBuilder.h"

namespace Brask::Tezra::Frameworks::Haptics::Wirework {

void HapticsInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    builder.Register<HapticsStatePrefs>(Runtime::DI::Lifetime::Transient).AsSelf();
    builder.Register<NoHapticsDevice>(Runtime::DI::Lifetime::Singleton).As<IHapticsDevice>();
    builder.Register<HapticsPlayer>(Runtime::DI::Lifetime::Singleton);
}

}  // namespace Brask::Tezra::Frameworks::Haptics::Wirework
