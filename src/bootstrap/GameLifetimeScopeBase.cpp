/*
 * Fills the root container with the registrations that game builds have in common, calling three
 * virtual hooks at fixed points so that a derived scope can add its own installers in between.
 * Nothing is started here.
 */
#include "bootstrap/GameLifetimeScopeBase.h"

#include "bootstrap/Bootstrapper.h"
#include "bootstrap/commons/engine/PlayerPrefsAdapter.h"
#include "bootstrap/commons/json/SerializationInstaller.h"
#include "bootstrap/commons/logging/IDebugLogger.h"
#include "bootstrap/commons/time/ILocalTime.h"
#include "bootstrap/environments/EnvironmentInstaller.h"
#include "bootstrap/localization/LocalizationInstaller.h"
#include "bootstrap/ports/analytics/IAnalyticsLogger.h"
#include "bootstrap/ports/ui/IErrorPopup.h"
#include "bootstrap/ports/ui/IUICoreInitializer.h"
#include "bootstrap/reporting/InitializationReportLogger.h"
#include "bootstrap/reporting/InitializationReporter.h"
#include "bootstrap/scheduling/GameSingletonInitializableAdapter.h"
#include "bootstrap/scheduling/InitializableScheduler.h"
#include "bootstrap/scheduling/InitializationErrorHandler.h"
#include "runtime/di/IContainerBuilder.h"

namespace Brask::Tezra::Bootstrap {

// A derived override has to call this one, otherwise the scheduler, the entry point and the hooks
// are all left out.
void GameLifetimeScopeBase::Configure(Runtime::DI::IContainerBuilder& builder) {
    using Runtime::DI::Lifetime;

    builder.Register<GameSingletonInitializableAdapter>(Lifetime::Transient).AsImplementedInterfaces();

    // Transient means a new object at each resolve: two consumers of one of these types do not
    // share its fields, so state they have in common must be passed between them or live
    // elsewhere.
    builder.Register<InitializableScheduler>(Lifetime::Transient);
    builder.Register<InitializationErrorHandler>(Lifetime::Transient);
    builder.Register<InitializationReporter>(Lifetime::Transient);

    builder.Register<InitializationReportLogger>(Lifetime::Transient);
    builder.Register<Commons::Stagebind::PlayerPrefsAdapter>(Lifetime::Transient).AsImplementedInterfaces();

    InstallSharedUI(builder);
    Environments::Wirework::EnvironmentInstaller().Install(builder);

    builder.RegisterEntryPoint<Bootstrapper>(Lifetime::Transient);
    // A plain static function is enough, so logging an escaped exception does not depend on
    // resolving anything from the container.
    builder.RegisterEntryPointExceptionHandler(&EntryPointExceptionLogger::Log);

    // The shared installers of the game-server gateway, rewards, gameplay and
    // personal events go before the serialisation installer, and the UI
    // framework's after the localisation installer.
    InstallSharedFeatures(builder);
    Commons::Serialization::Wirework::SerializationInstaller().Install(builder);
    Frameworks::Localization::Wirework::LocalizationInstaller().Install(builder);
    InstallSharedUIFramework(builder);
}

}  // namespace Brask::Tezra::Bootstrap
