#pragma once
// Camera followers and scene utilities: an object kept at a fixed offset from
// the main camera on chosen axes, one carried along while the camera moves to
// the next room, the touch-pan averaging the game camera uses, an object shown
// only inside a calendar window, and components whose only work is in an
// editor (joint and collision drawing) or that nothing reads.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "engine/math/Vector.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "runtime/Enum.h"

namespace Brask::Tezra::GameStates {
struct GameRoomEventArgs;
}

namespace Brask::Tezra::Run {

// Follows the main camera on the chosen axes from the first RoomActivated it hears (it keeps the
// offsets it had then).
class FollowCamera : public KXBehaviour {
public:
    bool m_followX = false;
    bool m_followY = false;
    bool m_followZ = false;
    Engine::Ref<Engine::Transform> m_cameraTransform;
    float m_offsetX = 0.0f;
    float m_offsetY = 0.0f;
    float m_offsetZ = 0.0f;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_followX", s.m_followX);
        v("m_followY", s.m_followY);
        v("m_followZ", s.m_followZ);
    }

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void OnRoomEvent(const GameStates::GameRoomEventArgs& args);

    std::shared_ptr<GameStates::IEventManager> m_eventManager;
    GameStates::EventHandlerKey m_roomKey = 0;
};

// Rides with the camera during a room transition (CameraRoomTransitionEventArgs), keeping the
// chosen coordinates where they were when it began.
class FollowCameraDuringTransition : public KXBehaviour {
public:
    bool m_preserveYPosition = false;
    bool m_preserveZPosition = false;
    Engine::Ref<Engine::Transform> m_originalParent;
    Engine::Vector3 m_lastPosition;
    bool m_isFollowing = false;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_preserveYPosition", s.m_preserveYPosition);
        v("m_preserveZPosition", s.m_preserveZPosition);
    }

    // Becomes a child of the moving camera, keeping its world position.
    void TransitionStarted(Engine::Transform* cameraTransform);
    // Back under its own parent, keeping its world position; nothing unless it is following.
    void TransitionCompleted();

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    std::shared_ptr<GameStates::IEventManager> m_eventManager;
    GameStates::EventHandlerKey m_transitionKey = 0;
};

// The last few touch-pan deltas, newest first.
class TouchInputBuffer {
public:
    void AddInput(Engine::Vector2 input);
    // The zero vector when empty.
    Engine::Vector2 GetAverageInput() const;
    void Clear() { m_buffer.clear(); }

private:
    std::vector<Engine::Vector2> m_buffer;
    int32_t m_bufferSize = 4;
};

struct SerializableDateTime {
    int32_t Year = 1;
    int32_t Month = 1;
    int32_t Day = 1;
    int32_t Hour = 0;
    int32_t Minute = 0;
    int32_t Second = 0;
};

// Hides its object when it starts unless the device's local clock is strictly inside the window.
class TimeSpanDependent : public Engine::Behaviour {
public:
    SerializableDateTime m_start;
    SerializableDateTime m_end;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_start", s.m_start);
        v("m_end", s.m_end);
    }

protected:
    void Start() override;
};

// Draws 2D joints in an editor; a running game draws nothing.
class DrawJoints : public Engine::Behaviour {};
// Marks objects whose collision an editor draws.
class DrawCollision : public Engine::Behaviour {};

class CameraSortingMode : public Engine::Behaviour {
public:
    enum class Mode : int32_t { NoChange = 0, Default = 1, Ortographic = 2, Perspective = 3 };
    Mode m_sortingMode = Mode::NoChange;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_sortingMode", s.m_sortingMode);
    }
};
TEZRA_ENUM(CameraSortingMode::Mode, NoChange, Default, Ortographic, Perspective)

}  // namespace Brask::Tezra::Run
