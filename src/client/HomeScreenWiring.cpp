/*
 * Binds the gacha popup port to a singleton that holds only a function, which asks the container
 * for a launcher at each opening and gives null when there is none.
 */
#include "client/HomeScreenWiring.h"

#include "engine/Debug.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "rewards/screens/gacha/GachasPopupLauncher.h"
#include "runtime/di/IContainerBuilder.h"
#include "runtime/di/IObjectResolver.h"
#include "runtime/di/LifetimeScope.h"

namespace Brask::Tezra::Bootstrap {

Runtime::Task<void> HomeGachaPopupLauncher::ShowPopupAsync(bool) {
    // An empty function is treated like a missing launcher, since calling it would throw.
    auto launcher = m_launcher ? m_launcher() : nullptr;
    if (!launcher) {
        Engine::Debug::LogError("[Home] No gacha shop launcher is bound.");
        return Runtime::CompletedTask();
    }
    return launcher->LaunchAsync(Engine::Ref<Engine::Transform>());
}

void InstallHomeScreenPorts(Runtime::DI::IContainerBuilder& builder) {
    builder
        .Register<HomeGachaPopupLauncher>(
            [](Runtime::DI::IObjectResolver& resolver) {
                // The launcher is made anew at each opening, while the container lives.
                auto* scope = dynamic_cast<Runtime::DI::LifetimeScope*>(&resolver);
                // Weak, because the container holds this singleton: a shared pointer back would
                // keep both alive forever. A resolver that is no LifetimeScope leaves it empty, so
                // each opening logs the error.
                std::weak_ptr<Runtime::DI::LifetimeScope> container =
                    scope ? scope->weak_from_this() : std::weak_ptr<Runtime::DI::LifetimeScope>();
                return std::make_shared<HomeGachaPopupLauncher>([container] {
                    std::shared_ptr<Gacha::UI::GachasPopupLauncher> launcher;
                    if (auto alive = container.lock()) alive->TryResolve(launcher);
                    return launcher;
                });
            },
            Runtime::DI::Lifetime::Singleton)
        .As<Social::PlatformScreens::IGachaPopupLauncher>();
}

}  // namespace Brask::Tezra::Bootstrap
