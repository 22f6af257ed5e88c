/*
 * Connects the splash manager to start-up: two thin initializers forward to it, and an installer
 * registers the manager and the overlay's initializer. Neither initializer is a coroutine. Each
 * does its work inside the call and returns a completed task, so an exception from the manager
 * reaches the caller directly and not through the task.
 */
#include "bootstrap/splash/SplashInitializers.h"

#include <utility>

#include "bootstrap/InitializerMetadata.h"
#include "bootstrap/UICoreInitializer.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "bootstrap/ports/player/PlayerServices.h"
#include "bootstrap/ports/ui/UICoreServices.h"
#include "bootstrap/splash/SplashManager.h"
#include "runtime/di/IContainerBuilder.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Splash {

SplashOverlayInitializer::SplashOverlayInitializer(std::shared_ptr<ISplashManager> splashManager,
                                                   std::shared_ptr<UI::IUIRootProvider> uiCore,
                                                   std::shared_ptr<Player::IPlayerController> playerController,
                                                   std::shared_ptr<GameStates::IEventManager> eventManager)
    : m_splashManager(std::move(splashManager)),
      m_uiCore(std::move(uiCore)),
      m_playerController(std::move(playerController)),
      m_eventManager(std::move(eventManager)) {}

void SplashOverlayInitializer::DescribeType(Runtime::TypeDescription<SplashOverlayInitializer>& type) {
    // The overlay is created through the UI root provider, so this must run after the UI core's
    // initializer.
    type.Annotate(Bootstrap::InitializeAfter<Bootstrap::UICoreInitializer>());
}

Runtime::Task<void> SplashOverlayInitializer::InitializeAsync() {
    // The three services are dereferenced without a check, so the constructor must have been given
    // non-null pointers.
    m_splashManager->InitializeOverlay(*m_uiCore, *m_playerController, *m_eventManager);
    return Runtime::CompletedTask();
}

SplashDownloadInitializer::SplashDownloadInitializer(std::shared_ptr<ISplashManager> splashManager)
    : m_splashManager(std::move(splashManager)) {}

void SplashDownloadInitializer::DescribeType(Runtime::TypeDescription<SplashDownloadInitializer>& type) {
    type.Annotate(Bootstrap::InitializeInGroup(Bootstrap::InitializationGroup::ContentDelivery));
}

Runtime::Task<void> SplashDownloadInitializer::InitializeAsync() {
    // Only starts the work: the completed task does not mean that the bundle has arrived.
    m_splashManager->DownloadSplashBundle();
    return Runtime::CompletedTask();
}

}  // namespace Brask::Tezra::Splash

namespace Brask::Tezra::Splash::Wirework {

void SplashInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    // One shared instance matters because the manager holds the texture and the flag that stops a
    // second overlay.
    builder.Register<SplashManager>(Runtime::DI::Lifetime::Singleton).AsImplementedInterfaces();
    // Transient is enough here, as the initializer holds only pointers to shared services.
    builder.Register<SplashOverlayInitializer>(Runtime::DI::Lifetime::Transient).AsImplementedInterfaces();
}

}  // namespace Brask::Tezra::Splash::Wirework
