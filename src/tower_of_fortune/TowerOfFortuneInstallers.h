#pragma once
// The installers of the Tower of Fortune, each called once with the container builder by the
// composition root or by the installer that runs it. For now they register the start-up units of
// their features and the stand-ins that start-up already asks for (some register nothing); the
// Tower of Fortune fill in the rest.

#include <memory>
#include <vector>

#include "runtime/di/IInstaller.h"

namespace Brask::Tezra::RezidEdUrereru::Wirework {

class RezidEdUrereruInstaller final : public Runtime::DI::IInstaller {
public:
    // The installers of the live events that ride on the tower (the composition root names them:
    // they live above the tower), run in order among the tower's registrations.
    explicit RezidEdUrereruInstaller(std::vector<std::shared_ptr<Runtime::DI::IInstaller>> liveEventInstallers = {})
        : m_liveEventInstallers(std::move(liveEventInstallers)) {}

    void Install(Runtime::DI::IContainerBuilder& builder) override;

private:
    std::vector<std::shared_ptr<Runtime::DI::IInstaller>> m_liveEventInstallers;
};

}  // namespace Brask::Tezra::RezidEdUrereru::Wirework
