#pragma once
// Two components of the physics and rendering stress-test scenes. BlockForce pushes every body of
// the scene in a random direction while the screen is touched or the left mouse button is held;
// MeshRendererVSSprite circles every rendered object about its start position.
//
// Main thread only.

#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/math/Vector.h"
#include "engine/scene/Ref.h"

namespace Engine {
class GameObject;
class Rigidbody2D;
}  // namespace Engine

namespace Brask::Tezra::Run {

class BlockForce : public KXBehaviour {
public:
    static constexpr int32_t kTargetFrameRate = 60;
    static constexpr float kStrength = 5000.0f;

    // The last force given.
    Engine::Vector2 m_force;

protected:
    void Awake() override;
    void Update() override;

private:
    std::vector<Engine::Ref<Engine::Rigidbody2D>> m_bodies;
};

class MeshRendererVSSprite : public KXBehaviour {
public:
    static constexpr float kRadius = 0.1f;

    bool m_moveObjects = true;
    float m_feed = 0.0f;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_moveObjects", s.m_moveObjects);
    }

protected:
    void Awake() override;
    void Update() override;

private:
    struct Recorded {
        Engine::Ref<Engine::GameObject> object;
        Engine::Vector3 position;
    };
    std::vector<Recorded> m_objects;
};

}  // namespace Brask::Tezra::Run
