#pragma once
// The live-events core as the reward model uses it: the running events by
// configuration type, the notification that the events were refreshed, and
// the local event scheduler and the live-event analytics. Owned by the live-events core, which implements
// these interfaces and takes the declarations over.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/Event.h"
#include "runtime/IDisposable.h"
#include "runtime/OrderedDictionary.h"
#include "runtime/tasks/Fwd.h"
#include "runtime/time/DateTime.h"
#include "runtime/time/TimeSpan.h"
#include "server/model/events/Event.h"
#include "server/model/events/EventType.h"

namespace Brask::Frameworks::Assets {
class IAssetLoader;
}
namespace Brask::Tezra::Player {
class IGameDataProvider;
class TEZRAUser;
}  // namespace Brask::Tezra::Player

namespace Brask::Tezra::Events {

using LiveEvent = GameServer::Common::Models::Events::Event;
using LiveEventPtr = std::shared_ptr<const LiveEvent>;

class IEventFetcher {
public:
    virtual ~IEventFetcher() = default;

    // The running events whose configuration is a T, grace period included,
    // in the controller's order; empty while the server time is not synced.
    template <class T>
    std::vector<LiveEventPtr> GetRunningEvents() {
        return GetRunningEventsWhere([](const LiveEvent& event) { return event.Is<T>(); }, true);
    }
    // The same without the events in their grace period (running while the
    // start is before now and the end minus the grace period after now).
    template <class T>
    std::vector<LiveEventPtr> GetRunningEventsNotInGracePeriod() {
        return GetRunningEventsWhere([](const LiveEvent& event) { return event.Is<T>(); }, false);
    }

protected:
    virtual std::vector<LiveEventPtr> GetRunningEventsWhere(const std::function<bool(const LiveEvent&)>& isOfType,
                                                            bool includeGracePeriod) = 0;
};

// The saved data of a Tower of Fortune costume event.
class ITofCostumeEventData {
public:
    virtual ~ITofCostumeEventData() = default;
    // Bird id to the duplicate event hats stored for the Tower of Fortune.
    virtual Runtime::OrderedDictionary<std::string, int32_t>& PickCountData() = 0;
    // Card identifier to picks; absent until the Tower of Fortune first uses it.
    virtual std::optional<Runtime::OrderedDictionary<std::string, int32_t>>& CapacityData() = 0;
};

class IEventController : public IEventFetcher {
public:
    // Raised after the controller has refreshed its events from its sources.
    virtual Runtime::EventSource<>& OnRefreshEventsCompleted() = 0;
    // The saved Tower of Fortune costume data of the event (made when the player has none yet);
    // null when the event's kind keeps no such data.
    virtual std::shared_ptr<ITofCostumeEventData> GetTofCostumeEventData(const LiveEvent& event) = 0;
    // A controller over another player's saved event data and this controller's events as they
    // stand now.
    virtual std::shared_ptr<IEventController> CreateEventController(
        const Player::TEZRAUser& user, std::shared_ptr<Player::IGameDataProvider> gameDataProvider,
        std::shared_ptr<Brask::Frameworks::Assets::IAssetLoader> assetLoader) = 0;
};

enum class LiveEventAction : int32_t { Start = 0, End = 1 };

// The analytics of live events: the reward handout's reports and the event runs' start and end.
class ILiveEventAnalytics {
public:
    virtual ~ILiveEventAnalytics() = default;
    // A live event of the type started (at `startTime` when it is known).
    virtual void ReportLiveEventStarted(GameServer::Common::Models::Events::EventType eventType,
                                        std::optional<Runtime::DateTime> startTime) = 0;
    // For a gameplay event run, by the kind of its event record.
    virtual void TrySendEvent(LiveEventAction action, GameServer::Common::Models::Events::EventType eventType,
                              Runtime::DateTime startTime) = 0;
    // For the other event runs, by the name of their run type.
    virtual void SendEvent(LiveEventAction action, const std::string& eventRunType, const std::string& eventId,
                           Runtime::DateTime startTime) = 0;
};

// Disposed by the application root at shutdown.
class ILocalEventScheduler : public Runtime::IDisposable {
public:
    virtual ~ILocalEventScheduler() = default;
    // Schedules a local event now (stacked onto a running one where it can);
    // the task is cancelled when it can be neither stacked nor scheduled.
    virtual Runtime::Task<void> ScheduleEventNow(
        GameServer::Common::Models::Events::EventType eventType,
        std::shared_ptr<GameServer::Common::Models::Events::IEventConfiguration> eventConfiguration,
        Runtime::TimeSpan eventDurationWithoutGracePeriod, Runtime::TimeSpan gracePeriodDuration,
        std::string sourceForAnalytics) = 0;
    // Whether the id is that of an active or a disabled local event.
    virtual bool IsLocalScheduledEvent(const Runtime::Guid& eventId) const = 0;
    // Whether an event of the id was removed.
    virtual bool DeleteScheduledEvent(const Runtime::Guid& eventId) = 0;
};

}  // namespace Brask::Tezra::Events
