/*
 * Carries bodies between portals by expressing their position and velocity in the sender's space
 * and reading them back in the exit's space. Trigger callbacks lead to Handle, which filters the
 * body, picks an exit and calls Teleport; that runs Enter on the sender and ReceiveObject on the
 * exit. Each portal's m_receivedObjects keeps it from sending back a body that has just arrived.
 * The forecast path shares Enter and Emerge with the real one, so a change to either affects both.
 */
#include "game/level/objects/Portal.h"

#include <algorithm>
#include <cmath>

#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/birds/Shootable.h"
#include "game/level/objects/SmallBehaviours.h"
#include "game/level/objects/SoftBodyPhysics.h"
#include "game/objects/pigs/Pig.h"
#include "game/orchestration/events/GameEvents.h"
#include "game/orchestration/room/RoomPhysicsHelpers.h"
#include "game/run/IRoom.h"
#include "game/run/IRun.h"
#include "game/run/RunInfo.h"
#include "runtime/text/Format.h"

namespace Brask::Tezra::Run {

namespace {

// The lowest outward speed at which a body lingering in the trigger is left alone.
constexpr float kLeavingSpeed = 1.0f;

template <class T>
void PortalSend(const T& event) {
    if (auto bus = ::ServiceLocator<GameStates::IEventManager>::Service()) bus->Send(event);
}

Engine::Vector2 Flat(Engine::Vector3 v) { return {v.x, v.y}; }

// Turns the object about z only, so that its local x axis points along `velocity`.
void FaceAlong(Engine::Transform& object, Engine::Vector2 velocity) {
    // Velocity (0, 5) gives 90 degrees; a zero velocity gives 0, because atan2(0, 0) is 0.
    const Engine::Vector3 euler = object.EulerAngles();
    const float z = std::atan2(velocity.y, velocity.x) * 57.29578f;
    object.SetEulerAngles({euler.x, euler.y, z});
}

// Needed after the reparenting of a transfer, which keeps the world pose and may therefore alter
// the local scale under scaled or rotated portals.
void FlattenAndRestoreScale(Engine::Transform& object, Engine::Vector3 scale) {
    Engine::Vector3 position = object.Position();
    position.z = 0.0f;
    object.SetPosition(position);
    object.SetLocalScale(scale);
}

}  // namespace

Engine::Collider2D* Portal::PredictableCollider() const { return GetComponent<Engine::Collider2D>(); }

bool Portal::HasReceived(const Engine::Transform* object) const {
    return std::any_of(m_receivedObjects.begin(), m_receivedObjects.end(),
                       [object](const auto& entry) { return entry.Get() == object; });
}

// Removes at most one entry and does nothing when the object isn't listed.
void Portal::Forget(const Engine::Transform* object) {
    auto found = std::find_if(m_receivedObjects.begin(), m_receivedObjects.end(),
                              [object](const auto& entry) { return entry.Get() == object; });
    if (found != m_receivedObjects.end()) m_receivedObjects.erase(found);
}

// Registers the portal with its room once the fundamentals are loaded, and destroys it at room
// end. Following stops first, so no later room event reaches a portal that is being destroyed.
void Portal::Awake() {
    m_roomEvents.Follow([this](const GameStates::GameRoomEventArgs& e) {
        if (e.EventType == GameStates::GameRoomEventType::RoomFundamentalsLoaded) {
            if (e.Room != nullptr) e.Room->AddPortal(this);
        } else if (RoomEventFollower::IsRoomEnd(e)) {
            m_roomEvents.Stop();
            Engine::Object::Destroy(this);
        }
    });
}

void Portal::Start() {
    // The negative test has to precede the cast to size_t below. An empty colour list also ends
    // here, even with the default index 0, and the effects keep the colours they were set up with.
    if (m_portalColorIndex < 0 || m_portalColorIndex >= static_cast<int32_t>(m_portalColors.size())) {
        Engine::Debug::LogWarning("Warning: Portal colors was null, that's bad mmmkay.");
        return;
    }
    const Engine::Color color = m_portalColors[static_cast<size_t>(m_portalColorIndex)].ColorRays();
    if (Engine::ParticleSystem* rays = m_particleRays.Get()) rays->SetStartColor(color);
    if (Engine::ParticleSystem* sparks = m_particleSparks.Get()) sparks->SetStartColor(color);
    if (Engine::Renderer* shine = m_meshShine.Get()) {
        if (auto material = shine->Material()) material->SetColor("_Color", color);
    }
}

// Counts m_warmupTime itself down, and the test is strict: with 0.75 and frames of 0.25 s the
// third frame reaches exactly 0 and the fourth activates the portal.
void Portal::Update() {
    if (m_isActivated) return;
    m_warmupTime -= Engine::Time::DeltaTime();
    if (m_warmupTime < 0.0f) m_isActivated = true;
}

void Portal::OnTriggerEnter2D(Engine::Collider2D& other) { Handle(other); }

// Sends a lingering body through again, unless it is on its way out. With up (0, 1), a velocity of
// (0, 2) is left alone, while (3, 0.5) has an outward speed of only 0.5 and is taken. This also
// picks up bodies that entered during the warm-up, when Handle ignored them.
void Portal::OnTriggerStay2D(Engine::Collider2D& other) {
    Engine::Rigidbody2D* body = other.AttachedRigidbody();
    if (body == nullptr || other.GetComponent<SoftBodyPart>() != nullptr) return;
    if (Engine::Vector2::Dot(Flat(Transform()->Up()), body->Velocity()) >= kLeavingSpeed) return;
    // Without this, Handle would find the body in the received list and return.
    Forget(other.Transform());
    Handle(other);
}

void Portal::OnTriggerExit2D(Engine::Collider2D& other) { Forget(other.Transform()); }

void Portal::Handle(Engine::Collider2D& collider) {
    if (!m_isActivated) return;
    Engine::Rigidbody2D* body = collider.AttachedRigidbody();
    Engine::Transform* object = collider.Transform();
    // A soft-body part stands for a whole object, so the transfer continues with the body its
    // handler gives back. CanBeTeleported is asked first, so that a refusal leaves the soft body
    // as it is.
    if (auto* part = collider.GetComponent<SoftBodyPart>()) {
        ISoftBodyPhysicsHandler* handler = part->PhysicsHandler();
        if (handler == nullptr || !handler->CanBeTeleported()) return;
        body = handler->ReturnOriginalRigidbody();
        object = body != nullptr ? body->Transform() : nullptr;
    }
    // Tested after the soft-body step, because the list holds the transform that is really moved,
    // not that of the part.
    if (body == nullptr || object == nullptr || HasReceived(object)) return;

    Portal* destination = this;
    // Connections that no longer resolve are dropped before the draw, so the live ones stay
    // equally likely: three connections with one gone draw from two.
    std::vector<Portal*> connected;
    for (const auto& portal : m_connectedPortals) {
        if (Portal* live = portal.Get()) connected.push_back(live);
    }
    if (!connected.empty()) {
        destination = connected[static_cast<size_t>(Engine::Random::Range(0, static_cast<int32_t>(connected.size())))];
    }
    // Joints go before the move; otherwise they would still tie the body to whatever stays behind
    // at the entrance.
    BreakJoints(body);
    Teleport(*object, *destination);
}

void Portal::BreakJoints(Engine::Rigidbody2D* body) {
    auto runInfo = ::ServiceLocator<RunInfo>::Service();
    IRun* run = runInfo ? runInfo->CurrentRun() : nullptr;
    if (run == nullptr) return;
    if (JointKiller* killer = run->JointKiller()) killer->BreakAllJointsForBody(body);
}

// Scale and parent are saved before SetParent changes them. Once the object is a child of this
// portal, its local position is the relative position. The object is left parented here, and
// Emerge later returns it to formerParent.
void Portal::Enter(Engine::Transform& object, Engine::Transform*& formerParent, Engine::Vector3& scale,
                   Engine::Vector3& relativePosition, Engine::Vector2& relativeVelocity) const {
    scale = object.LocalScale();
    formerParent = object.Parent();
    object.SetParent(Transform(), true);
    relativePosition = object.LocalPosition();
    const auto* body = object.GetComponent<Engine::Rigidbody2D>();
    const Engine::Vector2 velocity = body != nullptr ? body->Velocity() : Engine::Vector2{};
    relativeVelocity = Flat(Transform()->InverseTransformDirection({velocity.x, velocity.y, 0.0f}));
}

void Portal::Teleport(Engine::Transform& object, Portal& destination) {
    auto* shootable = object.GetComponent<Shootable>();
    if (shootable != nullptr) shootable->AboutToGetTeleported();
    Engine::Transform* formerParent = nullptr;
    Engine::Vector3 scale;
    Engine::Vector3 relativePosition;
    Engine::Vector2 relativeVelocity;
    Enter(object, formerParent, scale, relativePosition, relativeVelocity);
    // Pigs lose their offset along the portal's up axis, so they come out level with the exit's
    // origin.
    if (object.GetComponent<Pig>() != nullptr) {
        Engine::Debug::LogWarning(Runtime::Format("relative Y position: {0}", relativePosition.y));
        relativePosition.y = 0.0f;
    }
    destination.ReceiveObject(object, formerParent, relativePosition, relativeVelocity, Transform()->Up());
    // Runs after the reception, since Emerge reparents twice more and may set a position with
    // another z. Listeners of the completion event sent by ReceiveObject run before this.
    FlattenAndRestoreScale(object, scale);
    if (shootable != nullptr) shootable->JustGotTeleported(destination.Transform()->Up());
    PortalSend(PortalTeleportEventArgs{this, &destination});
}

// Turns the sender-space values into a world position and velocity at this exit. The final
// negation sends the body out instead of in: facing the same way, a local (3, -5) becomes (-3, -5)
// and then (3, 5), like a bounce. Otherwise it becomes (-3, 5), and a local position (1, 0)
// becomes (-1, 0).
Engine::Vector2 Portal::Emerge(Engine::Transform& object, Engine::Transform* formerParent,
                               Engine::Vector3 relativePosition, Engine::Vector2 relativeVelocity,
                               Engine::Vector3 senderUp) const {
    object.SetParent(Transform(), true);
    if (Engine::Vector3::Dot(senderUp, Transform()->Up()) > 0.0f) {
        relativeVelocity.x = -relativeVelocity.x;
    } else {
        relativePosition = -relativePosition;
    }
    object.SetLocalPosition(relativePosition);
    // Set back only after the local position is applied, which has meaning only under this portal.
    object.SetParent(formerParent, true);
    return -Flat(Transform()->TransformDirection({relativeVelocity.x, relativeVelocity.y, 0.0f}));
}

void Portal::ReceiveObject(Engine::Transform& object, Engine::Transform* formerParent, Engine::Vector3 relativePosition,
                           Engine::Vector2 relativeVelocity, Engine::Vector3 senderUp) {
    // Recorded before the body is moved, so this exit's trigger callbacks already find it in the
    // list.
    m_receivedObjects.emplace_back(&object);
    Engine::Vector2 velocity = Emerge(object, formerParent, relativePosition, relativeVelocity, senderUp);
    const Engine::Vector2 direction = velocity.Normalized();
    if (m_forceMinimumExitSpeed && velocity.Magnitude() < m_minimumExitSpeed) velocity = direction * m_minimumExitSpeed;
    if (m_forceMaximumExitSpeed && velocity.Magnitude() > m_maximumExitSpeed) velocity = direction * m_maximumExitSpeed;
    // Comes after the maximum and therefore wins over it: with a maximum of 5 and a global minimum
    // of 10, a speed of 30 drops to 5 and then leaves at 10.
    if (velocity.Magnitude() < m_globalMinimumExitSpeed) velocity = direction * m_globalMinimumExitSpeed;
    // Keeps the speed settled by the limits above and replaces just the direction, so it has to
    // follow them.
    if (m_forceStraightExitDirection) velocity = Flat(Transform()->Up()) * velocity.Magnitude();
    if (m_forceCenteredExitPosition) object.SetPosition(Transform()->Position());
    auto* body = object.GetComponent<Engine::Rigidbody2D>();
    if (body != nullptr) body->SetVelocity(velocity);
    FaceAlong(object, velocity);
    // Overrides FaceAlong for pigs: they come out upright and without spin, but keep their
    // velocity.
    if (object.GetComponent<Pig>() != nullptr) {
        object.SetRotation(Engine::Quaternion::Identity());
        if (body != nullptr) body->SetAngularVelocity(0.0f);
    }
    PortalSend(PortalTeleportCompleteEventArgs{object.GameObject()});
}

// Takes the first live connection instead of a random one, so repeated forecasts agree and the
// shared random source isn't advanced. Warm-up, joints and the received list play no part, but the
// object passed in really is moved.
Portal& Portal::SimulateTeleport(Engine::Transform& object) {
    Portal* destination = this;
    for (const auto& portal : m_connectedPortals) {
        if (Portal* live = portal.Get()) {
            destination = live;
            break;
        }
    }
    Engine::Transform* formerParent = nullptr;
    Engine::Vector3 scale;
    Engine::Vector3 relativePosition;
    Engine::Vector2 relativeVelocity;
    Enter(object, formerParent, scale, relativePosition, relativeVelocity);
    destination->SimulateReceiveObject(object, formerParent, relativePosition, relativeVelocity, Transform()->Up());
    FlattenAndRestoreScale(object, scale);
    return *destination;
}

// Mirrors ReceiveObject without its bookkeeping, pig handling and global minimum speed, and lets
// the two bias fields soften the straightening and centring.
void Portal::SimulateReceiveObject(Engine::Transform& object, Engine::Transform* formerParent,
                                   Engine::Vector3 relativePosition, Engine::Vector2 relativeVelocity,
                                   Engine::Vector3 senderUp) {
    Engine::Vector2 velocity = Emerge(object, formerParent, relativePosition, relativeVelocity, senderUp);
    const float speed = velocity.Magnitude();
    const Engine::Vector2 direction = velocity.Normalized();
    if (m_forceMinimumExitSpeed && speed < m_minimumExitSpeed) velocity = direction * m_minimumExitSpeed;
    // Measures the velocity again instead of using speed, because the minimum may just have raised
    // it.
    if (m_forceMaximumExitSpeed && velocity.Magnitude() > m_maximumExitSpeed) velocity = direction * m_maximumExitSpeed;
    if (m_forceStraightExitDirection) {
        const float bias = std::clamp(m_forceStraightExitDirectionBias, 0.0f, 1.0f);
        // Bias 0 keeps the emerging direction and bias 1 gives the portal's up direction, as in a
        // real transfer.
        velocity = (direction + (Flat(Transform()->Up()) - direction) * bias) * velocity.Magnitude();
    }
    if (m_forceCenteredExitPosition) {
        const float bias = std::clamp(m_forceCenteredExitPositionBias, 0.0f, 1.0f);
        // A bias of 0.25 moves an object 4 units from the centre to 3 units from it; 1 puts it on
        // the centre.
        object.SetPosition(Engine::Vector3::Lerp(object.Position(), Transform()->Position(), bias));
    }
    if (auto* body = object.GetComponent<Engine::Rigidbody2D>()) body->SetVelocity(velocity);
    FaceAlong(object, velocity);
}

}  // namespace Brask::Tezra::Run
