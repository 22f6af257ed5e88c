/*
 * Leaves for the start screen by sending a game state change, then reports the access to Home to
 * the feature tracking service.
 */
#include "season_pass/services/BackButtonHandler.h"

#include "analytics/core/FeatureType.h"
#include "bootstrap/commons/logging/IDebugLogger.h"
#include "bootstrap/commons/system/GameStateChangeEventArgs.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "runtime/Exception.h"
#include "runtime/text/Format.h"

namespace Brask::Tezra::SeasonPass::Services {

BackButtonHandler::BackButtonHandler(std::shared_ptr<GameStates::IEventManager> eventManager,
                                     std::shared_ptr<Commons::Logging::IDebugLogger> logger)
    : m_eventManager(std::move(eventManager)), m_logger(std::move(logger)) {
    // Both are checked here because Execute uses them without a test.
    if (!m_eventManager) throw Runtime::ArgumentNullException("eventManager");
    if (!m_logger) throw Runtime::ArgumentNullException("logger");
}

void BackButtonHandler::Execute() {
    // Sent before tracking is looked up, so a missing tracking service costs only the report and a
    // warning, not the way back.
    m_eventManager->Send(::GameStateChangeEventArgs(::Code::System::GameState::StartScreen, nullptr));
    // Located at each call, so a service registered after this handler was built is still found.
    auto tracking = ::ServiceLocator<Analytics::IFeatureAccessTrackingService>::Service();
    if (!tracking) {
        m_logger->LogWarning("[SeasonPass] No feature access tracking is located: leaving for Home is not reported",
                             {});
        return;
    }
    tracking->FeatureAccessed(Analytics::FeatureType::Home);
}

}  // namespace Brask::Tezra::SeasonPass::Services
