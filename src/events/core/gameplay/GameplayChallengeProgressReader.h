#pragma once
// The post-run screens' view of a gameplay event's challenge data: the tiles won so far, read from
// the event's data component through the event controller (the one given, else the service
// locator's at each call). An event that is not among the controller's active events, or no
// controller at all, counts as nothing won and is logged; an event whose kind keeps no challenge
// data is a cast error.
//
// Main thread only.

#include <cstdint>
#include <memory>

#include "game/ports/events/PostRunEventServices.h"

namespace Brask::Tezra::Commons::Logging {
class IDebugLogger;
}

namespace Brask::Tezra::Events {

class EventController;

class GameplayChallengeProgressReader final : public IGameplayChallengeProgress {
public:
    // Both may be null; errors then go to the engine log.
    explicit GameplayChallengeProgressReader(std::shared_ptr<EventController> controller = nullptr,
                                             std::shared_ptr<Commons::Logging::IDebugLogger> logger = nullptr)
        : m_controller(std::move(controller)), m_logger(std::move(logger)) {}

    int32_t CompletedLevels(const Runtime::Guid& eventId) override;

private:
    void LogError(const std::string& message) const;

    std::shared_ptr<EventController> m_controller;
    std::shared_ptr<Commons::Logging::IDebugLogger> m_logger;
};

}  // namespace Brask::Tezra::Events
