/*
 * Watches conditions frame by frame and calls the wired receivers once when one is met;
 * separately, passes colliders entering an area on as events.
 */
#include "game/objects/triggers/Triggers.h"

#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "game/run/Destructible.h"
#include "game/run/ShootableTracker.h"

namespace Brask::Tezra::Run {

void KXTrigger::ActivateTrigger() {
    // A copy: a receiver may change the list.
    const auto receivers = m_triggerInputs;
    for (const auto& entry : receivers) {
        if (KXTriggerReceiver* receiver = entry.Get()) receiver->Trigger();
    }
}

void HealthTrigger::Awake() { m_destructible = GetComponent<Tezra::Run::Destructible>(); }

void HealthTrigger::Update() {
    if (m_hasBeenTriggered) return;
    const Tezra::Run::Destructible* destructible = m_destructible.Get();
    // Without a positive maximum there is no fraction to compute, so the trigger keeps waiting.
    if (destructible == nullptr || destructible->MaxHealth() <= 0.0f) return;
    // Reaching the limit is not enough: with a limit of 0.5, 50 of 100 health does not fire and 49
    // does.
    if (destructible->Health() / destructible->MaxHealth() >= m_healthFractionLimit) return;
    // Set before the receivers run, so they already see the trigger as fired.
    m_hasBeenTriggered = true;
    ActivateTrigger();
}

void ShootableTrigger::Awake() { m_shootableTracker = GetComponentInChildren<ShootableTracker>(true); }

void ShootableTrigger::Update() {
    if (m_hasBeenTriggered) return;
    ShootableTracker* tracker = m_shootableTracker.Get();
    if (tracker == nullptr || tracker->GetFirstShootable() == nullptr) return;
    m_hasBeenTriggered = true;
    ActivateTrigger();
}

void TutorialTriggerNotifier::OnTriggerEnter2D(Engine::Collider2D& other) {
    if (!m_triggerEnter.HasSubscribers()) return;
    m_triggerEnter.Raise(this, TutorialTriggerEnterEventArgs{0, &other});
}

void TutorialTriggerNotifierWithId::OnTriggerEnter2D(Engine::Collider2D& other) {
    if (auto bus = ::ServiceLocator<GameStates::IEventManager>::Service()) {
        bus->Send(TutorialTriggerEnterEventArgs{m_triggerId, &other});
    }
    // Local handlers are served after the bus, and also when there is no bus.
    TutorialTriggerNotifier::OnTriggerEnter2D(other);
}

}  // namespace Brask::Tezra::Run
