#pragma once
// The pick-your-flock analytics handler the flock picker popup is handed, which belongs to the
// competitive modes above the flock. Declared here in the owner's namespace; until those modes
// bring the events it sends, it only keeps what it is made from.
//
// Main thread only.

#include <memory>
#include <utility>

#include "player/sections/game/run/EventRunType.h"

namespace Brask::Tezra::GameStates {
class IEventManager;
}

namespace Brask::Tezra::Competitive {

class PickYourFlockAnalyticsHandler {
public:
    PickYourFlockAnalyticsHandler(std::shared_ptr<GameStates::IEventManager> eventManager,
                                  Run::EventRunType eventRunType)
        : EventManager(std::move(eventManager)), EventRunType(eventRunType) {}
    std::shared_ptr<GameStates::IEventManager> EventManager;
    Run::EventRunType EventRunType;
};

}  // namespace Brask::Tezra::Competitive
