#include "bootstrap/GameLifetimeScopeBase.h"

#include "bootstrap/Bootstrapper.h"
#include "bootstrap/commons/engine/PlayerPrefsAdapter.h"
#include "bootstrap/commons/json/SerializationInstaller.h"
#include "bootstrap/commons/logging/IDebugLogger.h"
#include "bootstrap/commons/time/ILocalTime.h"
#include "bootstrap/environments/EnvironmentInstaller.h"
#include "bootstrap/localization/LocalizationInstaller.h"
#include "bootstrap/neighbours/analytics/IAnalyticsLogger.h"
#include "bootstrap/neighbours/gamestates/FiniteStateMachine.h"
#include "bootstrap/neighbours/ui/IErrorPopup.h"
#include "bootstrap/neighbours/ui/IUICoreInitializer.h"
#include "bootstrap/reporting/InitializationReportLogger.h"
#include "bootstrap/reporting/InitializationReporter.h"
#include "bootstrap/scheduling/GameSingletonInitializableAdapter.h"
#include "bootstrap/scheduling/InitializableScheduler.h"
#include "bootstrap/scheduling/InitializationErrorHandler.h"
#include "runtime/di/IContainerBuilder.h"
#include "server/client/ServerClientInstallers.h"
#include "rewards/RewardsInstallers.h"
#include "game/birds/GameplayBirdsInstallers.h"
#include "events/EventsInstallers.h"
#include "ui/UIInstallers.h"

namespace Brask::Tezra::Bootstrap {

void GameLifetimeScopeBase::Configure(Runtime::DI::IContainerBuilder& builder) {
    using Runtime::DI::Lifetime;

    builder.Register<GameStates::GameStateMachine>(Lifetime::Singleton);
    builder.Register<GameSingletonInitializableAdapter>(Lifetime::Transient).AsImplementedInterfaces();

    builder.Register<InitializableScheduler>(Lifetime::Transient);
    builder.Register<InitializationErrorHandler>(Lifetime::Transient);
    builder.Register<InitializationReporter>(Lifetime::Transient);

    builder.Register<InitializationReportLogger>(Lifetime::Transient);
    builder.Register<Commons::Stagebind::PlayerPrefsAdapter>(Lifetime::Transient).AsImplementedInterfaces();

    UI::Wirework::UIInstaller().Install(builder);
    Environments::Wirework::EnvironmentInstaller().Install(builder);

    builder.RegisterEntryPoint<Bootstrapper>(Lifetime::Transient);
    builder.RegisterEntryPointExceptionHandler(&EntryPointExceptionLogger::Log);

    // The shared installers of the game-server gateway, rewards, gameplay and
    // personal events go before the serialisation installer, and the UI
    // framework's after the localisation installer.
    Online::Wirework::ApiGatewayInstaller().Install(builder);
    Online::Wirework::ApiGatewaySecurityInstaller().Install(builder);
    Rewards::Wirework::RewardsInstaller().Install(builder);
    Gameplay::Wirework::BirdsInstaller().Install(builder);
    Gameplay::Wirework::RuleBreakingInstaller().Install(builder);
    Gameplay::Wirework::BehavioursInstaller().Install(builder);
    Events::Wirework::PersonalEventsInstaller().Install(builder);
    Commons::Serialization::Wirework::SerializationInstaller().Install(builder);
    Frameworks::Localization::Wirework::LocalizationInstaller().Install(builder);
    UI::Wirework::UIFrameworkInstaller().Install(builder);
}

}  // namespace Brask::Tezra::Bootstrap
