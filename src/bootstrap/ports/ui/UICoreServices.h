#pragma once
// What start-up uses of the UI core: the root under which screens and
// overlays are created and the splash overlay that shows the player's id
// while start-up runs (the UI framework's UI core provides both).
//
// Main thread only.

#include <memory>
#include <string>

#include "runtime/tasks/Cancellation.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine
namespace Brask::Tezra::GameStates {
class IEventManager;
}

namespace Brask::Tezra::UI {

// The overlay that shows the player's id over the splash screen until the
// main menu's vignette fades it (the UI framework's splash overlay).
class ISplashOverlay {
public:
    virtual ~ISplashOverlay() = default;
    // `text` is shown as it is.
    virtual void Init(std::string text, GameStates::IEventManager& eventManager) = 0;
    virtual Engine::GameObject* OverlayObject() = 0;
    // Signalled when the overlay's object is destroyed.
    virtual Runtime::CancellationToken OverlayDestroyedToken() = 0;
};

class IUIRootProvider {
public:
    virtual ~IUIRootProvider() = default;
    // Null before the UI core is initialized.
    virtual Engine::Transform* UIRoot() const = 0;
    // A new overlay under the UI root; null before the UI core is initialized.
    virtual ISplashOverlay* CreateSplashOverlay() = 0;
};

}  // namespace Brask::Tezra::UI
