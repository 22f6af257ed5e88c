#pragma once
// What the run's energy and streak rules use of the saga map events, energy and streak subsystem,
// which will itself use the run: the saga energy, the winning streak and the map events.
// Declared here in the owner's namespace; the owner implements them.

#include <cstdint>

namespace Brask::Tezra::Saga {

class IEnergyController {
public:
    virtual ~IEnergyController() = default;
    // Does nothing while saga energy is disabled or when the level costs nothing.
    virtual void DeductEnergyForLevel(int32_t levelIndex) = 0;
};

class IEnergyProvider {
public:
    virtual ~IEnergyProvider() = default;
    // The saga energy feature is enabled and the current run is a saga or tutorial run.
    virtual bool CurrentRunIsSagaLevelAndSagaEnergyFeatureIsEnabled() = 0;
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
};

}  // namespace Brask::Tezra::Saga
