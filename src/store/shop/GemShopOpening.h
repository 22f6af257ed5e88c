#pragma once
// Opening the gem shop screen: blocked when the game is offline, not shown when the internet or
// the payments cannot be reached, else shown on the full-screen popup stack (its panels shifted
// by the offset, so that a shop over a shop renders above it) and awaited until it has closed.
// `onDone` runs exactly once on every path: blocked, unreachable, closed, the screen destroyed
// without closing, and an opening that throws (the task then faults with that error).
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>

#include "runtime/tasks/Task.h"
#include "store/shop/GUIShopBase.h"

namespace Brask::Tezra::Offers {
class IShopScreenHelper;
}

namespace Brask::Tezra::Shop {

class GemShopOpening {
public:
    struct Services {
        // True: offline, and the player has been told. Empty: never blocked.
        std::function<Runtime::Task<bool>()> TryBlockOffline;
        // Null: reachable.
        std::shared_ptr<Offers::IShopScreenHelper> ShopScreenHelper;
        // Shows the screen with the context on the full-screen popup stack; null when none was shown.
        std::function<UI::GUIFullscreenPopup*(std::shared_ptr<GUIShopBase::InitContext> context)> ShowScreen;
    };

    // InvalidOperationException (through the task, after `onDone`) without a ShowScreen.
    static Runtime::Task<void> OpenGemShopAsync(Services services, IAPScreenEntryPointType entryPointType,
                                                int32_t bundleAmount, bool showShopInFullscreen,
                                                std::function<void()> onDone, int32_t panelOffset);
};

}  // namespace Brask::Tezra::Shop
