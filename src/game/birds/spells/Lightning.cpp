/*
 * Strikes each exposed pig of the room with its own bolt object. TriggerSpell only gathers the
 * targets and sets m_arePigsCollected; the next Update spawns the bolts and destroys the spell.
 * The bolts carry on alone, each keeping hold of its pig until its lifetime is over and the damage
 * falls.
 */
#include "game/birds/spells/Lightning.h"

#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/objects/pigs/Pig.h"
#include "game/run/Destructible.h"
#include "game/run/IRoom.h"

namespace Brask::Tezra::Run {

void Lightning::Update() {
    if (m_isDone || !IsShootableFired()) return;
    if (m_arePigsCollected) {
        m_isDone = true;
        if (!m_pigsToKill.empty()) SpawnBolts();
        Engine::Object::Destroy(GameObject());
        return;
    }
    m_triggerAfterSeconds -= Engine::Time::DeltaTime();
    if (m_triggerAfterSeconds <= 0.0f) TriggerSpell();
}

void Lightning::TriggerSpell() {
    ShootableSpell::TriggerSpell();
    m_pigsToKill.clear();
    for (Pig* pig : FindUnprotectedPigs()) m_pigsToKill.emplace_back(pig);
    m_arePigsCollected = true;
    BecomeInvisible();
    StopBody();
}

std::vector<Pig*> Lightning::FindUnprotectedPigs() const {
    const IRoom* room = CurrentRoom();
    if (room == nullptr) return {};
    // A copy, so the erasures below leave the room's own list alone. Walking it backwards keeps
    // the indices still to come valid after an erase.
    std::vector<Pig*> pigs = room->Pigs();
    for (auto i = static_cast<int64_t>(pigs.size()) - 1; i >= 0; --i) {
        Pig* pig = pigs[static_cast<size_t>(i)];
        if (pig == nullptr) {
            pigs.erase(pigs.begin() + i);
            continue;
        }
        const auto* circle = pig->GetComponent<Engine::CircleCollider2D>();
        if (circle == nullptr) continue;
        const Engine::Vector3 position = pig->Transform()->Position();
        const float top = 2.0f * circle->Radius() * pig->Transform()->LocalScale().y;
        // The full diameter is added to the pig's position, so the ray starts clear of a circle
        // centred there: y 3, radius 0.5 and scale 1 give 3 + 1 + 0.1 = 4.1. Whatever the ray hits
        // counts as cover.
        const Engine::Vector2 origin{position.x, position.y + top + kCoverRayStartAbovePig};
        if (Engine::Physics2D::Raycast(origin, {0.0f, 1.0f}, m_coverDistanceLimit)) pigs.erase(pigs.begin() + i);
    }
    return pigs;
}

void Lightning::SpawnBolts() {
    const LightningBolt* prefab = m_lightningBoltPrefab.Get();
    auto bus = ::ServiceLocator<GameStates::IEventManager>::Service();
    int32_t index = 0;
    for (const Engine::Ref<Pig>& ref : m_pigsToKill) {
        Pig* pig = ref.Get();
        // A pig gone since the last frame is passed over without using an index, so the fan has no
        // gaps: 0, -20, -40 degrees.
        if (pig == nullptr) continue;
        if (prefab != nullptr) {
            Engine::GameObject* copy = Engine::Object::Instantiate(prefab->GameObject(), pig->Transform()->Position(),
                                                                   Engine::Quaternion::Identity());
            if (auto* bolt = copy->GetComponent<LightningBolt>()) bolt->Init(index, pig);
            copy->SetActive(true);
        }
        ++index;
        // Sent at once, while the damage falls only when the bolt's lifetime ends.
        if (bus) bus->Send(LightningHitPigEventArgs(pig->GameObject()));
    }
}

void LightningBolt::Init(int32_t index, Pig* pig) {
    Transform()->RotateAround(Transform()->Position(), Engine::Vector3::Forward(),
                              static_cast<float>(index) * Lightning::kBoltTurnDegrees);
    m_pig = pig;
    if (pig != nullptr) pig->FreezeAndHide(true);
}

void LightningBolt::Update() {
    if (m_despawned) return;
    m_lifeTime -= Engine::Time::DeltaTime();
    if (m_lifeTime > 0.0f) return;
    m_despawned = true;
    // If the pig is gone by now, the bolt still removes itself.
    if (Pig* pig = m_pig.Get()) {
        pig->FreezeAndHide(false);
        if (Destructible* destructible = pig->Destructible()) destructible->DealDamage(kDamage, false);
    }
    Engine::Object::Destroy(GameObject());
}

}  // namespace Brask::Tezra::Run
