#pragma once
// What the run's bird lists use of the flock picker popup of the flock and its cards,
// which builds on the game module: declared in the flock's namespace, implemented there and put
// into the service locator. The picker's analytics handler belongs to the competitive modes;
// until they bring what it sends, it only keeps what it is made from.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "player/sections/game/run/EventRunType.h"
#include "runtime/Event.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Cards {
class Card;
}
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

namespace Brask::Tezra::Flock {

class IGUIFlockPickerPopup {
public:
    struct InitContext {
        int32_t AmountOfBirdsToPick = 0;
        std::shared_ptr<Competitive::PickYourFlockAnalyticsHandler> AnalyticsHandler;
        Run::EventRunType EventRunType = Run::EventRunType::Streak;
    };

    virtual ~IGUIFlockPickerPopup() = default;
    // Raised once, with the chosen cards, when the player confirms.
    virtual Runtime::EventSource<std::vector<std::shared_ptr<Cards::Card>>>& DoneSelectingBirds() = 0;
    // True once the popup has exited or is gone.
    virtual bool HasExited() const = 0;
    // The closing animation.
    virtual Runtime::Task<void> BackAfterTweenAsync() = 0;
};

// Shows the picker on the UI core's full-screen popup stack; null when it cannot be created.
class IFlockPickerPopups {
public:
    virtual ~IFlockPickerPopups() = default;
    virtual std::shared_ptr<IGUIFlockPickerPopup> ShowFlockPickerPopup(IGUIFlockPickerPopup::InitContext context) = 0;
};

}  // namespace Brask::Tezra::Flock
