#include "game/objects/hazards/Water.h"

#include "commons/system/ServiceLocator.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "game/birds/Shootable.h"
#include "game/objects/props/Prop.h"
#include "game/run/Destructible.h"

namespace Brask::Tezra::Run {

namespace {

template <class T>
void Send(const T& event) {
    if (auto bus = ::ServiceLocator<GameStates::IEventManager>::Service()) bus->Send(event);
}

}  // namespace

void Water::Soak(Tezra::Run::Destructible& destructible, Engine::Rigidbody2D* body) const {
    if (body == nullptr) return;
    float mass = 1.0f;
    float drag = 0.0f;
    float angularDrag = 0.0f;
    switch (destructible.DestructibleMaterial()) {
        case DestructibleMaterial::Wood:
            mass = m_woodMassMultiplier;
            drag = m_woodDragIncrease;
            break;
        case DestructibleMaterial::Rock:
            mass = m_rockMassMultiplier;
            drag = m_rockDragIncrease;
            break;
        case DestructibleMaterial::Ice:
            mass = m_iceMassMultiplier;
            drag = m_iceDragIncrease;
            break;
        case DestructibleMaterial::Meat:
            mass = m_meatMassMultiplier;
            drag = m_meatDragIncrease;
            angularDrag = m_meatAngularDragIncrease;
            break;
        case DestructibleMaterial::Boss:
            mass = m_bossMassMultiplier;
            drag = m_bossDragIncrease;
            angularDrag = m_bossAngularDragIncrease;
            break;
        case DestructibleMaterial::StaticBlock:
        case DestructibleMaterial::Metal:
            return;
    }
    body->SetMass(body->Mass() * mass);
    body->SetDrag(body->Drag() + drag);
    body->SetAngularDrag(body->AngularDrag() + angularDrag);
}

void Water::OnTriggerEnter2D(Engine::Collider2D& other) {
    if (other.IsTrigger()) return;
    auto* destructible = other.GetComponent<Tezra::Run::Destructible>();
    auto* shootable = other.GetComponent<Tezra::Run::Shootable>();
    Engine::Rigidbody2D* body = other.AttachedRigidbody();
    Send(WaterEnteredEventArgs{&other, shootable, destructible, other.GameObject(), this});
    if (destructible != nullptr) {
        if (other.GetComponent<Prop>() != nullptr) destructible->DealDamage(kPropDamage, false);
        destructible->IsUnderWater = true;
        Soak(*destructible, body);
    } else if (shootable != nullptr) {
        shootable->IsUnderWater = true;
        if (!shootable->HasCollidedWithDamageCollider) return;
        other.GameObject()->SetLayer(0);
        if (body != nullptr) {
            body->SetMass(body->Mass() * m_shootableMassMultiplier);
            body->SetDrag(body->Drag() + m_shootableDragIncrease);
        }
    }
}

void Water::OnTriggerExit2D(Engine::Collider2D& other) {
    if (other.IsTrigger()) return;
    auto* destructible = other.GetComponent<Tezra::Run::Destructible>();
    auto* shootable = other.GetComponent<Tezra::Run::Shootable>();
    Send(WaterExitEventArgs{&other, shootable});
    if (destructible != nullptr) {
        destructible->IsUnderWater = false;
        destructible->ResetMassAndDragAndGravityScale();
    } else if (shootable != nullptr) {
        shootable->ResetMassAndDrag();
        shootable->IsUnderWater = false;
    }
}

}  // namespace Brask::Tezra::Run
