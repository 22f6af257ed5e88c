#pragma once
// The player info bar shown during a run (gems, coins, the swap-bird counter), as the HUD makes
// and removes it. The UI core's profile widgets own the bar; until they offer this the HUD finds
// it through this interface in the service locator, and without one the run has no bar.
//
// Main thread only.

#include <memory>

namespace Brask::Tezra::UI {
class UIInteractionLayer;
}
namespace Brask::Tezra::Profile {
class IGUIPlayerInfo;
}

namespace Brask::Tezra::UI {

class IGameplayPlayerInfoInitializer {
public:
    virtual ~IGameplayPlayerInfoInitializer() = default;
    // Makes the bar with its buttons on `layer`; null when there is none to show.
    virtual Profile::IGUIPlayerInfo* Initialize(std::shared_ptr<UIInteractionLayer> layer) = 0;
    // Removes the bar made by Initialize; nothing when there is none.
    virtual void Destroy() = 0;
};

}  // namespace Brask::Tezra::UI
