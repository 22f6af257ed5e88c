/*
 * Keeps a heavy bird ploughing on after a hit by blending its velocity back towards the one it had
 * before. The bird's first-damage event starts the blend, FixedUpdate applies it, and contact with
 * an immovable body or a boss pig stops it. Two flags carry the state: m_hasUsedAbility freezes
 * the cached velocity and bars a second use, m_inAbilitySequence turns the blend on. With the
 * tuning switch off, Start marks the power as used, so a later impact starts nothing.
 */
#include "game/birds/abilities/BrumbleAbility.h"

#include <algorithm>

#include "commons/system/ServiceLocator.h"
#include "engine/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/birds/Shootable.h"
#include "game/objects/pigs/Pig.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/controller/IGameDataProvider.h"

namespace Brask::Tezra::Run {

namespace {

bool UseNewBrumble() {
    auto provider = ::ServiceLocator<Player::IGameDataProvider>::Service();
    auto tuning = provider ? provider->TweakData() : nullptr;
    return tuning ? tuning->UseNewBrumble : Configuration::TweakDataConfiguration{}.UseNewBrumble;
}

}  // namespace

void BrumbleAbility::Awake() { FindBird(); }

void BrumbleAbility::FindBird() {
    // Awake and Start both call this; once the bird is known, the return leaves the first
    // subscription in place.
    if (m_shootable.Get() != nullptr) return;
    Shootable* shootable = GetComponentInParent<Shootable>(true);
    m_shootable = shootable;
    if (shootable == nullptr) return;
    m_body = shootable->Rigidbody2D();
    m_firstImpact = shootable->OnFirstDamageCollision().Subscribe([this] { OnFirstImpact(); });
}

void BrumbleAbility::Start() {
    // A visuals object of the configured path wakes before it is put under the bird.
    FindBird();
    if (UseNewBrumble()) {
        if (Shootable* shootable = m_shootable.Get()) shootable->m_additionalCollisionMultiplier = m_extraDmgMultiplier;
        return;
    }
    m_hasUsedAbility = true;
    m_inAbilitySequence = false;
}

// The subscribed lambda holds a bare `this`, so the connection must not outlive the component.
void BrumbleAbility::OnDestroy() { m_firstImpact = {}; }

void BrumbleAbility::OnFirstImpact() {
    m_firstImpact = {};
    if (m_hasUsedAbility) return;
    m_hasUsedAbility = true;
    m_inAbilitySequence = true;
}

void BrumbleAbility::OnCollisionEnter2D(const Engine::Collision2D& collision) {
    Engine::Collider2D* other = collision.collider.Get();
    Engine::Rigidbody2D* body = other != nullptr ? other->AttachedRigidbody() : nullptr;
    bool ends = body == nullptr || body->BodyType() == Engine::RigidbodyType2D::Static;
    if (!ends) {
        Pig* pig = body->GetComponent<Pig>();
        ends = pig != nullptr && pig->IsBossPig();
    }
    if (!ends) return;
    // Setting both flags makes the order of the two callbacks irrelevant: a later OnFirstImpact
    // returns early, and an earlier one has its sequence cancelled here.
    m_hasUsedAbility = true;
    m_inAbilitySequence = false;
}

void BrumbleAbility::FixedUpdate() {
    Engine::Rigidbody2D* body = m_body.Get();
    if (body == nullptr) return;
    if (!m_hasUsedAbility) m_cachedVelocity = body->Velocity();
    if (!m_inAbilitySequence) return;
    // With m_duration 0.15 and a 0.02 s step, t runs 0, 0.13, 0.27 and so on: the first step
    // restores the cached velocity in full, later ones leave more of the physics result.
    float t = std::clamp(m_timer / m_duration, 0.0f, 1.0f);
    body->SetVelocity(m_cachedVelocity + (body->Velocity() - m_cachedVelocity) * t);
    m_timer += Engine::Time::FixedDeltaTime();
    if (m_timer > m_duration) m_inAbilitySequence = false;
}

}  // namespace Brask::Tezra::Run
