/*
 * Catches a launchable object that touches the launcher, holds it hidden for a delay and shoots it
 * towards the aim point. OnTriggerStay2D picks the object and AttachLaunchable takes it in; Update
 * then pulls it to the centre, counts the timers down and calls Fire. The state lies in three
 * members: m_currentLaunchable is the object held, m_leavingLaunchable the one just shot, and
 * m_isClosed tells whether the exit animation is still due. Nothing is caught before the room is
 * activated. Launchable carries out the changes on the object itself, and OnLaunch has to undo
 * what OnAttach did.
 */
#include "game/level/objects/Launcher.h"

#include <algorithm>

#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Time.h"
#include "engine/animation/Animator.h"
#include "engine/math/Quaternion.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/rendering/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/birds/BirdTemplates.h"
#include "game/birds/RunConfig.h"
#include "game/birds/Shootable.h"
#include "game/level/LevelDefinitions.h"
#include "game/level/objects/BossCheck.h"
#include "game/level/objects/SmallBehaviours.h"
#include "game/level/objects/SoftBodyPhysics.h"
#include "game/objects/hazards/Water.h"
#include "game/objects/pigs/Pig.h"
#include "game/orchestration/events/GameEvents.h"
#include "game/orchestration/room/RoomPhysicsHelpers.h"
#include "game/run/Destructible.h"
#include "game/run/IRoom.h"
#include "game/run/IRun.h"
#include "game/run/RunInfo.h"
#include "ui/widgets/Helpers.h"

namespace Brask::Tezra::Run {

namespace {

using AimPointProvider = Gameplay::Behaviours::Mechanicals::FlowerLauncherAimPointPositionProvider;

template <class T>
void LauncherSend(const T& event) {
    // Without an event manager the event is dropped and the launch goes on.
    if (auto bus = ::ServiceLocator<GameStates::IEventManager>::Service()) bus->Send(event);
}

IRun* LauncherCurrentRun() {
    auto runInfo = ::ServiceLocator<RunInfo>::Service();
    return runInfo ? runInfo->CurrentRun() : nullptr;
}

}  // namespace

void Launchable::Awake() { m_shootable = GetComponent<Shootable>(); }

void Launchable::ToggleRenderers(bool enabled) {
    for (Engine::Renderer* renderer : GameObject()->GetComponentsInChildren<Engine::Renderer>(true)) {
        // Particle renderers keep their state, so effects on the object are neither hidden on
        // attach nor switched on at launch.
        if (dynamic_cast<Engine::ParticleSystemRenderer*>(renderer) != nullptr) continue;
        renderer->SetEnabled(enabled);
    }
}

void Launchable::OnAttach() {
    if (Shootable* shootable = m_shootable.Get()) {
        shootable->AbortFlight();
    } else if (auto* body = GetComponent<Engine::Rigidbody2D>()) {
        // Kinematic with zero speed, so that gravity and leftover motion do not work against the
        // pull to the centre.
        body->SetIsKinematic(true);
        body->SetVelocity({0.0f, 0.0f});
        body->SetAngularVelocity(0.0f);
    }
    if (auto* destructible = GetComponent<Destructible>()) destructible->m_inLauncher = true;
    ToggleRenderers(false);
}

void Launchable::OnLaunch() {
    if (Shootable* shootable = m_shootable.Get()) {
        shootable->ResumeFlight();
    } else if (auto* body = GetComponent<Engine::Rigidbody2D>()) {
        body->SetIsKinematic(false);
    }
    if (auto* destructible = GetComponent<Destructible>()) destructible->m_inLauncher = false;
    ToggleRenderers(true);
}

void Launcher::Awake() {
    m_enterTrigger = Engine::Animator::StringToHash("Enter");
    m_exitTrigger = Engine::Animator::StringToHash("Exit");
    m_collidersToIgnore.clear();
    ResetTimers();
    m_postLaunchResetTimer = m_postLaunchResetTime;
    m_animator = GetComponentInChildren<Engine::Animator>(true);
    m_aimPointPositionProvider = ::ServiceLocator<AimPointProvider>::Service();
    m_isPaused = true;
    m_leavingLaunchable = nullptr;
    m_roomEvents.Follow([this](const GameStates::GameRoomEventArgs& e) { OnRoomEvent(e); });
}

void Launcher::ResetTimers() {
    m_launchTimer = m_launchDelay;
    m_launchAnimationTimer = m_launchAnimationDelay;
}

void Launcher::OnRoomEvent(const GameStates::GameRoomEventArgs& e) {
    // Runs on each room event until the activation, before the early return, so the aim point can
    // be placed as soon as the room data is there.
    TryOverrideAimPointPosition();
    if (e.EventType != GameStates::GameRoomEventType::RoomActivated) return;
    const Engine::Vector3 position = Transform()->Position();
    const auto colliders = Engine::Physics2D::OverlapPointAll({position.x, position.y});
    // Sampled once, at the launcher's centre; the launcher stops following events right after, so
    // later changes of the water do not reach this flag.
    m_isUnderWater = std::any_of(colliders.begin(), colliders.end(),
                                 [](const Engine::Collider2D* c) { return c->GetComponent<Water>() != nullptr; });
    m_roomEvents.Stop();
    m_isPaused = false;
}

void Launcher::TryOverrideAimPointPosition() {
    IRun* run = LauncherCurrentRun();
    const auto& provider = m_aimPointPositionProvider;
    Engine::Transform* aimPoint = m_aimPoint.Get();
    // If anything in this chain is missing, or the provider has no position for the terrain, the
    // aim point stays where the scene put it.
    if (run == nullptr || run->CurrentRoom() == nullptr || !provider || aimPoint == nullptr) return;
    const auto& info = run->StartRunInfo();
    if (!info || !info->LevelDefinition || !info->LevelDefinition->m_roomDefinitions) return;
    const auto& rooms = *info->LevelDefinition->m_roomDefinitions;
    const int32_t index = run->CurrentRoom()->RoomIndex();
    if (index < 0 || index >= static_cast<int32_t>(rooms.size())) return;
    Engine::Vector2 position;
    if (!provider->TryGetPositionForTerrain(rooms[static_cast<size_t>(index)].m_terrain, position)) return;
    const Engine::Vector3 local = aimPoint->LocalPosition();
    aimPoint->SetLocalPosition({position.x, position.y, local.z});
}

bool Launcher::IsIgnored(const Engine::Collider2D* collider) const {
    return std::any_of(m_collidersToIgnore.begin(), m_collidersToIgnore.end(),
                       [collider](const auto& entry) { return entry.Get() == collider; });
}

void Launcher::OnTriggerStay2D(Engine::Collider2D& other) {
    if (m_isPaused || other.IsTrigger() || IsIgnored(&other)) return;
    // A shot object may still overlap the launcher. Refusing while m_leavingLaunchable is set
    // keeps it from being caught again at once. As this is a stay callback, an object that waits
    // inside is taken once the launcher is free.
    if (m_currentLaunchable.Get() != nullptr || m_leavingLaunchable.Get() != nullptr) return;
    Launchable* candidate = other.GetComponent<Launchable>();
    if (auto* part = other.GetComponent<SoftBodyPart>()) {
        if (ISoftBodyPhysicsHandler* handler = part->PhysicsHandler()) {
            // A soft body is touched through one of its parts, so its handler dissolves it and
            // hands over the launchable that stands for the whole. This replaces a candidate found
            // on the part itself.
            candidate = handler->KillSoftBodyAndReturnLaunchable();
        }
    }
    if (candidate != nullptr) {
        AttachLaunchable(*candidate);
    } else {
        // Stay callbacks repeat for as long as the contact lasts; remembering a collider that
        // yields nothing spares the lookups from then on.
        m_collidersToIgnore.emplace_back(&other);
    }
}

void Launcher::AttachLaunchable(Launchable& launchable) {
    auto* body = launchable.GetComponent<Engine::Rigidbody2D>();
    IRun* run = LauncherCurrentRun();
    if (run != nullptr) {
        if (JointKiller* killer = run->JointKiller(); killer != nullptr && body != nullptr) {
            // Joints go before the object is moved, or whatever is tied to it would be dragged
            // along to the centre.
            killer->BreakAllJointsForBody(body);
        }
        run->LauncherLaunching(&launchable, m_launchDelay);
    }
    LauncherSend(LauncherAttachEventArgs(launchable.GameObject(), this, GameObject()));
    if (IsBossObject(*launchable.GameObject())) {
        launchable.Transform()->SetRotation(Engine::Quaternion::Identity());
        if (body != nullptr) body->SetAngularVelocity(0.0f);
    }
    if (Engine::Animator* animator = m_animator.Get()) animator->SetTrigger(m_enterTrigger);
    m_currentLaunchable = &launchable;
    m_isClosed = true;
    launchable.OnAttach();
    m_launchTimer = m_launchDelay;
    if (auto* destructible = launchable.GetComponent<Destructible>()) {
        // The token is kept because StopFollowingReset needs it to take this listener off again.
        m_resetToken = destructible->AddOnResetListener([this] { OnDestructibleReset(); });
    }
    SetScale(m_scaleWhenHoldingLaunchable);
}

void Launcher::SetScale(float scale) { Transform()->SetLocalScale({scale, scale, scale}); }

void Launcher::PullLaunchableToCenter() {
    Launchable* held = m_currentLaunchable.Get();
    if (held == nullptr) return;
    // A share of the remaining distance, so the pull slows down near the centre: speed 5 at 0.02 s
    // per frame covers a tenth each frame. The clamp keeps a long frame from overshooting.
    const float share = std::clamp(m_pullToCenterSpeed * Engine::Time::DeltaTime(), 0.0f, 1.0f);
    held->Transform()->SetPosition(
        Engine::Vector3::Lerp(held->Transform()->Position(), Transform()->Position(), share));
}

void Launcher::DoFireAnimation() {
    // Cleared so that Update sets the exit trigger once per catch and not on each frame after the
    // animation delay.
    m_isClosed = false;
    if (Engine::Animator* animator = m_animator.Get()) animator->SetTrigger(m_exitTrigger);
}

void Launcher::Update() {
    const float deltaTime = Engine::Time::DeltaTime();
    if (m_currentLaunchable.Get() != nullptr) {
        PullLaunchableToCenter();
        m_launchAnimationTimer -= deltaTime;
        // Both timers run from the catch. With an animation delay of 0.7 and a launch delay of 1
        // the exit animation starts 0.3 s before the shot.
        if (m_launchAnimationTimer <= 0.0f && m_isClosed) DoFireAnimation();
        m_launchTimer -= deltaTime;
        if (m_launchTimer <= 0.0f) {
            Fire();
            ResetTimers();
        }
    } else if (m_launchTimer > 0.0f && m_isClosed) {
        DoFireAnimation();
        m_leavingLaunchable = nullptr;
        m_postLaunchResetTimer = m_postLaunchResetTime;
        ResetTimers();
    } else if (m_leavingLaunchable.Get() != nullptr) {
        // The pause after a shot: new objects are accepted again once this timer has run out and
        // the leaving object is forgotten.
        m_postLaunchResetTimer -= deltaTime;
        if (m_postLaunchResetTimer <= 0.0f) {
            m_leavingLaunchable = nullptr;
            m_postLaunchResetTimer = m_postLaunchResetTime;
            m_launchAnimationTimer = m_launchAnimationDelay;
        }
    }
}

void Launcher::Fire() {
    Launchable* held = m_currentLaunchable.Get();
    if (held == nullptr) return;
    LauncherSend(LauncherFireEventArgs(held->GameObject(), this, GameObject()));
    m_leavingLaunchable = held;
    if (Engine::Transform* fire = m_firePosition.Get()) held->Transform()->SetPosition(fire->Position());
    Engine::Vector2 direction;
    if (Engine::Transform* aim = m_aimPoint.Get()) {
        // The direction is measured from the launcher's centre, not from the fire position the
        // object has just been moved to.
        const Engine::Vector3 towards = aim->Position() - Transform()->Position();
        direction = Engine::Vector2{towards.x, towards.y}.Normalized();
    }
    // Has to come before the impulse, as a body that is still kinematic does not respond to it.
    held->OnLaunch();
    if (auto* body = held->GetComponent<Engine::Rigidbody2D>()) {
        // Multiplying by the mass makes the launch speed independent of it: mass 4 and power 10
        // give an impulse of 40, a change of speed of 10.
        UI::Widgets::Helper::ApplyImpulse2D(body, direction * body->Mass() * m_launchPower);
    }
    StopFollowingReset(*held);
    m_currentLaunchable = nullptr;
    SetScale(1.0f);
}

void Launcher::StopFollowingReset(Launchable& launchable) {
    if (auto* destructible = launchable.GetComponent<Destructible>()) destructible->RemoveOnResetListener(m_resetToken);
}

// Lets the held object go without a shot: visibility and physics come back through OnLaunch, but
// there is no impulse, no fire event and no leaving object. Does nothing when the launcher is
// empty.
void Launcher::OnDestructibleReset() {
    Launchable* held = m_currentLaunchable.Get();
    if (held == nullptr) return;
    held->OnLaunch();
    StopFollowingReset(*held);
    m_currentLaunchable = nullptr;
}

void Launcher::OnDestroy() {
    m_roomEvents.Stop();
    // An object still held would otherwise stay hidden and marked as in a launcher. This also
    // removes the reset listener, which captures this launcher and must not outlive it.
    OnDestructibleReset();
}

}  // namespace Brask::Tezra::Run
