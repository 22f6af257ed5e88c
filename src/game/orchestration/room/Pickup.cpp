/*
 * Bobs a collectable up and down and handles its one collection, with IsCollected guarding against
 * a second.
 */
#include "game/orchestration/room/Pickup.h"

#include <cmath>

#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/run/RunPackEvents.h"

namespace Brask::Tezra::Run {

void Pickup::Start() { m_originalPosition = Transform()->Position(); }

void Pickup::Update() {
    if (!m_isFlying) return;
    const float t = Engine::Time::ScaledTime();
    // Offsets the stored start position rather than the current one, so the hover never drifts;
    // sin(2t) repeats about every 3.14 s.
    Transform()->SetPosition(m_originalPosition +
                             Engine::Vector3(0.0f, kHoverHeight * std::sin(kHoverSpeed * t), 0.0f));
}

void Pickup::OnTriggerEnter2D(Engine::Collider2D& other) {
    if (IsCollected || other.IsTrigger()) return;
    if (auto bus = ::ServiceLocator<GameStates::IEventManager>::Service()) bus->Send(GiftPackCollectedEventArgs{this});
    // Still false while the bus handlers run, but already true when OnCollected is called.
    IsCollected = true;
    if (OnCollected) OnCollected(this);
    if (Engine::GameObject* effect = m_triggerEffectTemplate.Get()) {
        Engine::Object::Instantiate(effect, Transform()->Position(), Engine::Quaternion::Identity());
    }
    // Comes last because the event, the callback and the effect's position all use this pickup.
    Engine::Object::Destroy(GameObject());
}

}  // namespace Brask::Tezra::Run
