/*
 * Swaps a bird that enters the blast's trigger for a spawned object, then ends the blast. The
 * trigger callback finds the bird, directly or through a soft-body part, saves its velocity, kills
 * it and passes the velocity to the spawning step. One roll there decides both which object
 * appears and which way it spins. The blast's own Throwable dies even when the roll picks nothing.
 */
#include "game/level/objects/PolymorphBlast.h"

#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Random.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "game/birds/Shootable.h"
#include "game/birds/ShootableEvents.h"
#include "game/birds/abilities/Bomb.h"
#include "game/level/objects/SmallBehaviours.h"
#include "game/level/objects/SoftBodyPhysics.h"
#include "game/objects/props/Throwable.h"
#include "game/run/IRoom.h"
#include "game/run/RunInfo.h"

namespace Brask::Tezra::Run {

void PolymorphBlast::Awake() { m_throwable = GetComponent<Throwable>(); }

void PolymorphBlast::OnTriggerEnter2D(Engine::Collider2D& other) {
    Shootable* bird = other.GetComponent<Shootable>();
    if (bird == nullptr) {
        auto* part = other.GetComponent<SoftBodyPart>();
        ISoftBodyPhysicsHandler* handler = part != nullptr ? part->PhysicsHandler() : nullptr;
        bird = handler != nullptr ? handler->GetBaseShootable() : nullptr;
        // Must come before the velocity is read below, so that the speed is taken from the
        // restored body.
        if (bird != nullptr) handler->ReturnOriginalRigidbody();
    }
    if (bird == nullptr) return;
    Engine::Rigidbody2D* body = bird->Rigidbody2D();
    Engine::Vector2 velocity = body != nullptr ? body->Velocity() : Engine::Vector2::Zero();
    if (auto* bomb = bird->GetComponentInChildren<Bomb>(true)) bomb->Defuse();
    bird->Die(true);
    SpawnReplacement(bird, velocity);
    if (Throwable* throwable = m_throwable.Get()) throwable->Die();
}

// Thresholds are cumulative, so list order matters: with 300 then 700, a roll of 450 fails the
// first and takes the second, which therefore has 400 chances in 1000. Rolls of 700 and up give
// null.
const PolymorphBlastAssetToSpawn* PolymorphBlast::Pick(int32_t roll) const {
    for (const PolymorphBlastAssetToSpawn& entry : m_assetsToSpawn) {
        if (roll < entry.m_probabilityXInThousand) return &entry;
    }
    return nullptr;
}

void PolymorphBlast::SpawnReplacement(Shootable* bird, Engine::Vector2 velocity) {
    int32_t roll = Engine::Random::Range(0, 1000);
    const PolymorphBlastAssetToSpawn* entry = Pick(roll);
    if (entry == nullptr || entry->AssetToSpawn() == nullptr) return;
    Engine::GameObject* replacement =
        Engine::Object::Instantiate(entry->AssetToSpawn(), Transform()->Position(), Engine::Quaternion::Identity());
    replacement->SetActive(true);
    if (auto events = ::ServiceLocator<GameStates::IEventManager>::Service()) {
        // Listeners run before the replacement has its velocity and its room parent.
        events->Send(PolymorphCompletedEventArgs(replacement, bird));
    }
    auto* body = replacement->GetComponent<Engine::Rigidbody2D>();
    if (body != nullptr) body->SetVelocity(velocity);
    auto runInfo = ::ServiceLocator<RunInfo>::Service();
    IRoom* room = runInfo ? runInfo->CurrentRoom() : nullptr;
    if (Engine::Transform* roomTransform = room != nullptr ? room->Transform() : nullptr) {
        replacement->Transform()->SetParent(roomTransform, true);
    }
    if (body != nullptr) {
        float torque = static_cast<float>(Engine::Random::Range(25, 60)) * body->Mass();
        // Reuses the roll's parity for the spin direction: 451 turns negative, 450 positive. The
        // torque scales with mass so that heavy objects still turn noticeably.
        body->AddTorque(roll % 2 != 0 ? -torque : torque);
    }
}

}  // namespace Brask::Tezra::Run
