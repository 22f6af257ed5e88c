#pragma once
// The contract of an event on the saga map (the pig thief, the pig fight, the pigs' treasure
// trove), and what the map hands the events: where its level points are and the actions its owner
// offers. The map, the level points, the run and the energy rules reach the events only through the
// hub (SagaMapEventController), which decides which events receive each call.
//
// Level numbers are total level numbers (1-based over all chapters); `lastUnlockedLevelNumber` is
// the player's last unlocked saga level.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/math/Vector.h"
#include "runtime/tasks/Task.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine
namespace Brask::Tezra::UI {
class UIOperation;
}

namespace Brask::Tezra::Saga {

// A level point of the map as the saga map events read it.
struct LevelPointInfo {
    int32_t TotalLevelNumber = 0;
    int32_t LevelNumberInChapter = 0;
    int32_t ChapterNumber = 0;
};

// Where the map's level points are, for the saga map events' visuals.
class ISagaMapPointProvider {
public:
    virtual ~ISagaMapPointProvider() = default;
    // The point's player-enter position; false and the zero vector without a point for the number.
    virtual bool TryGetLevelPointPosition(int32_t totalLevelNumber, Engine::Vector3& position) = 0;
    // False and null without a point for the number.
    virtual bool TryGetLevelPointObject(int32_t totalLevelNumber, Engine::GameObject*& levelPointObject) = 0;
    // Zeros while the avatar stands on no level point.
    virtual LevelPointInfo GetCurrentLevelPointInfo() = 0;
};

// What the saga map events may ask of the map's owner (the saga map's controller).
class ISagaMapActionsHandler {
public:
    virtual ~ISagaMapActionsHandler() = default;
    // Centres the camera on the level's point and walks the avatar there; completes once it has
    // arrived (at once without such a point).
    virtual Runtime::Task<void> MovePlayerToLevel(int32_t levelNumber) = 0;
    // Starts the level from a map event's popup: `onActionComplete` runs once the level is being
    // started (not when another screen stands in the way); the operation ends when the press has
    // been handled.
    virtual std::shared_ptr<UI::UIOperation> StartLevel(const LevelPointInfo& levelPointInfo,
                                                        std::function<void()> onActionComplete) = 0;
};

class ISagaMapEvent {
public:
    virtual ~ISagaMapEvent() = default;

    // Switched on by the event's configuration; every filter of the hub asks it first.
    virtual bool IsEnabled() = 0;
    // An instance of the event runs for the player now; asked only of enabled events.
    virtual bool IsEventActive() = 0;
    // The factor on the energy cost of entering a saga level while the event is enabled and active.
    virtual float SagaEnergyCostMultiplier() = 0;
    // The player entered the map and the avatar stands at `levelNumber`. The event may start, end
    // and show its popups; the hub waits for the task before it calls the next event.
    virtual Runtime::Task<void> EnterSagaMapAsync(int32_t levelNumber, int32_t lastUnlockedLevelNumber) = 0;
    // The avatar arrived, with the move animation, at the level point of `totalLevelNumber`.
    virtual Runtime::Task<void> MovePlayerToLevelAsync(int32_t totalLevelNumber, int32_t lastUnlockedLevelNumber) = 0;
    // The avatar starts an animated move towards the level point of `levelNumber`.
    virtual void InitiatePlayerMovementToLevel(int32_t levelNumber, int32_t lastUnlockedLevelNumber) = 0;
    // A run of `levelNumber` starts.
    virtual void StartRun(int32_t levelNumber, int32_t lastUnlockedLevelNumber) = 0;
    // The map has just been built: the event creates its widgets under `mapRoot`. The two providers
    // belong to the map and its owner and live as long as the map.
    virtual void InitializeSagaMapVisuals(Engine::Transform* mapRoot, ISagaMapPointProvider* sagaMapPointProvider,
                                          ISagaMapActionsHandler* sagaMapActionsHandler) = 0;
    // The event's state for analytics while it is active; empty when there is nothing to report.
    virtual std::string GetActiveEventStateAnalytics() = 0;
    // The event's name while the current run belongs to the event, else empty.
    virtual std::string GetRelevantEventStateAnalytics() = 0;
    // Whether the event would start if the player reached the level now; false while disabled.
    virtual bool CanStartEventAtLevel(int32_t totalLevelNumber, int32_t lastUnlockedLevelNumber) = 0;
};

// The map's view of the hub: the events' part in building and entering the map.
class ISagaMapEventEntrySteps {
public:
    virtual ~ISagaMapEventEntrySteps() = default;
    // The events to update set up their visuals on the new map.
    virtual void InitializeSagaMapVisuals(Engine::Transform* mapRoot, ISagaMapPointProvider* points,
                                          ISagaMapActionsHandler* actions) = 0;
    // The events' entry steps, one after another.
    virtual Runtime::Task<void> EnterSagaMapAsync(int32_t levelPlayerIsAt, int32_t lastLevelUnlocked) = 0;
};

}  // namespace Brask::Tezra::Saga
