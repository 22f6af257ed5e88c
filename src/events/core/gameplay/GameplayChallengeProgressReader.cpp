/*
 * Looks an event up by id among the controller's events and returns its count of completed levels;
 * the two logged failures also return 0, so the caller cannot tell them from no progress.
 */
#include "events/core/gameplay/GameplayChallengeProgressReader.h"

#include <string>

#include "bootstrap/commons/logging/IDebugLogger.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "events/core/controller/EventController.h"
#include "events/core/controller/EventDataComponents.h"

namespace Brask::Tezra::Events {

int32_t GameplayChallengeProgressReader::CompletedLevels(const Runtime::Guid& eventId) {
    // Held in a local, which keeps the controller alive during the search and leaves the member
    // null, so the next call asks the locator again.
    std::shared_ptr<EventController> controller =
        m_controller ? m_controller : ::ServiceLocator<EventController>::Service();
    if (!controller) {
        LogError("There is no event controller to read the challenge data of event " + eventId.ToString() + " from.");
        return 0;
    }
    for (const SourceEventPtr& event : controller->GetEvents()) {
        if (event->Id() != eventId) continue;
        // The id is unique for this search: the first match answers and later events are not
        // looked at.
        return controller->GetEventDataComponent<IGameplayChallengeEventData>(*event)->CompletedLevels();
    }
    LogError("The gameplay event " + eventId.ToString() + " is not active; its challenge data cannot be read.");
    return 0;
}

void GameplayChallengeProgressReader::LogError(const std::string& message) const {
    // The logger is optional, so its absence must not silence the message.
    if (m_logger) {
        m_logger->LogError(message);
    } else {
        Engine::Debug::LogError(message);
    }
}

}  // namespace Brask::Tezra::Events
