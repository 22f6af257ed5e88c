#pragma once
// A trigger area whose bodies fall with the zone's gravity scale. Entering bodies take the scale
// and, when they carry an orientable behaviour or a constant push, the zone's orientation as their
// up; they get normal gravity back once they are in no zone at all. All zones share one list of
// memberships (a body in two zones is listed twice), emptied when any zone's room completes or
// reloads; bodies are compared by handle, so destroyed ones never match.
//
// Main thread only.

#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "bootstrap/ports/gamestates/GameBaseEventArgs.h"
#include "engine/math/Vector.h"
#include "engine/physics/Collision2D.h"
#include "engine/scene/Ref.h"
#include "game/level/objects/ForceZones.h"
#include "game/level/objects/ZoneContracts.h"
#include "game/objects/pigs/FunctionalPig.h"
#include "game/objects/pigs/GravityZoneOrientable.h"

namespace Engine {
class Collider2D;
class Rigidbody2D;
}  // namespace Engine

namespace Brask::Tezra::Run {

class Shootable;

// Placed on bodies inside a gravity zone: the way gravity pulls them; removed when they leave a
// zone or the body's values are reset.
class GravityZoneAffectee : public KXBehaviour {
public:
    // Stores the unit vector of `direction` (zero when it is 1e-5 long or less).
    void Init(Engine::Vector3 direction) { m_gravityDirection = direction.Normalized(); }
    Engine::Vector3 GravityDirection() const noexcept { return m_gravityDirection; }

private:
    Engine::Vector3 m_gravityDirection{0.0f, 1.0f, 0.0f};
};

class GravityScaleZone : public KXBehaviour,
                         public IPredictable,
                         public Engine::ICollisionHandler2D,
                         public IGravityScaleBodyRelease {
public:
    static void AddBodyToGlobalGravityZoneList(Engine::Rigidbody2D* body);
    // Removes one entry of the body.
    static void RemoveBodyFromGlobalGravityZoneList(Engine::Rigidbody2D* body);
    static bool DoesGlobalGravityZoneListContainBody(const Engine::Rigidbody2D* body);
    static void ClearGlobalGravityZoneList();

    float Scale() const noexcept { return m_scale; }
    // Takes the body out of this zone; announces the exit even for a body it never took in.
    void RemoveFromZone(Engine::Rigidbody2D* body) override;

    Engine::Collider2D* PredictableCollider() const override;
    Engine::Transform* PredictableTransform() const override;

    float m_scale = 1.0f;
    bool m_doResetGravityOnExit = true;
    bool m_isDynamicallyCreated = false;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_scale", s.m_scale);
        v("m_doResetGravityOnExit", s.m_doResetGravityOnExit);
        v("m_isDynamicallyCreated", s.m_isDynamicallyCreated);
    }

    void OnTriggerEnter2D(Engine::Collider2D& other) override;
    void OnTriggerExit2D(Engine::Collider2D& other) override;

protected:
    void Awake() override;

private:
    static std::vector<Engine::Ref<Engine::Rigidbody2D>>& SharedList();

    std::vector<Engine::Ref<Engine::Rigidbody2D>> m_bodiesInThisZone;
    RoomEventFollower m_roomEvents;
};

struct GravityZoneEnteredEventArgs {
    Tezra::Run::Shootable* Shootable = nullptr;
    Engine::GameObject* SceneObject = nullptr;
    Tezra::Run::GravityScaleZone* GravityScaleZone = nullptr;
};

struct GravityZoneExitEventArgs {
    Tezra::Run::Shootable* Shootable = nullptr;
};

// The zone's hum starts (SceneObject: the zone).
struct GravityLoopEventArgs : GameStates::GameBaseEventArgs {
    using GameStates::GameBaseEventArgs::GameBaseEventArgs;
};

}  // namespace Brask::Tezra::Run
