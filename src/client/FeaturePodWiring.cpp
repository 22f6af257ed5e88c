/*
 * Connects the saga map's feature pods to the screens they open. The installer registers two small
 * launcher adapters under their port interfaces, and a factory then resolves them, with the
 * hatchling's launcher, into the one launch service. A pod's launch goes from that service through
 * an adapter to the feature's own launcher, which is created anew for each call.
 */
#include "client/FeaturePodWiring.h"

#include "competitive/bootcamp/DailyScoreChallengeLauncher.h"
#include "player/controller/ConfigurationDataProvider.h"
#include "player/controller/IGameDataProvider.h"
#include "player/sections/saga/config/FeaturePodLaunchConfiguration.h"
#include "runtime/di/IContainerBuilder.h"
#include "saga/screens/FeaturePodLaunchService.h"
#include "saga/screens/HatchlingLauncher.h"
#include "tower_of_fortune/glue/launch/RezidEdUrereruLauncher.h"

namespace Brask::Tezra::Wirework {

Runtime::Task<void> TowerOfFortunePodLauncher::LaunchAsync(std::shared_ptr<UI::AsyncOperation> operation) {
    return RezidEdUrereru::RezidEdUrereruLauncherFactory::Create()->LaunchAsync(std::move(operation), nullptr);
}

Runtime::Task<void> BootcampPodLauncher::GoToDailyScoreChallengeAsync() {
    // The coroutine's frame holds this pointer across the await. Returning the inner task directly
    // would drop this reference as soon as the call returned.
    auto launcher =
        std::make_shared<Competitive::DailyScoreChallengeLauncher>(Competitive::ScoreTournamentStartScreenType::Lobby);
    // The launcher lives until its task has ended.
    co_await launcher->GoToDailyScoreChallengeAsync(nullptr);
}

void FeaturePodWiringInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    builder.Register<TowerOfFortunePodLauncher>(Runtime::DI::Lifetime::Singleton)
        .As<RezidEdUrereru::IRezidEdUrereruPodLauncher>();
    builder.Register<BootcampPodLauncher>(Runtime::DI::Lifetime::Singleton)
        .As<Competitive::IDailyScoreChallengePodLauncher>();
    // The lambda runs when the service is resolved, not during Install. The hatchling launcher and
    // the game data provider, which are not registered here, must be in the container by then.
    builder
        .Register<Saga::FeaturePodLaunchService>(
            [](Runtime::DI::IObjectResolver& resolver) {
                Saga::FeaturePodLaunchService::Launchers launchers;
                launchers.TowerOfFortune = resolver.Resolve<RezidEdUrereru::IRezidEdUrereruPodLauncher>();
                launchers.Bootcamp = resolver.Resolve<Competitive::IDailyScoreChallengePodLauncher>();
                launchers.HatchlingScreen = resolver.Resolve<Hatchling::IHatchlingLauncher>();
                // The configuration provider is built in place for this service and is not itself
                // registered here.
                return std::make_shared<Saga::FeaturePodLaunchService>(
                    std::make_shared<Player::ConfigurationDataProvider<Saga::FeaturePodLaunchConfiguration>>(
                        resolver.Resolve<Player::IGameDataProvider>()),
                    std::move(launchers));
            },
            Runtime::DI::Lifetime::Singleton)
        .AsSelf();
}

}  // namespace Brask::Tezra::Wirework
