#pragma once
// Small components that level and menu templates put on objects: a camera that pans endlessly over
// a repeating background, an object that removes itself after a delay, and a collider switched on
// after a delay.
//
// Main thread only.

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/math/Vector.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"

namespace Brask::Tezra::Run {

// Moves the camera from the start towards the end at m_speed units per second; each time it has
// gone the whole length it starts over, and the background jumps back by the same length.
class CameraMover : public KXBehaviour {
public:
    static constexpr float kMinimumLength = 0.00001f;

    Engine::Ref<Engine::Transform> m_startPosition;
    Engine::Ref<Engine::Transform> m_endPosition;
    Engine::Ref<Engine::Transform> m_camera;
    Engine::Ref<Engine::Transform> m_background;
    float m_speed = 0.0f;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_startPosition", s.m_startPosition);
        v("m_endPosition", s.m_endPosition);
        v("m_camera", s.m_camera);
        v("m_background", s.m_background);
        v("m_speed", s.m_speed);
    }

protected:
    void Start() override;
    void Update() override;

private:
    float m_time = 0.0f;
    float m_length = 0.0f;
    Engine::Vector3 m_direction;
};

// Destroys its object m_seconds of game time after it starts.
class SelfDestruct : public KXBehaviour {
public:
    SelfDestruct();
    void Die();

    float m_seconds = 0.0f;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_seconds", s.m_seconds);
    }

protected:
    void Start() override;
};

// Enables the object's 2D collider TimeOffsetInSeconds of game time after it is created; an
// object without one is left as it is.
class EnableColliderAfterTime : public KXBehaviour {
public:
    float TimeOffsetInSeconds = 1.0f;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("TimeOffsetInSeconds", s.TimeOffsetInSeconds);
    }

protected:
    void Awake() override;

private:
    Engine::Routine EnableLater();
};

}  // namespace Brask::Tezra::Run
