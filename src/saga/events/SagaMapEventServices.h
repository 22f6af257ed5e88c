#pragma once
// What the map's level points use of the saga map events and their chapter popups until those
// features are built: the two events that may forbid replaying a level (each with the advisor text
// that explains why) and the chapter-unlocked popup. Level numbers are total level numbers.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/math/Vector.h"

#include "runtime/tasks/Task.h"
#include "saga/map_events/pig_fight/PigFightControllerServices.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace Brask::Tezra::Saga {

struct ChapterUnlockedPopupData;

class IPigsTreasureTroveController {
public:
    virtual ~IPigsTreasureTroveController() = default;
    // True while the event holds the level back; `restrictionMessage` is then the advisor's text.
    virtual bool LevelRestrictedByEvent(int32_t levelNumber, std::string& restrictionMessage) = 0;
};

class IChapterUnlockedPopupPresenter {
public:
    virtual ~IChapterUnlockedPopupPresenter() = default;
    // `chapterNameKey` is a localisation key.
    virtual Runtime::Task<void> ShowAsync(ChapterUnlockedPopupData popupData, std::string chapterNameKey) = 0;
    virtual Runtime::Task<void> WaitUntilClosedAsync() = 0;
};

class IChapterUnlockedPopupFactory {
public:
    virtual ~IChapterUnlockedPopupFactory() = default;
    virtual std::shared_ptr<IChapterUnlockedPopupPresenter> Create() = 0;
};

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

// What the saga map events may ask of the map's owner; their actions come with the events.
class ISagaMapActionsHandler {
public:
    virtual ~ISagaMapActionsHandler() = default;
};

// The saga map events' part in building and entering the map.
class ISagaMapEventEntrySteps {
public:
    virtual ~ISagaMapEventEntrySteps() = default;
    // Every event sets up its visuals on the new map.
    virtual void InitializeSagaMapVisuals(Engine::Transform* mapRoot, ISagaMapPointProvider* points,
                                          ISagaMapActionsHandler* actions) = 0;
    // The events' entry steps, one after another.
    virtual Runtime::Task<void> EnterSagaMapAsync(int32_t levelPlayerIsAt, int32_t lastLevelUnlocked) = 0;
};

}  // namespace Brask::Tezra::Saga
