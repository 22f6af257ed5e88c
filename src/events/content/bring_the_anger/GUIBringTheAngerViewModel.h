#pragma once
// The values the bring-the-anger popup shows: the global pig-pop total and its rate (read from the
// tracker), the time left until the event's end, and the player's own count fixed at construction.
// Observers are told only of changes; Unbind drops them all.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "events/core/controller/EventController.h"
#include "player/account/Holders.h"
#include "runtime/time/DateTime.h"
#include "runtime/time/TimeSpan.h"
#include "server/model/events/EventConfigurations.h"
#include "social/home/RealTimeDataTracker.h"

namespace Brask::Tezra::Commons::ServerTime {
class IServerTime;
}

namespace Brask::Tezra::Events::BringTheAnger {

using BringTheAngerEvent = TypedEventPtr<GameServer::Common::Models::Events::BringTheAngerEventConfiguration>;

class GUIBringTheAngerViewModel {
public:
    // The tracker's key for the global count.
    static constexpr const char* kPigPopsKey = "pig_pops";

    GUIBringTheAngerViewModel(std::shared_ptr<Social::IRealTimeDataTracker<int64_t>> pigPopTracker,
                              std::shared_ptr<Commons::ServerTime::IServerTime> time, BringTheAngerEvent event,
                              int64_t personalPigPopCount);

    // Reads the tracker and the clock again.
    void RefreshData();
    void Unbind();

    int64_t GetGlobalPigPopTarget() const;
    // The total over the target; 0 (logged) for a target of 0 or less.
    float GetGlobalPoppedRatio() const;
    std::string GetInfoUrl() const;
    int64_t GetPersonalPopCount() const { return m_personalPigPopCount; }

    UI::Observable<int64_t> GlobalPopTotal;
    UI::Observable<double> PopRateScale{1.0};
    UI::Observable<Runtime::TimeSpan> TimeRemaining;

private:
    Runtime::TimeSpan TimeLeft() const;

    std::shared_ptr<Social::IRealTimeDataTracker<int64_t>> m_pigPopTracker;
    BringTheAngerEvent m_event;
    Runtime::DateTime m_eventEndTime;
    std::shared_ptr<Commons::ServerTime::IServerTime> m_time;
    int64_t m_personalPigPopCount = 0;
};

}  // namespace Brask::Tezra::Events::BringTheAnger
