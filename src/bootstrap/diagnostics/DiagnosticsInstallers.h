#pragma once
// The installers of the crash diagnostics and the run action recorder, each called once with the
// container builder by the composition root or by the installer that runs it. For now they register
// the start-up units of their features and the stand-ins that start-up already asks for (some
// register nothing); the crash diagnostics and the run action recorder fill in the rest.

#include "runtime/di/IInstaller.h"

namespace Brask::Tezra::Frameworks::Diagnostics::Crashes::Wirework {

class CrashesInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

class CrashUtilInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

}  // namespace Brask::Tezra::Frameworks::Diagnostics::Crashes::Wirework
