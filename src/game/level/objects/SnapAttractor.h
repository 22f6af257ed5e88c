#pragma once
// A socket that a loose piece clicks into. A SnapAttractor's trigger takes in a SnapAttractable
// with the same identifier (exact, case-sensitive) and pulls it towards its socket, a share of the
// remaining way each frame; once the piece is within 0.01 units and 0.01 degrees it is placed on
// the socket exactly, plays its effect and sound and stays there, its body kinematic.
//
// Main thread only.

#include <memory>
#include <string>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/scene/Transform.h"
#include "engine/scene/GameObject.h"
#include "engine/physics/Collision2D.h"
#include "engine/scene/Ref.h"

namespace Engine {
struct AudioClip;
class Collider2D;
class GameObject;
class Transform;
}  // namespace Engine

namespace Brask::Tezra::Run {

class SnapAttractable;

class SnapAttractor : public KXBehaviour, public Engine::ICollisionHandler2D {
public:
    const std::string& AttractableID() const noexcept { return m_attractableID; }
    void SetAttractableID(std::string id) { m_attractableID = std::move(id); }
    Engine::Transform* Socket() const noexcept { return m_socket.Get(); }
    void SetSocket(Engine::Transform* socket) noexcept { m_socket = socket; }

    // Starts the pull of `attractable` without comparing identifiers.
    void Attract(SnapAttractable& attractable);

    void OnTriggerEnter2D(Engine::Collider2D& other) override;

    std::string m_attractableID;
    Engine::Ref<Engine::Transform> m_socket;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_attractableID", s.m_attractableID);
        v("m_socket", s.m_socket);
    }
};

class SnapAttractable : public KXBehaviour {
public:
    const std::string& AttractableID() const noexcept { return m_attractableID; }
    void SetAttractableID(std::string id) { m_attractableID = std::move(id); }
    bool SnappedToAttractor() const noexcept { return m_snappedToAttractor; }
    void SetSnappedToAttractor(bool snapped) noexcept { m_snappedToAttractor = snapped; }
    SnapAttractor* Attractor() const noexcept { return m_snapAttractor.Get(); }

    // Makes its body (if any) kinematic and remembers the attractor; the pull runs every frame.
    void ActivateAttraction(SnapAttractor& attractor);
    // Places it exactly on the socket, plays the effects and marks it snapped.
    void SnapToAttractor();
    // The effect template at its own position and rotation, and the clip once on its audio source.
    void PlaySnapEffects();

    std::string m_attractableID;
    // Shares of the remaining way per second.
    float m_snapSpeedPos = 5.0f;
    float m_snapSpeedRot = 5.0f;
    Engine::Ref<Engine::GameObject> m_particleEffectPrefab;
    std::shared_ptr<const Engine::AudioClip> m_snapSfx;
    Engine::Ref<SnapAttractor> m_snapAttractor;
    bool m_snappedToAttractor = false;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_attractableID", s.m_attractableID);
        v("m_snapSpeedPos", s.m_snapSpeedPos);
        v("m_snapSpeedRot", s.m_snapSpeedRot);
        v("m_particleEffectPrefab", s.m_particleEffectPrefab);
        v("m_snapAttractor", s.m_snapAttractor);
        v("m_snappedToAttractor", s.m_snappedToAttractor);
    }

protected:
    void Update() override;
};

}  // namespace Brask::Tezra::Run
