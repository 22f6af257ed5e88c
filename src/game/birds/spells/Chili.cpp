/*
 * Steers a launched spell through a state machine that Update advances: a wait, a spin in place, a
 * chase and the burning of one pig. Attack picks the target and turns for the chase, Home moves
 * one step per frame, and BurnPig ends the chase by hanging an add-on on the pig. From then on the
 * state is Done and the rest is left to the pig's death listener, which can set the add-on off
 * early. OnDestroy takes that listener back.
 */
#include "game/birds/spells/Chili.h"

#include <vector>

#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/rendering/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/birds/Shootable.h"
#include "game/level/objects/Explosion.h"
#include "game/objects/pigs/Pig.h"
#include "game/run/AIControllerPig.h"
#include "game/run/Destructible.h"
#include "game/run/IRoom.h"

namespace Brask::Tezra::Run {

namespace {

void Send(const auto& event) {
    if (auto bus = ::ServiceLocator<GameStates::IEventManager>::Service()) bus->Send(event);
}

// The unsigned angle in degrees; 0 for a vector too short to give a direction.
float UnsignedAngle(Engine::Vector3 from, Engine::Vector3 to) {
    const float fromLength = from.Magnitude();
    const float toLength = to.Magnitude();
    if (fromLength < 0.00001f || toLength < 0.00001f || fromLength * toLength < 1e-15f) return 0.0f;
    return Engine::Vector3::Angle(from, to);
}

}  // namespace

void Chili::Start() { m_state = ChiliState::None; }

void Chili::Update() {
    const float deltaTime = Engine::Time::DeltaTime();
    // The state changes before the switch, so the pre-spin countdown already loses time in the
    // frame that notices the launch.
    if (m_state == ChiliState::None && IsShootableFired()) m_state = ChiliState::PreSpin;
    switch (m_state) {
        case ChiliState::None:
        case ChiliState::Done:
            break;
        case ChiliState::PreSpin:
            m_preSpinTime -= deltaTime;
            if (m_preSpinTime <= 0.0f) {
                TriggerSpell();
                m_state = ChiliState::Spin;
                StopBody();
                Send(ChiliSpellSpinEventArgs(GameObject()));
            }
            break;
        case ChiliState::Spin:
            m_spinTime -= deltaTime;
            if (m_spinTime <= 0.0f) {
                Attack(false);
            } else {
                Transform()->Rotate(Engine::Vector3::Forward(), m_spinSpeed * deltaTime);
            }
            break;
        case ChiliState::Homing:
            Home();
            break;
    }
}

void Chili::TriggerSpell() {
    ShootableSpell::TriggerSpell();
    SpawnEffect(m_worldEffect.Get(), Transform()->Position());
}

Engine::Transform* Chili::ChooseTarget() {
    std::vector<Pig*> candidates;
    if (const IRoom* room = CurrentRoom()) {
        for (Pig* pig : room->Pigs()) {
            if (pig != nullptr && pig->GetPigType() == PigType::Grubling) candidates.push_back(pig);
        }
    }
    // With no candidate left the spell ends here: the shootable dies and the null return makes
    // Attack enter Done.
    if (candidates.empty()) {
        if (Tezra::Run::Shootable* shootable = m_shootable.Get()) shootable->Die(false);
        return nullptr;
    }
    return candidates[static_cast<size_t>(Engine::Random::Range(0, static_cast<int32_t>(candidates.size())))]
        ->Transform();
}

void Chili::Attack(bool retarget) {
    Engine::Transform* target = ChooseTarget();
    m_pigTargetTransform = target;
    if (target == nullptr) {
        m_state = ChiliState::Done;
        return;
    }
    if (auto* ai = target->GameObject()->GetComponent<AIControllerPig>(); ai != nullptr && !ai->IsSleeping()) {
        ai->SayUhoh();
    }
    const float angle = UnsignedAngle(Transform()->Up(), target->Position() - Transform()->Position());
    // The angle has no sign, so the spin direction decides which way to turn: at 30 degrees a
    // non-negative m_spinSpeed turns by 210, a negative one by 150.
    Transform()->Rotate(Engine::Vector3::Forward(), m_spinSpeed >= 0.0f ? angle + 180.0f : -angle + 180.0f);
    m_state = ChiliState::Homing;
    if (!retarget) m_currentHomingSpeed = m_initialHomingSpeed;
}

void Chili::Home() {
    Engine::Transform* target = m_pigTargetTransform.Get();
    if (target == nullptr) {
        // A lost target costs this frame's movement; the chase resumes in the next Update, or ends
        // in Done if no pig is left.
        Attack(true);
        return;
    }
    const float deltaTime = Engine::Time::DeltaTime();
    const Engine::Vector3 position = Transform()->Position();
    // The distance is taken before the move and compared below with the step at top speed, not at
    // the current one: with a maximum of 20 and a frame of 0.02 s the pig burns from under 0.4
    // units.
    const float distance = (target->Position() - position).Magnitude();
    Transform()->SetPosition(
        Engine::Vector3::MoveTowards(position, target->Position(), m_currentHomingSpeed * deltaTime));
    // The speed is tested before it grows, so the last step can end above the maximum.
    if (m_currentHomingSpeed < m_maxHomingSpeed) m_currentHomingSpeed += m_homingSpeedAcceleration * deltaTime;
    if (distance < m_maxHomingSpeed * deltaTime) BurnPig();
}

void Chili::BurnPig() {
    // Home calls this only after finding the target non-null, which is why it is dereferenced
    // unchecked.
    Engine::Transform* target = m_pigTargetTransform.Get();
    Engine::GameObject* pigObject = target->GameObject();
    if (const Engine::GameObject* addon = m_tntAddonPrefab.Get()) {
        if (auto* ai = pigObject->GetComponent<AIControllerPig>()) ai->BurnByChili();
        Engine::GameObject* copy = Engine::Object::Instantiate(addon, target, false);
        copy->Transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
        if (auto* explosion = copy->GetComponentInChildren<Explosion>(true)) {
            // Set before the copy is activated below, so an add-on from an inactive prefab wakes
            // up with its countdown in place.
            explosion->SetExplosionCountdown(m_pigExplosionDelay);
            m_explosion = explosion;
        }
        copy->SetActive(true);
        const Pig* pig = pigObject->GetComponent<Pig>();
        Tezra::Run::Destructible* destructible =
            pig != nullptr ? pig->Destructible() : pigObject->GetComponent<Tezra::Run::Destructible>();
        if (destructible != nullptr) {
            m_destructible = destructible;
            // The lambda holds a bare this, so the token and the destructible are kept for
            // OnDestroy to unregister it.
            m_dieListenerToken = destructible->AddOnDieListener([this](bool silently) { OnPigDied(silently); });
        }
        if (const Engine::GameObject* effect = m_pigToTntEffectPrefab.Get()) {
            Engine::GameObject* shown = Engine::Object::Instantiate(effect, target, false);
            shown->Transform()->SetRotation(target->Rotation());
            shown->Transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
            shown->Transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
            shown->SetActive(true);
        }
        BecomeInvisible();
        for (Engine::SkinnedMeshRenderer* renderer :
             pigObject->GetComponentsInChildren<Engine::SkinnedMeshRenderer>(true)) {
            renderer->SetSharedMaterial(m_pigTntMaterial);
        }
    }
    Send(ChiliSpellHitTargetEventArgs(pigObject));
    m_state = ChiliState::Done;
}

void Chili::OnPigDied(bool silently) {
    if (silently || m_hasGoneOff) return;
    // Set before the calls below, so a further loud death reported while they run returns at once
    // instead of exploding again.
    m_hasGoneOff = true;
    Send(ChiliSpellDiedEventArgs(GameObject()));
    if (Explosion* explosion = m_explosion.Get()) explosion->Explode();
    if (Tezra::Run::Shootable* shootable = m_shootable.Get()) shootable->Die(false);
}

void Chili::OnDestroy() {
    // Null when no listener was ever added or the destructible is gone; there is nothing to
    // unregister then.
    if (Tezra::Run::Destructible* destructible = m_destructible.Get())
        destructible->RemoveOnDieListener(m_dieListenerToken);
}

}  // namespace Brask::Tezra::Run
