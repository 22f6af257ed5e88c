#pragma once
// Turns the tower screen's moments into "tower_of_fortune_action" reports with the run's
// statistics, and reports the live events that ran on the tower as started and, when the player
// leaves, as ended. One tracker per opening of the tower screen; it is built at set-up, which is
// the start time of the ended reports.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "player/config/TweakDataConfiguration.h"
#include "player/sections/tower_of_fortune/config/RezidEdUrereruConfiguration.h"
#include "rewards/ports/events/EventServices.h"
#include "runtime/time/DateTime.h"

namespace Brask::Tezra::GameStates {
class IEventManager;
}
namespace Brask::Tezra::RezidEdUrereru {
class IRezidEdUrereruGameModel;
}

namespace Brask::Tezra::RezidEdUrereru::Analytics {

class AnalyticsTracker {
public:
    using EventType = GameServer::Common::Models::Events::EventType;

    struct Services {
        std::shared_ptr<GameStates::IEventManager> Events;
        std::shared_ptr<::Brask::Tezra::Events::ILiveEventAnalytics> LiveEventAnalytics;
        // The running event of a kind, or none.
        std::function<::Brask::Tezra::Events::LiveEventPtr(EventType)> GetEventByType;
        // The global event manager, the live-event analytics and the running events of the
        // service locator's event controller; those missing stay empty and their reports are
        // dropped.
        static Services FromServiceLocator();
    };

    AnalyticsTracker(std::shared_ptr<IRezidEdUrereruGameModel> model, RezidEdUrereruConfiguration config,
                     ::Brask::Tezra::Configuration::TweakDataConfiguration tweakDataConfiguration,
                     Services services = Services::FromServiceLocator());

    // With the model's current floor and the run's gems spent.
    void SendEvent(const std::string& action, const ::Brask::Tezra::Events::LiveEventPtr& runningCostumeEvent);
    void SendEvent(const std::string& action, int32_t floorNumber, int32_t gemsSpent,
                   const ::Brask::Tezra::Events::LiveEventPtr& runningCostumeEvent);

    // "{hat set id}_{event id}", empty without a running costume event.
    static std::string GetCostumeEventIdForAnalytics(const ::Brask::Tezra::Events::LiveEventPtr& runningCostumeEvent);
    // The Base64 of the configuration's JSON text.
    std::string SerializeConfig() const;

    // Reports the running event of the kind as started and remembers it; nothing without one.
    void SendLiveEventStarted(EventType eventType);
    // Reports every remembered event as ended, in order; the list is kept.
    void SendLiveEventsEnded();

private:
    std::shared_ptr<IRezidEdUrereruGameModel> m_model;
    RezidEdUrereruConfiguration m_config;
    ::Brask::Tezra::Configuration::TweakDataConfiguration m_tweakDataConfiguration;
    Services m_services;
    Runtime::DateTime m_startTime;
    std::vector<::Brask::Tezra::Events::LiveEventPtr> m_activeLiveEvents;
};

}  // namespace Brask::Tezra::RezidEdUrereru::Analytics
