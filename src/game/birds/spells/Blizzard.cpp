/*
 * Runs a room-wide freeze in two timed stages, driven from Update by three latches. m_active
 * starts the first countdown, m_hasSpawnedEffects ends it and opens the second, and m_hasFrozen
 * closes that one, so each stage runs once. TriggerSpell covers the visible part and Freeze the
 * change to the room.
 */
#include "game/birds/spells/Blizzard.h"

#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/birds/Shootable.h"
#include "game/level/objects/MaterialSwitcher.h"
#include "game/run/IRoom.h"
#include "game/run/blocks/RoomBlocks.h"

namespace Brask::Tezra::Run {

void Blizzard::Awake() {
    ShootableSpell::Awake();
    m_materialSwitcher = GetComponent<MaterialSwitcher>();
}

void Blizzard::Update() {
    const float deltaTime = Engine::Time::DeltaTime();
    if (!m_active && IsShootableFired()) m_active = true;
    if (m_active) {
        m_triggerAfterSeconds -= deltaTime;
        if (m_triggerAfterSeconds <= 0.0f && !m_hasSpawnedEffects) TriggerSpell();
    }
    // This test does not look at m_active, so a TriggerSpell call from elsewhere also starts the
    // freeze delay. The delay loses its first deltaTime in the same frame in which the effects
    // appear.
    if (!m_hasSpawnedEffects || m_hasFrozen) return;
    m_triggerDelay -= deltaTime;
    if (m_triggerDelay <= 0.0f) Freeze();
}

void Blizzard::TriggerSpell() {
    if (m_hasSpawnedEffects) return;
    ShootableSpell::TriggerSpell();
    if (auto bus = ::ServiceLocator<GameStates::IEventManager>::Service()) {
        bus->Send(BlizzardActivatedEventArgs(GameObject()));
    }
    SpawnEffect(m_worldEffect.Get(), Transform()->Position());
    BecomeInvisible();
    m_hasSpawnedEffects = true;
}

void Blizzard::Freeze() {
    m_hasFrozen = true;
    if (MaterialSwitcher* switcher = m_materialSwitcher.Get()) {
        switcher->TransformAllBlocksInRoom(DestructibleMaterial::Ice);
    }
    Gust();
    if (Tezra::Run::Shootable* shootable = m_shootable.Get()) shootable->Die(false);
}

void Blizzard::Gust() const {
    const IRoom* room = CurrentRoom();
    Engine::GameObject* roomObject = room != nullptr ? room->SceneObject() : nullptr;
    // Without a room or its scene object nothing is pushed; Freeze still lets the shootable die.
    if (roomObject == nullptr) return;
    for (const Block* block : roomObject->GetComponentsInChildren<Block>()) {
        if (auto* body = block->GetComponent<Engine::Rigidbody2D>()) body->AddForce({m_gustRight, m_gustUp});
    }
}

}  // namespace Brask::Tezra::Run
