#include "rewards/screens/RewardScreensInstallers.h"

#include <memory>
#include <tuple>

#include "commons/system/ServiceLocator.h"
#include "rewards/ports/player/RewardPlayerServices.h"
#include "rewards/screens/RewardScreensInitializers.h"
#include "runtime/di/EntryPoints.h"
#include "runtime/di/IContainerBuilder.h"
#include "runtime/di/IObjectResolver.h"

namespace Brask::Tezra::Gachas::Wirework {

namespace {

// Once the container is built, the handout screen (made from its template, so not injected) finds
// the player controller for its currency presenters in the service locator, while the container
// lives.
class StoreHandoutScreenServices final : public Runtime::DI::IStartable {
public:
    using PlayerController = Player::IRewardPlayerController;
    using Dependencies = std::tuple<Runtime::DI::IObjectResolver&>;
    explicit StoreHandoutScreenServices(Runtime::DI::IObjectResolver& resolver) { resolver.TryResolve(m_player); }
    ~StoreHandoutScreenServices() override {
        if (m_player && ::ServiceLocator<PlayerController>::Service() == m_player)
            ::ServiceLocator<PlayerController>::SetService(nullptr);
    }
    void Start() override {
        if (m_player) ::ServiceLocator<PlayerController>::SetService(m_player);
    }

private:
    std::shared_ptr<PlayerController> m_player;
};

}  // namespace

void GachasInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    builder.Register<Gachas::Initializers::GachasInitializer>(Runtime::DI::Lifetime::Transient)
        .AsImplementedInterfaces();
    builder.RegisterEntryPoint<StoreHandoutScreenServices>();
}

}  // namespace Brask::Tezra::Gachas::Wirework
