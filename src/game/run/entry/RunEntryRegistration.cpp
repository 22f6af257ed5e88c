#include "game/run/entry/RunEntryRegistration.h"

#include <memory>

#include "commons/system/ServiceLocator.h"
#include "game/deck/rulebreaking/RuleBreakingBirds.h"
#include "game/orchestration/events/EventManager.h"
#include "game/run/entry/RunEntryPoint.h"
#include "game/run/entry/UnshownPreRunPopupViews.h"
#include "runtime/di/IContainerBuilder.h"
#include "runtime/di/IObjectResolver.h"

namespace Brask::Tezra::GameStates {

void RegisterRunEntryServices(Runtime::DI::IContainerBuilder& builder) {
    using Runtime::DI::IObjectResolver;
    using Runtime::DI::Lifetime;
    using RunConfigurationProvider = Commons::Configuration::IConfigurationDataProvider<Run::RunConfiguration>;
    builder
        .Register<PreRunPopupRunnerFactory>(
            [](IObjectResolver& resolver) {
                std::shared_ptr<RunConfigurationProvider> runConfiguration;
                resolver.TryResolve(runConfiguration);
                return std::make_shared<PreRunPopupRunnerFactory>(std::make_shared<UnshownPreRunPopupViews>(),
                                                                  runConfiguration);
            },
            Lifetime::Singleton)
        .AsSelf();
    builder
        .Register<RunEntryPoint>(
            [](IObjectResolver& resolver) {
                RunEntryPointServices services;
                services.EventManager = resolver.Resolve<IEventManager>();
                resolver.TryResolve(services.RunConfiguration);
                services.PreRunPopupRunnerFactory = resolver.Resolve<PreRunPopupRunnerFactory>();
                // The player's rule-breaking reward birds fly in saga, tutorial and event runs.
                std::shared_ptr<Cards::RuleBreaking::RuleBreakingRewardDataExtractor> rewardBirds;
                resolver.TryResolve(rewardBirds);
                services.RewardDataExtractor = rewardBirds;
                resolver.TryResolve(services.DeckInitializers);
                auto entryPoint = std::make_shared<RunEntryPoint>(std::move(services));
                ::ServiceLocator<RunEntryPoint>::SetService(entryPoint);
                return entryPoint;
            },
            Lifetime::Singleton)
        .AsSelf()
        .As<Run::IRunEntryPoint>();
}

}  // namespace Brask::Tezra::GameStates
