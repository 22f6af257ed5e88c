#pragma once
// The animated inventory bar of a resource the player holds on the game server (hat coins and
// the like), found by the resource's id. Declared here for the screens that count such a
// resource up; the UI binds the provider in the service locator once it shows those bars.
//
// Main thread only.

#include <memory>
#include <string>

#include "ui/components/InventoryBarPresenter.h"

namespace Brask::Tezra::UI::Components {

class IResourceInventoryBarProvider {
public:
    virtual ~IResourceInventoryBarProvider() = default;
    // Null when the UI has no bar for the resource.
    virtual std::shared_ptr<IAnimatedInventoryBarPresenter> Get(const std::string& resourceId) = 0;
};

}  // namespace Brask::Tezra::UI::Components
