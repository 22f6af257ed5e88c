/*
 * Lets blocks and props react when the Destructible on the same object dies or is reset. The TNT,
 * fireworks and quantum-link components look it up in Awake, add listeners and keep the returned
 * tokens, which they need to remove those listeners again. From a death the reaction spreads
 * outwards: to the event bus, an Explosion, the rockets or the linked pig. The remaining
 * components are small helpers that act on their own object from Start, Update or OnDestroy.
 */
#include "game/run/blocks/RoomBlocks.h"

#include <string>

#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Collider2D.h"
#include "engine/rendering/MeshFilter.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Camera.h"
#include "game/birds/BirdEffectContracts.h"
#include "game/level/objects/LevelObjectMarkers.h"
#include "game/objects/pigs/LevelObjectContracts.h"
#include "game/run/Destructible.h"

namespace Brask::Tezra::Run {

namespace {
// Without a registered event manager the event is dropped, so blocks also work in a scene that has
// no bus.
template <class T>
void RoomBlocksSend(const T& event) {
    if (auto bus = ::ServiceLocator<GameStates::IEventManager>::Service()) bus->Send(event);
}
}  // namespace

// Remembers a miss as well as a hit: an object without a destructible is searched once, and one
// added after that first call is not found. The type is written with its namespace because the
// plain name means this method inside the class.
Destructible* ConvertibleBlock::Destructible() {
    if (!m_lookedUp) {
        m_destructible = GetComponent<Tezra::Run::Destructible>();
        m_lookedUp = true;
    }
    return m_destructible.Get();
}

void TNTBlock::Awake() {
    m_explosion = GetComponent<Explosion>();
    m_destructible = GetComponent<Tezra::Run::Destructible>();
}

void TNTBlock::Start() {
    if (Tezra::Run::Destructible* destructible = m_destructible.Get()) {
        // The listener captures this, so OnDestroy has to remove it before the component is gone.
        m_diedToken = destructible->AddOnDieListener([this](bool silently) { OnDie(silently); });
        m_resetToken = destructible->AddOnResetListener([this] { OnReset(); });
    }
    RoomBlocksSend(TNTCreatedEventArgs{GameObject()});
}

void TNTBlock::OnDie(bool silently) {
    if (silently) return;
    // The event goes out before the explosion starts, so it is sent even when the object has no
    // Explosion.
    RoomBlocksSend(TNTExplodeEventArgs{GameObject()});
    if (Explosion* explosion = m_explosion.Get()) explosion->Explode();
}

void TNTBlock::OnReset() {
    // Clears the mark of the earlier explosion, so that the box can go off again after a reset.
    if (Explosion* explosion = m_explosion.Get()) explosion->SetHasExploded(false);
}

void TNTBlock::OnDestroy() {
    if (Tezra::Run::Destructible* destructible = m_destructible.Get()) {
        destructible->RemoveOnDieListener(m_diedToken);
        destructible->RemoveOnResetListener(m_resetToken);
    }
}

void FireworksBlock::Awake() { m_destructible = GetComponent<Tezra::Run::Destructible>(); }

void FireworksBlock::Start() {
    if (Tezra::Run::Destructible* destructible = m_destructible.Get()) {
        m_diedToken = destructible->AddOnDieListener([this](bool silently) { OnDie(silently); });
    }
}

void FireworksBlock::OnDie(bool silently) {
    if (silently) return;
    // The delay follows the slot, not the number of rockets launched: slot 0 starts at 0 s, slot 3
    // at 3 * 0.08 = 0.24 s, and an empty slot leaves a gap in the series.
    for (size_t i = 0; i < m_rockets.size(); ++i) {
        RocketEngine* rocket = m_rockets[i].Get();
        if (rocket == nullptr) continue;
        // Taken out of the box's hierarchy first, so the rocket does not share the box's fate when
        // that is deactivated or destroyed.
        rocket->Transform()->SetParent(nullptr, true);
        rocket->GameObject()->SetActive(true);
        rocket->StartDelayedLaunch(static_cast<float>(i) * kRocketInterval);
    }
}

void FireworksBlock::OnDestroy() {
    if (Tezra::Run::Destructible* destructible = m_destructible.Get()) destructible->RemoveOnDieListener(m_diedToken);
}

QuantumPigLinkedObject::QuantumPigLinkedObject() {
    // OnPigDestroy starts the delayed death by this name, so the two strings must stay the same.
    RegisterInvokable("DieFromLink", &QuantumPigLinkedObject::DieFromLink);
}

void QuantumPigLinkedObject::Awake() {
    m_destructible = GetComponent<Tezra::Run::Destructible>();
    if (Tezra::Run::Destructible* destructible = m_destructible.Get()) {
        m_diedToken = destructible->AddOnDieListener([this](bool silently) { OnDie(silently); });
    }
}

// A null template still makes the link, only without a visible effect. The copy becomes a child of
// this object, and the local values reset below place it exactly on the object's origin.
void QuantumPigLinkedObject::SetAsLinkedWithQuantumPig(QuantumPig* pig, const QuantumPigEffect* effectTemplate) {
    if (effectTemplate != nullptr) {
        Engine::GameObject* effect = Engine::Object::Instantiate(effectTemplate->GameObject(), Transform(), false);
        effect->Transform()->SetLocalPosition(Engine::Vector3::Zero());
        effect->Transform()->SetLocalRotation(Engine::Quaternion::Identity());
        effect->Transform()->SetLocalScale(Engine::Vector3::One());
        m_instanceEffect = effect->GetComponent<QuantumPigEffect>();
    }
    m_linkedPig = pig;
}

void QuantumPigLinkedObject::OnPigDestroy() {
    // The link is cut before the delayed death, so that OnDie finds no pig and does not report
    // back to the one that has just died.
    m_linkedPig.Reset();
    if (QuantumPigEffect* effect = m_instanceEffect.Get()) {
        if (Engine::Animator* animator = effect->Animator()) animator->SetTrigger(kPulseTrigger);
    }
    Invoke("DieFromLink", kFollowDelay);
}

void QuantumPigLinkedObject::DieFromLink() {
    if (Tezra::Run::Destructible* destructible = m_destructible.Get()) destructible->Die(0.0f, false, false, true);
}

// Runs for silent deaths too, as the flag is ignored. A pig with an Absorbable component is not
// told. The link works once: listener, effect and this component are all removed at the end.
void QuantumPigLinkedObject::OnDie(bool) {
    QuantumPig* pig = m_linkedPig.Get();
    if (pig != nullptr && pig->GetComponent<Absorbable>() == nullptr) pig->OnObjectDestroy();
    if (Tezra::Run::Destructible* destructible = m_destructible.Get()) destructible->RemoveOnDieListener(m_diedToken);
    if (QuantumPigEffect* effect = m_instanceEffect.Get()) Engine::Object::Destroy(effect->GameObject());
    Engine::Object::Destroy(this);
}

void PolygonColliderSettings::Start() {
    if (auto* polygon = GetComponent<Engine::PolygonCollider2D>()) polygon->SetPoints(m_positions);
}

// Subscribers get the pointer while the component is being destroyed, so they should use it during
// the call and not keep it.
void DestroyNotify::OnDestroy() { m_destroyed.Raise(this); }

void CameraSmoothFollow::Update() {
    Engine::Transform* own = Transform();
    Engine::Transform* target = m_cameraTarget.Get();
    // With no target yet, this frame only measures the offset and moves nothing. An object at x 5
    // with the camera at x 2 stores 3; when the camera reaches x 10 the object is put at x 13. A
    // target set in the scene skips this step and uses the scene's offsets.
    if (target == nullptr) {
        Engine::Camera* camera = Engine::Camera::Main();
        if (camera == nullptr) return;
        m_cameraTarget = camera->Transform();
        Engine::Vector3 cameraPosition = camera->Transform()->Position();
        m_offsetX = own->Position().x - cameraPosition.x;
        m_offsetY = own->Position().y - cameraPosition.y;
        return;
    }
    Engine::Vector3 targetPosition = target->Position();
    // Depth stays the object's own; only x and y follow the camera.
    own->SetPosition({targetPosition.x + m_offsetX, targetPosition.y + m_offsetY, own->Position().z});
}

// Removes the whole label object, not just this component, and the time counts from Start, whether
// or not a score was set.
void BlockScore::Start() { Engine::Object::Destroy(GameObject(), kLifeTime); }

void BlockScore::SetScoreText(int32_t score) {
    if (Engine::TextMesh* text = m_scoreText.Get()) text->SetText(std::to_string(score));
}

}  // namespace Brask::Tezra::Run
