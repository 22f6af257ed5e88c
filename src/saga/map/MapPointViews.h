#pragma once
// What the pods, the map boss and the tutorial hand read of the map's chain of level points and of
// the world map that holds it. The chapter screen's level point and the world map implement them;
// these views keep the pods and the boss free of how the map is built.
//
// Lifetime: a point outlives the pod parented under it, and the map outlives its points; the
// pointers handed out here are valid while the map is. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/math/Vector.h"
#include "player/document/PlayerProgress.h"

namespace Engine {
class Transform;
}
namespace Brask::Tezra::Level {
class LevelProxy;
}
namespace Brask::Tezra::UI {
class UIOperation;
}

namespace Brask::Tezra::Saga {

class ISagaMapCameraController;

// A level point of the map; the level-zero start point has total level number 0.
class IMapLevelPoint {
public:
    virtual ~IMapLevelPoint() = default;
    virtual Engine::Transform* PointTransform() const = 0;
    virtual bool Unlocked() const = 0;
    virtual bool Completed() const = 0;
    // 1-based over the whole map; 0 for the start point.
    virtual int32_t TotalLevelNumber() const = 0;
    // 1-based within the chapter; 0 for the start point.
    virtual int32_t LevelNumber() const = 0;
    // The player's score of the level, or none.
    virtual std::optional<Player::LevelScore> Score() const = 0;
    // Null for a point without a level.
    virtual std::shared_ptr<Level::LevelProxy> LevelProxy() const = 0;
    // Where the map boss hovers over the point; null: over the point itself.
    virtual Engine::Transform* BossPointPosition() const = 0;
    // A tap on the point's pod, with whether the avatar stands on the point.
    virtual std::shared_ptr<UI::UIOperation> PointPressed(bool playerOnPoint) = 0;
    // A level character now stands on the point.
    virtual void SetSpawnedCharacter() = 0;
    // Passed to the point's pod (nothing without one).
    virtual void SetStarsToGain(int32_t starsGainedInLastRun) = 0;
    // The pod's star animation; without a pod `onComplete` runs at once.
    virtual void PlayUnlockStarsAnimation(std::function<void()> onComplete) = 0;
};

class IWorldMapPoints {
public:
    virtual ~IWorldMapPoints() = default;
    virtual Engine::Transform* MapTransform() const = 0;
    // Null before the map has its camera.
    virtual std::shared_ptr<ISagaMapCameraController> CameraController() const = 0;
    // The world position the latest unlocked pod marks (the map keeps its highlight there).
    virtual void SetActivePod(Engine::Vector3 worldPosition) = 0;
    // The level-zero start point, or null.
    virtual IMapLevelPoint* StartPoint() const = 0;
    // The level points of every built chapter, in map order, without the start point.
    virtual std::vector<IMapLevelPoint*> LevelPoints() const = 0;
    // The level point the avatar stands on, or null.
    virtual IMapLevelPoint* CurrentLevelPoint() const = 0;
};

}  // namespace Brask::Tezra::Saga
