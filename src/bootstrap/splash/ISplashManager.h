#pragma once
// The splash screen's texture and the splash overlay over the UI.
//
// Main thread only.

#include "runtime/IDisposable.h"
#include "runtime/tasks/Cancellation.h"

namespace Brask::Tezra::UI {
class IUIRootProvider;
}
namespace Brask::Tezra::Player {
class IPlayerController;
}
namespace Brask::Tezra::GameStates {
class IEventManager;
}

namespace Brask::Tezra::Splash {

class ISplashScreen;

class ISplashManager : public Runtime::IDisposable {
public:
    // None until the overlay exists; then cancelled when the overlay's scene
    // object is destroyed.
    virtual Runtime::CancellationToken SplashOverlayDestructionToken() const = 0;
    virtual void DownloadSplashBundle() = 0;
    // Puts the downloaded texture on the screen when there is one; always
    // makes the screen visible.
    virtual void SetSplashScreenTexture(ISplashScreen& splashScreen) = 0;
    // Creates the overlay once; later calls do nothing.
    virtual void InitializeOverlay(UI::IUIRootProvider& uiCore, Player::IPlayerController& playerController,
                                   GameStates::IEventManager& eventManager) = 0;
    // Destroys the overlay when it exists and is not gone already.
    virtual void DestroyOverlay() = 0;
};

}  // namespace Brask::Tezra::Splash
