#include "game/objects/props/CharacterProps.h"

#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "game/birds/Shootable.h"
#include "engine/scene/Transform.h"
#include "game/run/Destructible.h"

namespace Brask::Tezra::Run {

namespace {

void SendPropEvent(const CharacterPropEventArgs& event) {
    if (auto events = ::ServiceLocator<GameStates::IEventManager>::Service()) events->Send(event);
}

}  // namespace

void CharacterProp::Disable() {
    SendPropEvent({this, CharacterPropEventType::Disable, m_propType, nullptr});
    GameObject()->SetActive(false);
}

void CharacterProp::OnCollisionEnter2D(const Engine::Collision2D& collision) {
    if (!GameObject()->ActiveInHierarchy()) return;
    const Engine::Collider2D* other = collision.collider.Get();
    Shootable* shootable = other != nullptr ? other->GetComponent<Shootable>() : nullptr;
    if (shootable != nullptr) {
        SendPropEvent({this, CharacterPropEventType::HitByShootable, m_propType, shootable});
        if (m_destroyOnShootableCollision) Disable();
        return;
    }
    if (m_destroyOnAnyCollision) Disable();
}

Engine::GameObject* FireRingExplosive::AttachToBird(Engine::GameObject* bird,
                                                    const Engine::GameObject* fireRingTemplate, float scale) {
    if (bird == nullptr || fireRingTemplate == nullptr) return nullptr;
    Engine::GameObject* ring = Engine::Object::Instantiate(fireRingTemplate, bird->Transform(), false);
    ring->Transform()->SetLocalScale({scale, scale, scale});
    ring->Transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
    return ring;
}

}  // namespace Brask::Tezra::Run
