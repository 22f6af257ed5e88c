#pragma once
// The splash's start-up work: the overlay once the UI core is up, and the
// download of the splash bundle for a later start (no installer registers
// that one in this build).

#include <memory>
#include <tuple>

#include "bootstrap/IAsyncInitializable.h"
#include "runtime/TypeRegistry.h"
#include "runtime/di/IInstaller.h"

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

class ISplashManager;

class SplashOverlayInitializer final : public Bootstrap::IAsyncInitializable {
public:
    using Dependencies =
        std::tuple<std::shared_ptr<ISplashManager>, std::shared_ptr<UI::IUIRootProvider>,
                   std::shared_ptr<Player::IPlayerController>, std::shared_ptr<GameStates::IEventManager>>;
    using Interfaces = std::tuple<Bootstrap::IAsyncInitializable>;

    SplashOverlayInitializer(std::shared_ptr<ISplashManager> splashManager, std::shared_ptr<UI::IUIRootProvider> uiCore,
                             std::shared_ptr<Player::IPlayerController> playerController,
                             std::shared_ptr<GameStates::IEventManager> eventManager);

    // Defined in the source, beside the class it runs after.
    static void DescribeType(Runtime::TypeDescription<SplashOverlayInitializer>& type);

    Runtime::Task<void> InitializeAsync() override;

private:
    std::shared_ptr<ISplashManager> m_splashManager;
    std::shared_ptr<UI::IUIRootProvider> m_uiCore;
    std::shared_ptr<Player::IPlayerController> m_playerController;
    std::shared_ptr<GameStates::IEventManager> m_eventManager;
};

class SplashDownloadInitializer final : public Bootstrap::IAsyncInitializable {
public:
    using Dependencies = std::tuple<std::shared_ptr<ISplashManager>>;
    using Interfaces = std::tuple<Bootstrap::IAsyncInitializable>;

    explicit SplashDownloadInitializer(std::shared_ptr<ISplashManager> splashManager);

    static void DescribeType(Runtime::TypeDescription<SplashDownloadInitializer>& type);

    Runtime::Task<void> InitializeAsync() override;

private:
    std::shared_ptr<ISplashManager> m_splashManager;
};

}  // namespace Brask::Tezra::Splash

namespace Brask::Tezra::Splash::Wirework {

// The splash manager as one object for all its interfaces, and the overlay's
// initializer.
class SplashInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

}  // namespace Brask::Tezra::Splash::Wirework
