#pragma once
// Registers the haptics preference (a new one per request, as itself) and the
// one haptics player, over the device's vibration facility; a desktop build
// has none (NoHapticsDevice).

#include "runtime/di/IInstaller.h"

namespace Brask::Tezra::Frameworks::Haptics::Wirework {

class HapticsInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

}  // namespace Brask::Tezra::Frameworks::Haptics::Wirework
