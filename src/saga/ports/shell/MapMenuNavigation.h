#pragma once
// What the saga map's main menu drives of the world map and its chapter camera from the gamepad:
// the level points, the map's tutorial screen and the camera moves. The chapter camera
// (ChapterCameraController) is a ChapterCameraMovement; the map's is WorldMapKeyNavigation, which
// the map controller adds beside the WorldMap. The main menu finds the map on the scene object
// "World" (the root the map's template makes) and the camera on the main camera's object.
//
// Main thread only.

#include <cstdint>
#include <optional>

#include "engine/math/Vector.h"
#include "engine/scene/Behaviour.h"

namespace Brask::Tezra::Saga {

class WorldMapNavigation : public Engine::Behaviour {
public:
    static constexpr const char* SceneObjectName = "World";

    // The TotalLevelNumber (1-based) of the current level point; none without one.
    virtual std::optional<int32_t> CurrentLevelNumber() = 0;
    // The number of the map's level points; point i (0-based) is level i + 1.
    virtual int32_t LevelPointCount() = 0;
    virtual bool IsLevelPointUnlocked(int32_t index) = 0;
    // Clicks the map pod of the level point at the index.
    virtual void ClickLevelPod(int32_t index) = 0;
    // The position of the level point of that level number; none without one.
    virtual std::optional<Engine::Vector3> LevelPointPosition(int32_t levelNumber) = 0;
    // The map's tutorial screen's ToggleActiveElements (true hides its shown elements, false shows
    // them again); nothing without one.
    virtual void ToggleTutorialScreenElements(bool hide) = 0;
};

class ChapterCameraMovement : public Engine::Behaviour {
public:
    // A step of the camera by (x, y) chapters' screens, held or single.
    virtual void NewCameraMove(float x, float y, bool hold) = 0;
    virtual void NewCameraMovePoint(Engine::Vector3 position, bool hold) = 0;
};

}  // namespace Brask::Tezra::Saga
