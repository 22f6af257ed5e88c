#pragma once
// The installer of the Tower of Fortune, called once with the container builder by the composition
// root: the tower's long-lived services (the live-event hooks, the saved run with its file, mappers,
// checks and section provider, the jackpot egg's floor over the player document), then the
// installers of the live events that ride on the tower, then the tower's persistence. The game
// model, the dealers and the reward factory are made by the tower screen for each opening.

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
