/*
 * Runs a pig statue that wakes when hit, fires a series of weighted random projectiles and cools
 * down. A hard enough collision on the trigger calls TriggerAction, which starts the Sequence
 * coroutine unless one is already under way. The sequence paces the visual, the charge and fire
 * events and the shots. Start must have run first, because the shots draw from the total weight it
 * sums.
 */
#include "game/level/objects/PigStatue.h"

#include <algorithm>
#include <memory>

#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/assets/Asset.h"
#include "commons/assets/IAssetLoader.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/Random.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/routines/YieldInstruction.h"
#include "engine/scene/GameObject.h"
#include "engine/content/Templates.h"
#include "engine/scene/Transform.h"
#include "game/objects/visuals/DecorativeVisuals.h"
#include "game/run/Destructible.h"
#include "game/run/IRoom.h"
#include "game/run/IRun.h"
#include "game/run/RunInfo.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Run {

namespace {

IRun* PigStatueCurrentRun() {
    auto runInfo = ::ServiceLocator<RunInfo>::Service();
    return runInfo ? runInfo->CurrentRun() : nullptr;
}

// Charge announcements set both Awake and Charge, and fire announcements set only Fire. A null
// transform still sends the event, with no scene object.
void Announce(Engine::Transform* from, bool charge) {
    auto bus = ::ServiceLocator<GameStates::IEventManager>::Service();
    if (!bus) return;
    PigStatueEventArgs args(from != nullptr ? from->GameObject() : nullptr);
    args.Awake = charge;
    args.Charge = charge;
    args.Fire = !charge;
    bus->Send(args);
}

// Each failure is logged and returned as null, and the statue then works without a visual, since
// every later use checks m_visual first.
Engine::GameObject* LoadVisualTemplate(const std::string& path, Engine::Transform* parent) {
    auto loader = ::ServiceLocator<::Brask::Frameworks::Assets::IAssetLoader>::Service();
    if (!loader) {
        Engine::Debug::LogError("No asset loader to load the pig statue visual \"" + path + "\".");
        return nullptr;
    }
    auto text = loader->Load<::Brask::Frameworks::Assets::TextAsset>(path);
    if (!text) {
        Engine::Debug::LogError("The pig statue visual \"" + path + "\" could not be found.");
        return nullptr;
    }
    try {
        return Engine::Templates::InstantiateText(text->Text(), path, parent);
    } catch (const Runtime::Exception& error) {
        Engine::Debug::LogError("The pig statue visual \"" + path + "\" could not be built: " + error.Message());
        return nullptr;
    }
}

}  // namespace

void PigStatue::Start() {
    m_totalWeight = 0;
    for (const SpawnEntry& entry : m_assetsToSpawn) m_totalWeight += entry.Weight;
    if (Engine::GameObject* visualObject = LoadVisualTemplate(m_pigStatueVisualPath, Transform())) {
        m_visual = visualObject->GetComponent<PigStatueVisual>();
        if (PigStatueVisual* visual = m_visual.Get()) visual->Init(*this);
    }
    Engine::Transform* head = m_head.Get();
    Engine::GameObject* headCollider = m_headCollider.Get();
    // A head whose right axis points to the left gets its collider mirrored in local y. This is
    // tested once, so a head that turns later keeps the scale chosen here.
    if (head != nullptr && headCollider != nullptr && head->Right().x < 0.0f) {
        headCollider->Transform()->SetLocalScale({1.0f, -1.0f, 1.0f});
    }
}

// Has to match the waits in Sequence, because the run is told this length up front. With
// activation 1, waits of 1 before and 1 after firing, cooldown 2, anticipation 0.5, delay 0.25 and
// 4 projectiles, it is 1 + 1 + 2 + 1 + 1 + 2 = 8 seconds.
float PigStatue::SequenceLength() const {
    const auto n = static_cast<float>(m_numProjectiles);
    return m_activationTime + m_waitBeforeFireTime + m_fireAnticipation * n + m_fireDelay * n + m_waitAfterFireTime +
           m_cooldownTime;
}

// Walks the running sum of weights until it exceeds the roll. With weights 3 and 1, rolls 0 to 2
// pick the first entry and roll 3 the second, while roll 4 finds none and gives null. An entry of
// weight 0 is never picked, and an empty list always gives null.
const PigStatue::SpawnEntry* PigStatue::PickEntry(int32_t roll) const {
    int32_t sum = 0;
    for (const SpawnEntry& entry : m_assetsToSpawn) {
        sum += entry.Weight;
        if (sum > roll) return &entry;
    }
    return nullptr;
}

void PigStatue::TriggerAction() {
    // The flag is cleared only after the cooldown, so a trigger during the shots or the cooldown
    // is dropped, not queued.
    if (m_isPerformingAction) return;
    StartCoroutine(Sequence());
}

Engine::Routine PigStatue::Sequence() {
    m_isPerformingAction = true;
    if (IRun* run = PigStatueCurrentRun()) run->RoomEventOccuring(SequenceLength());
    const auto n = static_cast<float>(m_numProjectiles);
    if (PigStatueVisual* visual = m_visual.Get()) {
        visual->StartSequence(m_activationTime, m_waitBeforeFireTime, (m_fireAnticipation + m_fireDelay) * n,
                              m_waitAfterFireTime, m_cooldownTime);
    }
    co_yield Engine::WaitForSeconds(m_activationTime);
    Announce(m_head.Get(), true);
    co_yield Engine::WaitForSeconds(m_waitBeforeFireTime);
    for (int32_t i = 0; i < m_numProjectiles; ++i) {
        // The visual is fetched anew for each shot, as it may have gone during a wait. Animation
        // and event come m_fireAnticipation seconds before the projectile exists, which gives the
        // shot its wind-up.
        if (PigStatueVisual* visual = m_visual.Get()) visual->TriggerFireAnimation();
        Announce(m_projectileSpawnPoint.Get(), false);
        co_yield Engine::WaitForSeconds(m_fireAnticipation);
        FireProjectile();
        co_yield Engine::WaitForSeconds(m_fireDelay);
    }
    co_yield Engine::WaitForSeconds(m_waitAfterFireTime);
    co_yield Engine::WaitForSeconds(m_cooldownTime);
    m_isPerformingAction = false;
}

void PigStatue::FireProjectile() {
    const int32_t roll = Engine::Random::Range(0, m_totalWeight);
    const SpawnEntry* entry = PickEntry(roll);
    if (entry == nullptr) {
        Engine::Debug::LogError(kMissingAssetError + std::to_string(roll));
        return;
    }
    const Engine::GameObject* prefab = entry->AssetPrefab.Get();
    Engine::Transform* muzzle = m_projectileSpawnPoint.Get();
    if (prefab == nullptr || muzzle == nullptr) return;
    const float spread = Engine::Random::Range(-m_aimSpread, m_aimSpread);
    // The spread turns the muzzle's right axis about z, so a spread of 10 aims up to 10 degrees to
    // either side. The projectile's own rotation is rolled separately and does not affect its
    // flight direction.
    const Engine::Vector3 aim = Engine::Quaternion::Euler(0.0f, 0.0f, spread) * muzzle->Right();
    const float roll360 = Engine::Random::Range(0.0f, 360.0f);
    Engine::GameObject* projectile =
        Engine::Object::Instantiate(prefab, muzzle->Position(), Engine::Quaternion::Euler(0.0f, 0.0f, roll360));
    if (IRun* run = PigStatueCurrentRun()) {
        if (IRoom* room = run->CurrentRoom(); room != nullptr && room->Transform() != nullptr) {
            projectile->Transform()->SetParent(room->Transform(), true);
        }
    }
    projectile->SetActive(true);  // templates are kept inactive
    if (auto* body = projectile->GetComponent<Engine::Rigidbody2D>()) {
        body->SetVelocity(Engine::Vector2{aim.x, aim.y} * m_projectileVelocity);
        body->SetAngularVelocity(Engine::Random::Range(-1.0f, 1.0f) * m_fireRotSpeed);
        // Scaling by mass keeps the kick in proportion for heavy projectiles: a mass of 2 gets an
        // impulse between -30 and 30. It comes on top of the angular velocity set just before.
        body->AddTorque(Engine::Random::Range(-15.0f, 15.0f) * body->Mass(), Engine::ForceMode2D::Impulse);
    }
}

void PigStatueTrigger::TriggerStatue() {
    if (PigStatue* statue = m_face.Get()) statue->TriggerAction();
}

void PigStatueTrigger::OnCollisionEnter2D(const Engine::Collision2D& collision) {
    if (CollisionVelocityIsBelowThreshold(collision.relativeVelocity.Magnitude())) return;
    Engine::GameObject* other = collision.gameObject.Get();
    if (other == nullptr) return;
    auto known = std::find_if(m_collidedGameObjects.begin(), m_collidedGameObjects.end(),
                              [other](const Engine::Ref<Engine::GameObject>& seen) { return seen.Get() == other; });
    // An object's first hard hit triggers the statue and is remembered, even if the statue is busy
    // and ignores it. On the next hard hit a destructible dies instead of triggering again, while
    // an object without a Destructible stays in the list and has no further effect.
    if (known == m_collidedGameObjects.end()) {
        TriggerStatue();
        m_collidedGameObjects.emplace_back(other);
        return;
    }
    if (auto* destructible = other->GetComponent<Destructible>()) {
        // Erased before Die runs, so nothing that Die sets off can invalidate the iterator first.
        m_collidedGameObjects.erase(known);
        destructible->Die(0.0f, false, false, true);
    }
}

}  // namespace Brask::Tezra::Run
