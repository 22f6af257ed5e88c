#pragma once
// The installers of the UI framework, each called once with the container builder by the
// composition root or by the installer that runs it. UIInstaller registers the shared UI services,
// one instance each under the interfaces it implements: the crash reporter's popup and
// interaction-layer breadcrumb loggers, the badge visibility tracker and the badge animation
// coordinator. UIFrameworkInstaller registers the window framework (navigator, presenter factory,
// window manager and its engine back end).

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
