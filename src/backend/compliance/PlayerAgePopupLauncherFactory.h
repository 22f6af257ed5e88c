#pragma once
// Assembles the age-check launcher with all its collaborators, choosing the slider or the list
// popup from the age popup's configuration at that moment. A new launcher for every call.
//
// Threads: main thread.

#include <memory>

#include "ui/ports/shell/StartScreenActions.h"
#include "backend/compliance/PlayerAgeAnalytics.h"
#include "backend/compliance/PlayerAgePopups.h"

namespace Brask::Tezra::Backend::Compliance {

class IDisabledFeaturesController;
class IPlayerAgePopupConfigurationProvider;

struct PlayerAgePopupLauncherParts {
    std::shared_ptr<Commons::Vantor::IConsentsAdapter> consentsAdapter;
    std::shared_ptr<IFeatureAccessController> featureAccessController;
    std::shared_ptr<IPlayerAgePopupConfigurationProvider> popupConfiguration;
    std::shared_ptr<IFeatureConsentsConfigurationProvider> featureConsentsConfiguration;
    std::shared_ptr<IDisabledFeaturesController> disabledFeaturesController;
    Analytics::AnalyticsServices analytics;
    std::shared_ptr<UI::Ports::IPopupStack> popupStack;
    std::shared_ptr<StartScreen::IAdvisoryBirdPresenter> advisoryBirdPresenter;
    std::shared_ptr<StartScreen::IRetryPopupFactory> retryPopupFactory;
    std::shared_ptr<Commons::Logging::IDebugLogger> debugLogger;
    std::shared_ptr<IConsentController> consentController;
    std::shared_ptr<StartScreen::IStartScreenLoader> startScreenLoader;
};

class PlayerAgePopupLauncherFactory {
public:
    explicit PlayerAgePopupLauncherFactory(PlayerAgePopupLauncherParts parts) : m_parts(std::move(parts)) {}
    std::shared_ptr<IPlayerAgePopupLauncher> Create();

private:
    PlayerAgePopupLauncherParts m_parts;
};

}  // namespace Brask::Tezra::Backend::Compliance
