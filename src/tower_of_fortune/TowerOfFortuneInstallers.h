#pragma once
// The installers of the Tower of Fortune, each called once with the container builder by the
// composition root or by the installer that runs it. For now they register the start-up units of
// their features and the stand-ins that start-up already asks for (some register nothing); the
// Tower of Fortune fill in the rest.

#include "runtime/di/IInstaller.h"

namespace Brask::Tezra::RezidEdUrereru::Wirework {

class RezidEdUrereruInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

}  // namespace Brask::Tezra::RezidEdUrereru::Wirework
