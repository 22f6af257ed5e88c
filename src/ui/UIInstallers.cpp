/*
 * Fills the container with the UI services and the window framework, and connects the toolkit's
 * scroll views to the application. Apart from the builder, UIInstaller touches shared state: it
 * hands InteractionCheckerLookup a function that captures nothing and asks the ServiceLocator anew
 * at each call. The locator is thus consulted when that function is called, not at the point where
 * it is written here.
 */
#include "ui/UIInstallers.h"

#include "bootstrap/diagnostics/CrashReporterBreadcrumbLoggers.h"
#include "bootstrap/commons/tick/ITicker.h"
#include "commons/system/ServiceLocator.h"
#include "engine/ui/widgets/Interaction.h"
#include "runtime/di/IContainerBuilder.h"
#include "ui/core/NotificationBadges.h"
#include "ui/windows/AddressableWindowFactory.h"
#include "ui/windows/Navigator.h"
#include "ui/windows/PresenterFactory.h"
#include "ui/windows/StagebindWindowManagerPlugin.h"
#include "ui/windows/WindowManager.h"
#include "ui/windows/WindowTemplateMapping.h"

namespace Brask::Tezra::UI::Wirework {

void UIInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    using Runtime::DI::Lifetime;
    namespace Crumbs = Frameworks::Diagnostics::Crashes::Breadcrumbs::CrashReporter;
    builder.Register<Crumbs::CrashReporterPopupLifecycleBreadcrumbLogger>(Lifetime::Singleton)
        .AsImplementedInterfaces();
    builder.Register<Crumbs::CrashReporterInteractionLayerBreadcrumbLogger>(Lifetime::Singleton)
        .AsImplementedInterfaces();
    builder.Register<NotificationBadgeVisibilityTracker>(Lifetime::Singleton).AsImplementedInterfaces();
    builder.Register<NotificationBadgeAnimationCoordinator>(Lifetime::Singleton).AsImplementedInterfaces();
    // The toolkit's scroll views ask the application's checker (the coordinator).
    Engine::Widgets::InteractionCheckerLookup::Set(
        [] { return ::ServiceLocator<Engine::Widgets::IInteractionChecker>::Service(); });
}

void UIFrameworkInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    using Runtime::DI::Lifetime;
    // AsSelf files these under their concrete class, so a consumer must ask for Windows::Navigator
    // and its neighbours by that exact type.
    builder.Register<Windows::Navigator>(Lifetime::Singleton).AsSelf();
    builder.Register<Windows::PresenterBindingProvider>(Lifetime::Singleton).AsSelf();
    builder.Register<Windows::PresenterFactory>(Lifetime::Singleton).AsSelf();
    builder.Register<Windows::WindowManager>(Lifetime::Singleton).AsSelf();
    builder.Register<Windows::AddressableWindowFactory>(Lifetime::Singleton).AsSelf();
    // These last two are filed under their interfaces alone; a request for the concrete class is
    // not served by these entries.
    builder.Register<Windows::ResourceWindowTemplateMappingProvider>(Lifetime::Singleton).AsImplementedInterfaces();
    builder.Register<Windows::StagebindWindowManagerPlugin>(Lifetime::Singleton).AsImplementedInterfaces();
}

}  // namespace Brask::Tezra::UI::Wirework
