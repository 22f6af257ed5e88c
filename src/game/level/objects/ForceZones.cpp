/*
 * Changes how bodies move, take damage or die in parts of a room. Trigger callbacks act at once or
 * put bodies on a list that Update then walks or prunes; the lists hold Refs, which read as null
 * once their object is destroyed. Components tied to a room register through RoomEventFollower in
 * Awake and react when the room ends. Fan and Geyser work with a WindTunnel and report on the
 * event bus, while GravityChanger writes the global gravity and has to put it back.
 */
#include "game/level/objects/ForceZones.h"

#include <algorithm>
#include <utility>

#include "commons/system/ServiceLocator.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/birds/Shootable.h"
#include "game/objects/hazards/WindTunnel.h"
#include "game/objects/pigs/Pig.h"
#include "game/objects/props/Prop.h"
#include "game/orchestration/events/GameEvents.h"
#include "game/ports/audio/AudioServices.h"
#include "game/ports/audio/SoundBatchPorts.h"
#include "game/run/Destructible.h"
#include "game/run/IRun.h"
#include "game/run/RunInfo.h"
#include "game/run/SlowmotionController.h"
#include "game/run/blocks/RoomBlocks.h"

namespace Brask::Tezra::Run {

namespace {

// Without an event manager the event is dropped silently, so the zones work without listeners.
template <class T>
void ForceZonesSend(const T& event) {
    if (auto bus = ::ServiceLocator<GameStates::IEventManager>::Service()) bus->Send(event);
}

IRun* ForceZonesCurrentRun() {
    auto runInfo = ::ServiceLocator<RunInfo>::Service();
    return runInfo ? runInfo->CurrentRun() : nullptr;
}

}  // namespace

// --- RoomEventFollower ---

void RoomEventFollower::Follow(std::function<void(const GameStates::GameRoomEventArgs&)> onEvent) {
    // Drops an earlier registration first, since m_key can hold only one. If no bus is found the
    // follower stays idle, and Follow may be called again later.
    Stop();
    m_bus = ::ServiceLocator<GameStates::IEventManager>::Service();
    if (!m_bus) return;
    m_key = m_bus->RegisterHandler<GameStates::GameRoomEventArgs>(
        std::function<void(const GameStates::GameRoomEventArgs&)>(std::move(onEvent)));
}

// Removes the handler from the same bus it was registered on, which m_bus keeps alive until then.
// The null m_bus marks the follower idle, so the destructor can call this again after an owner's
// OnDestroy has done so.
void RoomEventFollower::Stop() {
    if (!m_bus) return;
    m_bus->RemoveHandler<GameStates::GameRoomEventArgs>(m_key);
    m_bus = nullptr;
}

bool RoomEventFollower::IsRoomEnd(const GameStates::GameRoomEventArgs& e) {
    return e.EventType == GameStates::GameRoomEventType::RoomCompleted ||
           e.EventType == GameStates::GameRoomEventType::RoomReloadRequested;
}

// --- ConstantPushForce ---

void ConstantPushForce::Awake() {
    m_rigidbody = GetComponent<Engine::Rigidbody2D>();
    m_originalDirection = m_direction;
}

void ConstantPushForce::FixedUpdate() {
    Engine::Rigidbody2D* body = m_rigidbody.Get();
    if (body == nullptr) return;
    // Only the heading of m_direction counts, not its length: (3, 4) with power 10 gives (6, 8).
    // Multiplying by the mass makes the acceleration the same for light and heavy bodies.
    Engine::Vector2 force = m_direction.Normalized() * m_power;
    if (m_multiplyWithMass) force = force * body->Mass();
    body->AddForce(force);
}

// --- DragZone ---

float DragZone::MaterialDrag(DestructibleMaterial material) {
    switch (material) {
        case DestructibleMaterial::Wood:
            return 4.0f;
        case DestructibleMaterial::Rock:
            return 2.0f;
        case DestructibleMaterial::Ice:
            return 3.0f;
        case DestructibleMaterial::StaticBlock:
            return 5.0f;
        case DestructibleMaterial::Meat:
        case DestructibleMaterial::Boss:
            return 1.0f;
        case DestructibleMaterial::Metal:
            return 2.0f;
    }
    // Reached only by a value that has no case above.
    return kDragWithoutDestructible;
}

void DragZone::OnTriggerEnter2D(Engine::Collider2D& other) {
    auto* body = other.GetComponent<Engine::Rigidbody2D>();
    if (body == nullptr) return;
    if (!m_affectShootables && body->GetComponent<Shootable>() != nullptr) return;
    // A body that already has drag keeps it and is not listed. This also stops a second entry from
    // listing a body twice, because the drag set below is at least 1. It means that listed bodies
    // came in without drag, which is why the exit can simply restore 0.
    if (body->Drag() > 0.0f) return;
    m_bodies.emplace_back(body);
    const auto* destructible = body->GetComponent<Destructible>();
    const float drag =
        destructible != nullptr ? MaterialDrag(destructible->DestructibleMaterial()) : kDragWithoutDestructible;
    // Wood, for example, ends up between 4 and 5.
    body->SetDrag(drag + Engine::Random::Range(0.0f, 1.0f));
}

void DragZone::OnTriggerExit2D(Engine::Collider2D& other) {
    Engine::Rigidbody2D* body = other.AttachedRigidbody();
    if (body == nullptr) body = other.GetComponent<Engine::Rigidbody2D>();
    if (body == nullptr) return;
    const auto before = m_bodies.size();
    std::erase_if(m_bodies, [body](const Engine::Ref<Engine::Rigidbody2D>& b) { return b.Get() == body; });
    // A shorter list shows that this zone gave the body its drag. Others leave with the drag they
    // brought.
    if (m_bodies.size() != before) body->SetDrag(0.0f);
}

void DragZone::Update() {
    std::erase_if(m_bodies, [](const Engine::Ref<Engine::Rigidbody2D>& b) { return b.Get() == nullptr; });
}

// --- Fan ---

void Fan::OnEnable() {
    ForceZonesSend(StartFanEventArgs(GameObject()));
    if (WindTunnel* tunnel = m_windTunnelLogic.Get()) {
        // The handler captures nothing from the fan and only passes the body on. The connection
        // lasts until OnDisable, so enabling again does not double the events.
        m_pushes = tunnel->OnWindTunnelPush().Subscribe(
            [](Engine::Rigidbody2D* body) { ForceZonesSend(FanPushEventArgs{body}); });
    }
}

void Fan::OnDisable() {
    ForceZonesSend(StopFanEventArgs(GameObject()));
    m_pushes.Disconnect();
}

// --- Geyser ---

void Geyser::SetTunnelRunning(bool running) {
    // Either reference may be left unset; the other is still switched.
    if (Engine::GameObject* wrapper = m_windTunnelWrapper.Get()) wrapper->SetActive(running);
    if (WindTunnel* tunnel = m_windTunnelLogic.Get()) tunnel->SetEnabled(running);
}

// An always active geyser spawns no plug and announces only its loop. Otherwise the plug's
// Destructible is the trigger: losing it calls Activate. The tunnel is switched on here in both
// cases, and Start then settles whether it stays on. At the room's end only this component is
// destroyed, not its object.
void Geyser::Awake() {
    if (m_alwaysActivated) {
        ForceZonesSend(GeyserLoopingEventArgs(GameObject()));
    } else if (const Engine::GameObject* prefab = m_plugPrefab.Get()) {
        Engine::Transform* at = m_spawnPoint.Get() != nullptr ? m_spawnPoint.Get() : Transform();
        Engine::GameObject* plug = Engine::Object::Instantiate(prefab, at->Position(), at->Rotation());
        plug->Transform()->SetParent(Transform(), true);
        plug->SetActive(true);  // templates are kept inactive
        if (auto* destructible = plug->GetComponent<Destructible>()) {
            m_plug = destructible;
            m_diedToken = destructible->AddOnDieListener([this](bool) { Activate(); });
            m_deactivatedToken = destructible->AddOnDeactivateListener([this] { Activate(); });
        }
    }
    SetTunnelRunning(true);
    m_roomEvents.Follow([this](const GameStates::GameRoomEventArgs& e) {
        if (RoomEventFollower::IsRoomEnd(e)) Engine::Object::Destroy(this);
    });
}

// A plug lost before the first frame has already started the eruption, which stays.
void Geyser::Start() { SetTunnelRunning(m_alwaysActivated || m_wasGeyserActivated); }

void Geyser::Activate() {
    // Dying and deactivation both lead here, possibly for the same plug, so only the first call
    // counts. The flag also tells Start to keep the tunnel on.
    if (m_wasGeyserActivated) return;
    m_wasGeyserActivated = true;
    SetTunnelRunning(true);
    ForceZonesSend(GeyserEruptionEventArgs(GameObject()));
    ForceZonesSend(GeyserLoopingEventArgs(GameObject()));
}

void Geyser::OnDestroy() {
    m_roomEvents.Stop();
    // The listeners hold a pointer to this geyser, and the plug can outlive it, so they must be
    // removed. A plug that is already destroyed reads as null and needs nothing.
    if (Destructible* plug = m_plug.Get()) {
        plug->RemoveOnDieListener(m_diedToken);
        plug->RemoveOnDeactivateListener(m_deactivatedToken);
    }
}

// --- GravityChanger ---

void GravityChanger::Awake() {
    // Must be read before Update first changes the gravity, as this is the value handed back
    // later.
    m_previousGravityValue = Engine::Physics2D::Gravity();
    m_roomEvents.Follow([this](const GameStates::GameRoomEventArgs& e) {
        if (e.EventType == GameStates::GameRoomEventType::RoomFundamentalsLoaded) m_roomLoaded = true;
        if (RoomEventFollower::IsRoomEnd(e)) Engine::Object::Destroy(this);
    });
}

void GravityChanger::Update() {
    if (!m_roomLoaded) return;
    const Engine::Vector2 current = Engine::Physics2D::Gravity();
    // Each frame covers a fraction of the remaining gap, so the change slows as it nears the
    // target. From -10 towards 10 with speed 0.5 and a frame of 0.02 s, t is 0.01 and the next
    // value is -9.8. The clamp to 1 prevents overshooting on long frames.
    const float t = std::clamp(m_lerpSpeed * Engine::Time::DeltaTime(), 0.0f, 1.0f);
    Engine::Physics2D::SetGravity(current + (m_gravity - current) * t);
}

// Restores the gravity in one step. m_roomLoaded stays set, so enabling the component again
// resumes the steering.
void GravityChanger::OnDisable() { Engine::Physics2D::SetGravity(m_previousGravityValue); }

void GravityChanger::OnDestroy() {
    m_roomEvents.Stop();
    Engine::Physics2D::SetGravity(m_previousGravityValue);
}

// --- KillerZone ---

void KillerZone::Awake() {
    m_roomEvents.Follow([this](const GameStates::GameRoomEventArgs& e) {
        // Takes the whole object away, not just this component.
        if (RoomEventFollower::IsRoomEnd(e)) Engine::Object::Destroy(GameObject());
    });
}

// The kinds are tested independently of each other. Pigs and birds die through their own
// components, while blocks and props also need a Destructible.
void KillerZone::OnTriggerEnter2D(Engine::Collider2D& other) {
    if (m_killPigs) {
        if (auto* pig = other.GetComponent<Pig>()) {
            // On screen as the audio manager sees it (without one, nothing is).
            const bool heard = ::ServiceLocator<Audio::IAudioEventHandler>::Service() != nullptr;
            const auto audio = ::ServiceLocator<Audio::ISoundBatchAudio>::Service();
            const bool onScreen = heard && audio && audio->IsOnScreen(pig->Transform()->Position(), 0.0f);
            pig->KillPig(0.0f, !onScreen);
        }
    }
    if (m_killShootables) {
        if (auto* bird = other.GetComponent<Shootable>()) bird->Die(true);
    }
    auto* destructible = other.GetComponent<Destructible>();
    if (destructible == nullptr) return;
    const bool block = m_killBlocks && other.GetComponent<Block>() != nullptr;
    const bool prop = m_killProps && other.GetComponent<Prop>() != nullptr;
    if (block || prop) destructible->Die(0.0f, true, false, true);
}

// --- DestructibleMaterialDamageZone ---

void DestructibleMaterialDamageZone::Awake() {
    m_roomEvents.Follow([this](const GameStates::GameRoomEventArgs& e) {
        // Only the list is emptied; the component stays and can fill it again from later entries.
        if (RoomEventFollower::IsRoomEnd(e)) m_destructibles.clear();
    });
}

void DestructibleMaterialDamageZone::OnTriggerEnter2D(Engine::Collider2D& other) {
    auto* destructible = other.GetComponent<Destructible>();
    if (destructible == nullptr || destructible->ImmuneToWaterDamage()) return;
    // Listed whatever its material, because Update compares the material with m_materials each
    // frame.
    m_destructibles.emplace_back(destructible);
}

void DestructibleMaterialDamageZone::OnTriggerExit2D(Engine::Collider2D& other) {
    auto* destructible = other.GetComponent<Destructible>();
    if (destructible == nullptr) return;
    std::erase_if(m_destructibles,
                  [destructible](const Engine::Ref<Destructible>& d) { return d.Get() == destructible; });
}

void DestructibleMaterialDamageZone::Update() {
    // Spreads the rate over frames: 30 per second with a frame of 0.02 s deals 0.6.
    const float damage = m_damagePerSecond * Engine::Time::DeltaTime();
    // Walks backwards so that erasing an entry does not shift those still to be visited. The index
    // is signed because the loop ends when it drops below 0.
    for (auto i = static_cast<std::ptrdiff_t>(m_destructibles.size()) - 1; i >= 0; --i) {
        Destructible* destructible = m_destructibles[static_cast<size_t>(i)].Get();
        if (destructible == nullptr || destructible->Health() <= 0.0f) {
            m_destructibles.erase(m_destructibles.begin() + i);
            continue;
        }
        if (std::find(m_materials.begin(), m_materials.end(), destructible->DestructibleMaterial()) !=
            m_materials.end()) {
            destructible->DealDamage(damage, true);
        }
    }
}

// --- SlowmotionTrigger ---

void SlowmotionTrigger::OnTriggerEnter2D(Engine::Collider2D& other) {
    if (m_hasTriggered || other.GetComponent<Shootable>() == nullptr) return;
    IRun* run = ForceZonesCurrentRun();
    SlowmotionController* slowmotion = run != nullptr ? run->SlowmotionController() : nullptr;
    if (slowmotion == nullptr) return;
    slowmotion->StartSlowmotion(m_slowmotionDuration, m_slowmotionTimescale, m_slowmotionDelay);
    // Set only once the slow motion has started. If there is no run or controller, the next bird
    // gets another try.
    m_hasTriggered = true;
}

}  // namespace Brask::Tezra::Run
