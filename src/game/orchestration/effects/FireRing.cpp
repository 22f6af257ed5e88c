/*
 * Builds the burning ring's visual, listens to its trigger and sets passing birds alight. Start
 * makes the visual and hooks the trigger's callback to OnBirdEntered, which attaches the fire and,
 * on the first bird, starts the ring's end. Audio events go out in a pair, one from Start and one
 * from OnDestroy.
 */
#include "game/orchestration/effects/FireRing.h"

#include "engine/physics/Collider2D.h"
#include "engine/scene/Transform.h"
#include "game/birds/BirdComponents.h"
#include "game/objects/ports/BusSubscriptions.h"
#include "game/objects/props/CharacterProps.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Run {

void FireRingTrigger::OnTriggerEnter2D(Engine::Collider2D& other) {
    if (OnFireRingTriggerEnter) OnFireRingTriggerEnter(other);
}

void FireRing::Start() {
    if (!m_explosive)
        throw Runtime::InvalidOperationException("Failed to initialize FireRing. m_explosive is not assigned.");
    if (!m_fireRingVisual) {
        throw Runtime::InvalidOperationException("Failed to initialize FireRing. m_fireRingVisual is not assigned.");
    }
    if (!m_fireRingDeathEffect) {
        throw Runtime::InvalidOperationException(
            "Failed to initialize FireRing. m_fireRingDeathEffect is not assigned.");
    }
    Engine::GameObject* visual = Engine::Object::Instantiate(m_fireRingVisual.Get(), Transform(), false);
    auto* trigger = visual->AddComponent<FireRingTrigger>();
    // Set before the visual is activated below, so no contact arrives while the callback is still
    // empty.
    trigger->OnFireRingTriggerEnter = [this](Engine::Collider2D& collider) { OnBirdEntered(collider); };
    m_trigger = trigger;
    visual->SetActive(true);  // templates are kept inactive
    m_started = true;
    BusSubscriptions::Send(FireRingAudioEventArgs{this, true});
}

// A ring whose Start threw announced nothing, so its removal is not announced either.
void FireRing::OnDestroy() {
    if (m_started) BusSubscriptions::Send(FireRingAudioEventArgs{this, false});
}

void FireRing::OnBirdEntered(Engine::Collider2D& collider) {
    const Bird* bird = collider.GetComponent<Bird>();
    if (bird == nullptr || m_attachedBirds.contains(bird->GetInstanceID())) return;
    FireRingExplosive::AttachToBird(bird->GameObject(), m_explosive.Get(), 1.0f);
    // The empty set marks the first bird, so the insert has to come after this test.
    if (m_attachedBirds.empty()) {
        Engine::Object::Instantiate(m_fireRingDeathEffect.Get(), Transform()->Position(), Transform()->Rotation())
            ->SetActive(true);
        Engine::Object::Destroy(GameObject(), m_fireRingDeathDelay);
    }
    m_attachedBirds.insert(bird->GetInstanceID());
}

}  // namespace Brask::Tezra::Run
