/*
 * Keeps a list of the scene's 2D joints so that those attached to a body can be broken, and
 * computes block masses from collider areas. JointKiller fills its list when a room is activated
 * or through AddJoint, and prunes it in BreakAllJointsForBody. Its handler captures the object, so
 * it must be removed before the object dies. PhysicsSettings works separately, once, in Awake.
 */
#include "game/orchestration/room/RoomPhysicsHelpers.h"

#include <algorithm>
#include <numbers>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/orchestration/events/GameEvents.h"
#include "game/run/Destructible.h"

namespace Brask::Tezra::Run {

namespace {
template <class T>
void DestroyFirst(Engine::GameObject* object) {
    if (T* joint = object->GetComponent<T>()) Engine::Object::Destroy(joint);
}
}  // namespace

JointKiller::JointKiller(std::shared_ptr<GameStates::IEventManager> eventManager)
    : m_eventManager(std::move(eventManager)) {
    if (!m_eventManager) return;
    m_roomKey = m_eventManager->RegisterHandler<GameStates::GameRoomEventArgs>(
        [this](const GameStates::GameRoomEventArgs& args) { OnRoomEvent(args); });
    m_registered = true;
}

JointKiller::~JointKiller() { RemoveHandlers(); }

void JointKiller::RemoveHandlers() {
    // Teardown and the destructor may both come here; the flag lets the handler be removed once,
    // and covers the case of no event manager.
    if (!m_registered) return;
    m_eventManager->RemoveHandler<GameStates::GameRoomEventArgs>(m_roomKey);
    m_registered = false;
}

void JointKiller::OnRoomEvent(const GameStates::GameRoomEventArgs& args) {
    if (args.EventType != GameStates::GameRoomEventType::RoomActivated) return;
    // The search can return joints listed at an earlier activation, which AddJoint skips.
    for (Engine::Joint2D* joint : Engine::Object::FindObjectsOfType<Engine::Joint2D>()) AddJoint(joint);
}

void JointKiller::AddJoint(Engine::Joint2D* joint) {
    if (joint == nullptr) return;
    auto listed = std::find_if(m_joints.begin(), m_joints.end(),
                               [joint](const Engine::Ref<Engine::Joint2D>& ref) { return ref.Get() == joint; });
    if (listed == m_joints.end()) m_joints.emplace_back(joint);
}

void JointKiller::BreakAllJointsForBody(Engine::Rigidbody2D* body) {
    if (body == nullptr) return;
    Engine::GameObject* object = body->GameObject();
    // These joints sit on the body's own object. Joints on other objects that merely connect to
    // the body are found through the list below.
    DestroyFirst<Engine::DistanceJoint2D>(object);
    DestroyFirst<Engine::HingeJoint2D>(object);
    DestroyFirst<Engine::SpringJoint2D>(object);
    DestroyFirst<Engine::SliderJoint2D>(object);
    DestroyFirst<Engine::FixedJoint2D>(object);
    // Runs backwards so that erasing an element doesn't shift those still to be visited. Entries
    // whose joint is gone are dropped on the way.
    for (size_t i = m_joints.size(); i-- > 0;) {
        Engine::Joint2D* joint = m_joints[i].Get();
        if (joint == nullptr) {
            m_joints.erase(m_joints.begin() + static_cast<std::ptrdiff_t>(i));
        } else if (joint->ConnectedBody() == body) {
            Engine::Object::Destroy(joint);
            m_joints.erase(m_joints.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

void PhysicsSettings::Awake() {
    if (!m_calcMass) return;
    auto* body = GetComponent<Engine::Rigidbody2D>();
    if (body == nullptr) return;
    bool set = false;
    for (Engine::BoxCollider2D* box : GetComponents<Engine::BoxCollider2D>()) {
        if (box->IsTrigger()) continue;
        const Engine::Vector3 scale = Transform()->LossyScale();
        // A box of 2 by 1 at world scale 1.5 by 1 with density 2 gets a mass of 3 x 2 = 6.
        body->SetMass(box->Size().x * scale.x * box->Size().y * scale.y * m_density);
        set = true;
        break;
    }
    if (!set) {
        for (Engine::CircleCollider2D* circle : GetComponents<Engine::CircleCollider2D>()) {
            if (circle->IsTrigger()) continue;
            // Radius 0.5 at local x scale 2 gives r = 1, so the mass is pi times the density.
            const float r = circle->Radius() * Transform()->LocalScale().x;
            body->SetMass(std::numbers::pi_v<float> * r * r * m_density);
            set = true;
            break;
        }
    }
    // Without a solid box or circle, both the body's mass and the destructible's original mass
    // stay untouched.
    if (!set) return;
    if (auto* destructible = GetComponent<Destructible>()) destructible->OriginalMass = body->Mass();
}

}  // namespace Brask::Tezra::Run
