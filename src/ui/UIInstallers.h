#pragma once
// The installers of the UI framework, each called once with the container builder by the
// composition root or by the installer that runs it. For now they register the start-up units of
// their features and the stand-ins that start-up already asks for (some register nothing); the UI
// framework fill in the rest. UIFrameworkInstaller registers the window framework (navigator,
// presenter factory, window manager and its engine back end).

#include "runtime/di/IInstaller.h"

namespace Brask::Tezra::UI::Wirework {

class UIInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

class UIFrameworkInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

}  // namespace Brask::Tezra::UI::Wirework
