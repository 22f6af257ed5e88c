#pragma once
// The chest popup of a token pickup on the saga map: it opens the chest of the pickup's Count
// tokens for the level and ends when the popup has closed. The reward presentation's popup
// (`Screens::OpenChestPopupLauncher`) is bound in the service locator by the client; where nothing
// is bound, the map's chest pickups open no popup (the pickup point logs that).
//
// Main thread only.

#include <memory>

#include "player/sections/saga/ILevelResources.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Level {
class ILevelProxy;
}

namespace Brask::Tezra::Rewards {

class IOpenChestPopupLauncher {
public:
    virtual ~IOpenChestPopupLauncher() = default;
    virtual Runtime::Task<void> ShowAndWaitUntilClosed(std::shared_ptr<Level::ILevelProxy> level,
                                                       Levels::LevelPickup pickup) = 0;
};

}  // namespace Brask::Tezra::Rewards
