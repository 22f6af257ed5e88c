/*
 * Steps the inflater spell through its states, one state's work per Update, and flies the bolts it
 * fires. TriggerSpell picks the pigs once and fixes the bolt count; Spin, BreakEnclosures and
 * Inflate then all work from that same list. The bolts are separate objects that home in by
 * themselves, and the growth does not wait for them to arrive. Pigs may disappear while the spell
 * runs, so the later steps check their references for null.
 */
#include "game/birds/spells/PigInflater.h"

#include <algorithm>
#include <cmath>

#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/birds/Shootable.h"
#include "game/objects/pigs/Pig.h"
#include "game/objects/spells/Woodifier.h"
#include "game/orchestration/effects/SmallEffectComponents.h"
#include "game/run/Destructible.h"
#include "game/run/IRoom.h"

namespace Brask::Tezra::Run {

namespace {

// The template parameter keeps the event's concrete type up to Send. Without an event manager
// nothing is sent.
void PigInflaterSend(const auto& event) {
    if (auto bus = ::ServiceLocator<GameStates::IEventManager>::Service()) bus->Send(event);
}

}  // namespace

// The base step comes first because it fetches m_shootable, on which Update depends.
void PigInflater::Awake() {
    ShootableSpell::Awake();
    m_pigsToInflateList.clear();
    m_pigsToInflateSizes.clear();
}

void PigInflater::Start() {
    m_inflationTimer = 0.0f;
    m_state = InflaterState::PreSpin;
    m_boltTimer = m_timePerBolt;
    m_arePigsRecieved = false;
}

// Nothing counts down before the launch. A state change made here takes effect on the next frame,
// since the switch has already chosen its case.
void PigInflater::Update() {
    if (!IsShootableFired()) return;
    switch (m_state) {
        case InflaterState::None:
            break;
        case InflaterState::PreSpin:
            m_triggerAfterSeconds -= Engine::Time::DeltaTime();
            if (m_triggerAfterSeconds <= 0.0f) TriggerSpell();
            break;
        case InflaterState::Spin:
            Spin();
            break;
        case InflaterState::Inflating:
            Inflate();
            break;
        case InflaterState::Done:
            if (Tezra::Run::Shootable* shootable = m_shootable.Get()) shootable->Die(false);
            break;
    }
}

void PigInflater::TriggerSpell() {
    // The guard makes a second call harmless: without it the pigs would be chosen anew and their
    // inflation counts raised again.
    if (m_state != InflaterState::PreSpin) return;
    ShootableSpell::TriggerSpell();
    m_state = InflaterState::Spin;
    StopBody();
    ChoosePigs();
    for (const Engine::Ref<Pig>& chosen : m_pigsToInflateList) {
        Pig* pig = chosen.Get();
        // Raising the count at once, not when growth ends, keeps another inflater from choosing
        // the same pig, because ChoosePigs accepts only pigs with a count of zero or less.
        pig->SetNumberOfTimesInflated(pig->NumberOfTimesInflated() + 1);
    }
    m_arePigsRecieved = true;
    m_numberOfBolts = static_cast<int32_t>(m_pigsToInflateList.size());
}

// Entries are not filtered, so a pig whose reference has become empty appears as null and callers
// must check.
std::vector<Pig*> PigInflater::PigsToInflate() const {
    std::vector<Pig*> pigs;
    for (const Engine::Ref<Pig>& chosen : m_pigsToInflateList) pigs.push_back(chosen.Get());
    return pigs;
}

void PigInflater::ChoosePigs() {
    m_pigsToInflateList.clear();
    m_pigsToInflateSizes.clear();
    const IRoom* room = CurrentRoom();
    if (room == nullptr) return;
    std::vector<Pig*> candidates;
    for (Pig* pig : room->Pigs()) {
        if (pig != nullptr && pig->GetPigType() == PigType::Grubling && pig->NumberOfTimesInflated() <= 0) {
            candidates.push_back(pig);
        }
    }
    // The pig-inflater booster would give its own count; it is never available, so the share holds.
    const auto count =
        static_cast<int32_t>(std::ceil(m_fractionOfPigsToAffect * static_cast<float>(candidates.size())));
    // Rounding up means that a positive share of at least one candidate takes at least one pig:
    // 0.25 of 5 is 1.25, so 2 are picked. The empty check bounds the loop when the share is above
    // 1. Erasing each pick prevents duplicates.
    for (int32_t i = 0; i < count && !candidates.empty(); ++i) {
        const int32_t pick = Engine::Random::Range(0, static_cast<int32_t>(candidates.size()));
        Pig* pig = candidates[static_cast<size_t>(pick)];
        // The scale is recorded before any growth and is what Inflate multiplies. List and map are
        // filled together, so each listed pig has its entry.
        m_pigsToInflateSizes[pig] = pig->Transform()->LocalScale();
        m_pigsToInflateList.emplace_back(pig);
        candidates.erase(candidates.begin() + pick);
    }
}

void PigInflater::Spin() {
    Transform()->Rotate(Engine::Vector3::Forward(), m_spinSpeed);
    if (!m_arePigsRecieved) return;
    // Reached on the frame after the last bolt, or on the first spinning frame if no pig was
    // chosen. Enclosures are broken here so that this happens before the pigs begin to grow.
    if (m_numberOfBolts <= 0) {
        BreakEnclosures();
        BecomeInvisible();
        m_state = InflaterState::Inflating;
        PigInflaterSend(PigInflaterVanishEventArgs(GameObject(), this));
        return;
    }
    m_boltTimer -= Engine::Time::DeltaTime();
    if (m_boltTimer >= 0.0f) return;
    // Bolts go out in reverse choice order: with three pigs the indices are 2, 1, 0. The timer
    // begins at a full m_timePerBolt, so the first bolt also waits.
    FireBolt(m_pigsToInflateList[static_cast<size_t>(m_numberOfBolts - 1)].Get());
    --m_numberOfBolts;
    m_boltTimer = m_timePerBolt;
}

void PigInflater::FireBolt(Pig* target) const {
    const InflaterBolt* prefab = m_inflaterBoltPrefab.Get();
    if (prefab == nullptr) return;
    Engine::GameObject* copy = Engine::Object::Instantiate(prefab->GameObject(), Transform()->Position(),
                                                           prefab->Transform()->LocalRotation());
    // The target is set before activation, so an activated bolt already knows its pig.
    if (auto* bolt = copy->GetComponent<InflaterBolt>()) bolt->SetTarget(target);
    copy->SetActive(true);
}

// Two rays leave the pig's position to the left and right, each 3 units long and limited to the
// block layers. Hitting the same collider on both sides means that one block surrounds the pig;
// two separate walls give different colliders and are left alone.
void PigInflater::BreakEnclosures() const {
    for (const Engine::Ref<Pig>& chosen : m_pigsToInflateList) {
        Pig* pig = chosen.Get();
        if (pig == nullptr) continue;
        const Engine::Vector3 at = pig->Transform()->Position();
        const Engine::Vector2 origin{at.x, at.y};
        const Engine::RaycastHit2D left =
            Engine::Physics2D::Raycast(origin, {-1.0f, 0.0f}, kEnclosureRayLength, m_blockLayerMask);
        const Engine::RaycastHit2D right =
            Engine::Physics2D::Raycast(origin, {1.0f, 0.0f}, kEnclosureRayLength, m_blockLayerMask);
        if (!left || !right || left.collider.Get() != right.collider.Get()) continue;
        Destructible* enclosure = left.collider.Get()->GetComponentInParent<Destructible>();
        if (enclosure == nullptr) enclosure = pig->Destructible();
        if (enclosure != nullptr) enclosure->DealDamage(kEnclosureDamage, false);
    }
}

void PigInflater::Inflate() {
    // With no chosen pig there is nothing to grow, so the spell finishes without waiting out the
    // inflation time.
    if (m_pigsToInflateList.empty()) {
        m_state = InflaterState::Done;
        return;
    }
    m_inflationTimer += Engine::Time::DeltaTime();
    // A zero inflation time inflates at once.
    const float progress = m_inflationTime > 0.0f ? m_inflationTimer / m_inflationTime : 1.0f;
    // The clamp stops a long last frame from overshooting. With a size increase of 0.5 over 2
    // seconds, the factor is 1.25 after 1 second and 1.5 at 2 seconds, and still 1.5 if the frame
    // lands at 2.1.
    const float p = std::min(progress, 1.0f);
    for (const Engine::Ref<Pig>& chosen : m_pigsToInflateList) {
        Pig* pig = chosen.Get();
        if (pig == nullptr) continue;
        // The factor applies to the recorded scale, not the current one; otherwise growth would
        // compound from frame to frame.
        pig->Transform()->SetLocalScale(m_pigsToInflateSizes[pig] * (1.0f + p * m_sizeIncrease));
    }
    if (progress >= 1.0f) m_state = InflaterState::Done;
}

void InflaterBolt::Start() {
    m_spellProjectile = GetComponent<SpellProjectile>();
    PigInflaterSend(InflaterBoltFiredEventArgs(this, GameObject()));
}

// Steering needs both the pig and its circle collider. Once either is gone the bolt flies on along
// its last heading. It aims 2 units above the pig, but arrival is measured to the pig's own
// position.
void InflaterBolt::Update() {
    Pig* pig = m_targetPig.Get();
    if (pig != nullptr && m_circleCollider.Get() != nullptr) {
        const Engine::Vector3 centre = pig->Transform()->Position();
        Transform()->LookAt(centre + Engine::Vector3(0.0f, kAimHeightAbovePig, 0.0f));
        if ((Transform()->Position() - centre).Magnitude() < kArrivalDistance) {
            if (SpellProjectile* projectile = m_spellProjectile.Get()) {
                projectile->Die();
            } else {
                // A bolt without a projectile component has no Die to call, so its object is
                // destroyed directly.
                Engine::Object::Destroy(GameObject());
            }
        }
    }
    Transform()->Translate(Engine::Vector3::Forward() * (m_speed * Engine::Time::DeltaTime()));
}

void InflaterBolt::OnDestroy() { PigInflaterSend(InflaterBoltDestroyedEventArgs(this, GameObject())); }

// Passing null clears both references, which ends the homing.
void InflaterBolt::SetTarget(Pig* pig) {
    m_targetPig = pig;
    m_circleCollider = pig != nullptr ? pig->GetComponent<Engine::CircleCollider2D>() : nullptr;
}

void InflaterBolt::SetRotation(float degrees) {
    Engine::Vector3 euler = Transform()->LocalEulerAngles();
    euler.x = degrees;
    Transform()->SetLocalEulerAngles(euler);
}

}  // namespace Brask::Tezra::Run
