#pragma once
// What the run's energy and streak rules use of the saga map events, energy and streak subsystem,
// which will itself use the run: the saga energy, the winning streak and the map events; the
// saga's energy display reads the same provider. Declared here in the owner's namespace; the
// owner implements them.

#include <cstdint>

#include "game/ports/saga/EnergyCost.h"
#include "runtime/tasks/Task.h"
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

class ISagaWinningStreakController {
public:
    virtual ~ISagaWinningStreakController() = default;
    virtual void NotifyShootableFired() = 0;
    virtual void NotifyRunStarted() = 0;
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
