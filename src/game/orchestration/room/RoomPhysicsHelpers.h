#pragma once
// Room physics helpers: the run's joint killer, which knows the 2D joints of the current room and
// breaks every joint holding a body (so that launchers and portals take a body over cleanly), and
// the block component that derives its body's mass from its collider and a density. Also the
// event the run sends when the room's bodies have stopped moving.
//
// Main thread only.

#include <memory>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "engine/scene/Ref.h"

namespace Engine {
class Joint2D;
class Rigidbody2D;
}  // namespace Engine

namespace Brask::Tezra::GameStates {
struct GameRoomEventArgs;
}

namespace Brask::Tezra::Run {

// The room's bodies have stopped moving.
struct BodiesStoppedMovingEventArgs {};

// Owned by the run: built in its set-up, RemoveHandlers when it tears down. The list may hold
// joints destroyed since; they are dropped at the next BreakAllJointsForBody.
class JointKiller {
public:
    explicit JointKiller(std::shared_ptr<GameStates::IEventManager> eventManager);
    ~JointKiller();
    JointKiller(const JointKiller&) = delete;
    JointKiller& operator=(const JointKiller&) = delete;

    void RemoveHandlers();
    // Unless already listed.
    void AddJoint(Engine::Joint2D* joint);
    // Destroys the body's own first distance, hinge, spring, slider and fixed joint, then every
    // listed joint connected to the body.
    void BreakAllJointsForBody(Engine::Rigidbody2D* body);

    const std::vector<Engine::Ref<Engine::Joint2D>>& Joints() const noexcept { return m_joints; }

private:
    void OnRoomEvent(const GameStates::GameRoomEventArgs& args);

    std::shared_ptr<GameStates::IEventManager> m_eventManager;
    GameStates::EventHandlerKey m_roomKey{};
    bool m_registered = false;
    std::vector<Engine::Ref<Engine::Joint2D>> m_joints;
};

// On blocks: with m_calcMass, at creation the body's mass becomes the area of the first solid box
// collider (world scale) or else of the first solid circle collider (local x scale) times the
// density; a destructible's start mass follows.
class PhysicsSettings : public KXBehaviour {
public:
    bool m_debugShowCenterOfMass = false;
    bool m_calcMass = false;
    float m_density = 1.0f;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_debugShowCenterOfMass", s.m_debugShowCenterOfMass);
        v("m_calcMass", s.m_calcMass);
        v("m_density", s.m_density);
    }

protected:
    void Awake() override;
};

}  // namespace Brask::Tezra::Run
