/*
 * Puts a launcher for the age popup into the container, one that decides nothing itself. Resolving
 * it gathers the services and shell helpers the popups need into one parts value, which is moved
 * into a factory. Each later call on the launcher asks that factory for a fresh one and forwards
 * to it.
 */
#include "client/AgeCheckWiring.h"

#include <utility>

#include "backend/compliance/Consent.h"
#include "backend/compliance/ConsentsAdapter.h"
#include "backend/compliance/FeatureAccess.h"
#include "backend/compliance/PlayerAgePopupLauncherFactory.h"
#include "backend/config/FeatureConsentsConfiguration.h"
#include "backend/config/PlayerAgePopupConfiguration.h"
#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/commons/logging/IDebugLogger.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "runtime/Exception.h"
#include "runtime/di/ContainerBuilder.h"
#include "runtime/tasks/Task.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "shell/StartScreenLoader.h"
#include "shell/map_menu/AdvisoryBirdPresenterAdapter.h"
#include "shell/map_menu/RetryPopupFactory.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "ui/core/IUICore.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/PopupStackAdapter.h"
#include "ui/core/UICore.h"
#include "ui/core/UIOperation.h"
#include "ui/popups/GUIAdvisorCharacter.h"
#include "ui/popups/GUIOfflinePopup.h"

namespace Brask::Tezra::Bootstrap {

namespace {

// Stands in for the real launcher so that a holder can keep it for long: the choice of launcher is
// put off until a method is called, not made when the container resolves it.
class LauncherOfTheMoment final : public Backend::Compliance::IPlayerAgePopupLauncher {
public:
    explicit LauncherOfTheMoment(Backend::Compliance::PlayerAgePopupLauncherParts parts)
        : m_factory(std::move(parts)) {}
    // Nothing carries over between the two methods. A caller that first asks ShouldLaunchPopup and
    // then calls LaunchAsync has gone through Create twice, so state kept in the launcher that
    // answered does not reach the one that launches.
    Runtime::Task<void> LaunchAsync(bool isNewPlayer) override { return m_factory.Create()->LaunchAsync(isNewPlayer); }
    bool ShouldLaunchPopup() override { return m_factory.Create()->ShouldLaunchPopup(); }

private:
    // The parts are fixed when this object is made; only what Create makes of them is new for each
    // call.
    Backend::Compliance::PlayerAgePopupLauncherFactory m_factory;
};

}  // namespace

void RegisterAgeCheck(Runtime::DI::IContainerBuilder& builder) {
    using namespace Backend::Compliance;
    // Registered as transient, so each resolve runs this whole function again and gets its own
    // parts, including a new bird presenter, retry popup factory and start screen loader.
    builder.Register<IPlayerAgePopupLauncher>(
        [](Runtime::DI::IObjectResolver& resolver) -> std::shared_ptr<IPlayerAgePopupLauncher> {
            PlayerAgePopupLauncherParts parts;
            parts.consentsAdapter = resolver.Resolve<Commons::Vantor::IConsentsAdapter>();
            parts.featureAccessController = resolver.Resolve<IFeatureAccessController>();
            // Only the section is asked of the container; the provider around it is made here and
            // belongs to these parts alone.
            parts.popupConfiguration = std::make_shared<PlayerAgePopupConfigurationProvider>(
                resolver.Resolve<PlayerAgePopupConfigurationProvider::Section>());
            parts.featureConsentsConfiguration = resolver.Resolve<IFeatureConsentsConfigurationProvider>();
            parts.disabledFeaturesController = resolver.Resolve<IDisabledFeaturesController>();
            // The three services are matched by position, so their order has to follow the members
            // of AnalyticsServices.
            parts.analytics = Analytics::AnalyticsServices{resolver.Resolve<Analytics::IAnalyticsLogger>(),
                                                           resolver.Resolve<Analytics::IPlayerStateAnalytics>(),
                                                           resolver.Resolve<Analytics::ISessionAnalytics>()};
            parts.popupStack = resolver.Resolve<UI::Ports::IPopupStack>();
            parts.advisoryBirdPresenter = AdvisoryBird::AdvisoryBirdPresenterFactory().Create();
            parts.retryPopupFactory = std::make_shared<StartScreen::RetryPopupFactory>();
            parts.debugLogger = resolver.Resolve<Commons::Logging::IDebugLogger>();
            parts.consentController = resolver.Resolve<IConsentController>();
            parts.startScreenLoader = std::make_shared<StartScreen::StartScreenLoader>(
                resolver.Resolve<UI::IUICore>(), resolver.Resolve<GameStates::IEventManager>());
            // The parts are handed over by move and must not be read after this line.
            return std::make_shared<LauncherOfTheMoment>(std::move(parts));
        },
        Runtime::DI::Lifetime::Transient);
}

}  // namespace Brask::Tezra::Bootstrap
