#pragma once
// The pig thief controller's view of its screens on the saga map: the start, each won or lost
// level, the catch, the escape and the time-out, each animated (with its popups) until the task
// completes; and the two moments the screens report back (the progress bar has finished its entry
// animation, the event timer has run out), through callbacks the controller sets once.
//
// Level numbers are total level numbers; a distance is in levels ahead of the player.
//
// Main thread only.

#include <cstdint>
#include <functional>

#include "rewards/core/IReward.h"
#include "runtime/tasks/Task.h"
#include "runtime/time/DateTime.h"

namespace Engine {
class Transform;
}

namespace Brask::Tezra::Saga {

class ISagaMapPointProvider;

class IPigThiefEventPresenter {
public:
    using Callback = std::function<Runtime::Task<void>()>;

    virtual ~IPigThiefEventPresenter() = default;

    virtual void SetProgressBarEntryCallback(Callback onProgressBarEntry) = 0;
    virtual void SetEventTimerExpiredCallback(Callback onEventTimerExpired) = 0;
    virtual Runtime::Task<void> StartEventAsync(int32_t thiefLevelNumber, Runtime::DateTime eventEndTime,
                                                Rewards::RewardList rewards) = 0;
    virtual Runtime::Task<void> TimeoutEventAsync() = 0;
    // The distance and level before the change, so the screens animate from there.
    virtual Runtime::Task<void> WinLevelAsync(int32_t thiefDistance) = 0;
    virtual Runtime::Task<void> LoseLevelAsync(int32_t thiefDistance, int32_t thiefLevelNumber) = 0;
    virtual Runtime::Task<void> CompleteEventAsync(int32_t thiefDistance) = 0;
    virtual Runtime::Task<void> ThiefEscapeAsync(int32_t thiefDistance, int32_t thiefLevelNumber) = 0;
    virtual void CloseEvent() = 0;
    // The map has just been built; the point provider lives as long as the map.
    virtual void InitializeSagaMapVisuals(bool isEventActive, int32_t thiefLevelNumber, Engine::Transform* mapRoot,
                                          ISagaMapPointProvider* sagaMapPointProvider, Rewards::RewardList rewards) = 0;
};

}  // namespace Brask::Tezra::Saga
