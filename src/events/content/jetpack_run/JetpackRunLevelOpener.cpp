/*
 * Starts a jetpack run for one event. It reads the run configuration from the event's JSON,
 * gathers the pet, slingshot, score and time values into a state info object, and sends that as a
 * change to the CustomRun state. StartLevel without arguments does the reading first, while the
 * other overload takes a configuration the caller already has.
 */
#include "events/content/jetpack_run/JetpackRunLevelOpener.h"

#include <utility>

#include "bootstrap/commons/system/GameState.h"
#include "bootstrap/commons/system/GameStateChangeEventArgs.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "events/core/controller/EventController.h"
#include "events/core/controller/EventDataComponents.h"
#include "flock/ports/pet/HatchlingScoreMultiplier.h"
#include "pet/HatchlingProvider.h"
#include "player/slingshot/SlingshotController.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Events::JetpackRun {

// Only the event and the event controller are required. The other services may be null, and
// StartLevel then uses substitute values. The controller is needed just to look up the event data
// and is not kept.
JetpackRunLevelOpener::JetpackRunLevelOpener(
    Pet::Jetpack::JetpackRunEventPtr event,
    std::shared_ptr<Hatchlings::IHatchlingScoreMultiplierProvider> scoreMultiplier,
    std::shared_ptr<Player::ISlingshotController> slingshot, std::shared_ptr<EventController> eventController,
    std::shared_ptr<Hatchlings::IHatchlingProvider> hatchling,
    std::shared_ptr<Commons::ServerTime::IServerTime> serverTime,
    std::shared_ptr<GameStates::IEventManager> eventManager)
    : m_event(std::move(event)),
      m_scoreMultiplier(std::move(scoreMultiplier)),
      m_slingshot(std::move(slingshot)),
      m_hatchling(std::move(hatchling)),
      m_serverTime(std::move(serverTime)),
      m_eventManager(std::move(eventManager)) {
    // The parameter has been moved from by now, so the member is tested instead.
    if (!m_event) throw Runtime::ArgumentNullException("event");
    if (!eventController) throw Runtime::ArgumentNullException("eventController");
    m_eventData = eventController->GetEventDataComponent<JetpackRunEventData>(*m_event);
}

// Gives nullopt, after logging, both when the event has no configuration and when its JSON is
// malformed.
std::optional<Pet::Jetpack::JetpackRunConfiguration> JetpackRunLevelOpener::ReadRunConfiguration() const {
    Pet::Jetpack::JetpackRunConfiguration settings;
    const auto configuration = m_event->Configuration();
    if (!configuration) {
        Engine::Debug::LogError("The jetpack-run event " + m_event->Id().ToString() + " has no configuration.");
        return std::nullopt;
    }
    try {
        // Only a FormatException is turned into nullopt; an exception of another type passes on to
        // the caller.
        settings.OverwriteFromJson(configuration->RunConfiguration);
    } catch (const Runtime::FormatException& error) {
        Engine::Debug::LogError("The run configuration of the jetpack-run event " + m_event->Id().ToString() +
                                " cannot be read: " + error.Message());
        return std::nullopt;
    }
    return settings;
}

void JetpackRunLevelOpener::StartLevel(Pet::Jetpack::JetpackRunConfiguration runConfiguration) {
    // A missing provider and a player without a pet are treated alike: both lead to pet level 0
    // below.
    const auto pet = m_hatchling ? m_hatchling->PlayerHatchling() : std::nullopt;
    const int32_t slingshotLevel = m_slingshot ? m_slingshot->SlingshotLevel() : 0;

    auto info = std::make_shared<Pet::Jetpack::JetpackRunStateInfo>();
    info->Scene = SCENE;
    info->StateKey = STATE_KEY;
    info->RunConfiguration = std::move(runConfiguration);
    // The player state carries the record distance, the event state below the high score. Both get
    // the same slingshot level, which is read once above.
    info->PlayerState = std::make_shared<Pet::Jetpack::JetpackRunPlayerState>(pet ? pet->Level : 0, slingshotLevel,
                                                                              m_eventData->RecordDistance);
    // Without a multiplier provider the multiplier is 0 and the fever flag false. Without server
    // time the device's UTC clock is used.
    info->EventState = std::make_shared<Pet::Jetpack::JetpackRunEventState>(
        m_event, m_eventData, m_eventData->HighScore,
        m_scoreMultiplier ? m_scoreMultiplier->HatchlingScoreMultiplier() : 0,
        m_scoreMultiplier && m_scoreMultiplier->IsGettingFeverMultiplier(), slingshotLevel,
        m_serverTime ? m_serverTime->Now() : Runtime::DateTime::UtcNow());

    // An event manager passed to the constructor wins over the registered one, which is looked up
    // at each start.
    auto eventManager = m_eventManager ? m_eventManager : ::ServiceLocator<GameStates::IEventManager>::Service();
    if (!eventManager) {
        Engine::Debug::LogError("There is no event bus; the jetpack run cannot be started.");
        return;
    }
    eventManager->Send(GameStateChangeEventArgs(::Code::System::GameState::CustomRun, std::move(info)));
}

// False means the configuration could not be read and nothing was sent. True means it was read and
// handed to the other overload, which returns no result of its own.
bool JetpackRunLevelOpener::StartLevel() {
    auto settings = ReadRunConfiguration();
    if (!settings) return false;
    StartLevel(std::move(*settings));
    return true;
}

}  // namespace Brask::Tezra::Events::JetpackRun
