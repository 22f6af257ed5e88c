#pragma once
// What the run's energy and streak rules use of the saga map events, energy and streak subsystem,
// which will itself use the run: the saga energy, the winning streak and the map events; the
// saga's energy display reads the same provider. Declared here in the owner's namespace; the
// owner implements them.

#include <cstdint>

#include "game/ports/saga/EnergyCost.h"
#include "runtime/tasks/Task.h"
#include "runtime/time/DateTime.h"
#include "runtime/time/TimeSpan.h"

namespace Brask::Tezra::Saga {

class IEnergyController {
public:
    virtual ~IEnergyController() = default;
    // Does nothing while saga energy is disabled or when the level costs nothing.
    virtual void DeductEnergyForLevel(int32_t levelIndex) = 0;
};

// The saga energy's rules and values. Its cost view (ISagaEnergyCost) answers whether the
// feature is enabled and what a level costs: 0 when the feature is off, the level cannot lose
// energy or infinite saga energy is active. Amounts are energy points; times are spans.
class IEnergyProvider : public ISagaEnergyCost {
public:
    // The saga energy feature is enabled and the current run is a saga or tutorial run.
    virtual bool CurrentRunIsSagaLevelAndSagaEnergyFeatureIsEnabled() = 0;
    virtual int32_t GetCurrentEnergy() = 0;
    virtual int32_t GetMaxEnergy() = 0;
    virtual bool IsInfiniteEnergyActive() = 0;
    virtual Runtime::TimeSpan InfiniteEnergyTimeLeft() = 0;
    virtual Runtime::TimeSpan GetTimeLeftUntilNextEnergy() = 0;
    virtual bool HasEnoughEnergyToEnterLevel(int32_t totalLevelNumber) = 0;
    virtual int32_t EnergyRewardAmountFromAds() = 0;
    virtual int32_t EnergyFromGemPurchase() = 0;
    // Gems one refill costs.
    virtual int32_t RefillGemCost() = 0;
};

// The saga winning streak: consecutive first-time wins of saga levels, up to a maximum. During a
// run of a level never completed the stored streak is 0 from the first shot on and the streak the
// run started with is cached; a win writes it back raised by one. Reading the current streak may
// reset an expired streak, so even the questions change state.
class ISagaWinningStreakController {
public:
    virtual ~ISagaWinningStreakController() = default;
    virtual bool IsEnabled() = 0;
    virtual bool HasUnlockedFeature() = 0;
    // The cached streak during a saga run that is running or failing and was not given up; else
    // the stored one. An expired timer first resets both to 0.
    virtual int32_t CurrentStreak() = 0;
    // The stored streak.
    virtual int32_t ActualStreak() = 0;
    // The cached streak when set, else the stored one.
    virtual int32_t CachedStreak() = 0;
    virtual bool IsMaxStreak() = 0;
    // The stored streak minus CachedStreak.
    virtual int32_t StreakChangeDelta() = 0;
    // The stored reset time while the stored streak is not 0, else server now.
    virtual Runtime::DateTime TimeForNextReset() = 0;
    virtual bool TimerHasExpired() = 0;
    virtual void NotifyRunStarted() = 0;
    // The run's first shot.
    virtual void NotifyShootableFired() = 0;
    // A won run, before the win is recorded in the player's progress.
    virtual void NotifyRunCompleted() = 0;
    // The player gave the run up.
    virtual void NotifyRunFailed() = 0;
    // Before a retry or the next level.
    virtual void CacheStreak() = 0;
    // Reports the unlock once per player.
    virtual void TrySendFeatureUnlockedAnalyticsEvent() = 0;
};

class ISagaMapEventController {
public:
    virtual ~ISagaMapEventController() = default;
    virtual void StartRun(int32_t levelNumber, int32_t lastLevelUnlocked) = 0;
    // The avatar sets off towards the level: every event updates itself.
    virtual void InitiatePlayerMovementToLevel(int32_t levelNumber, int32_t lastUnlockedLevelNumber) = 0;
    // The avatar arrived at the level: each updated event handles it, one after another.
    virtual Runtime::Task<void> MovePlayerToLevelAsync(int32_t levelNumber, int32_t lastUnlockedLevelNumber) = 0;
};

}  // namespace Brask::Tezra::Saga
