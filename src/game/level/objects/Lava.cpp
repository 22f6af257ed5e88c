#include "game/level/objects/Lava.h"

#include "commons/system/ServiceLocator.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "game/birds/Shootable.h"
#include "game/objects/props/Prop.h"
#include "game/orchestration/events/GameEvents.h"
#include "game/run/Destructible.h"
#include "game/run/IRoom.h"

namespace Brask::Tezra::Run {

namespace {

template <class T>
void Send(const T& event) {
    if (auto bus = ::ServiceLocator<GameStates::IEventManager>::Service()) bus->Send(event);
}

}  // namespace

void Lava::Awake() {
    m_collider = GetComponent<Engine::Collider2D>();
    m_roomEvents.Follow([this](const GameStates::GameRoomEventArgs& e) {
        if (e.EventType != GameStates::GameRoomEventType::RoomFundamentalsLoaded) return;
        if (e.Room != nullptr) e.Room->AddLava(this);
        m_roomEvents.Stop();
    });
}

void Lava::Soak(const Destructible& destructible, Engine::Rigidbody2D* body) const {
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

void Lava::OnTriggerEnter2D(Engine::Collider2D& other) {
    if (other.IsTrigger()) return;
    auto* destructible = other.GetComponent<Destructible>();
    auto* shootable = other.GetComponent<Shootable>();
    auto* body = other.GetComponent<Engine::Rigidbody2D>();
    Send(LavaEnteredEventArgs{&other, shootable, destructible, other.GameObject(), this});
    if (destructible != nullptr) {
        if (other.GetComponent<Prop>() != nullptr) destructible->DealDamage(kPropDamage, false);
        destructible->IsInLava = true;
        Soak(*destructible, body);
    } else if (shootable != nullptr) {
        shootable->IsInLava = true;
        if (shootable->HasCollidedWithDamageCollider) {
            other.GameObject()->SetLayer(0);
            if (body != nullptr) {
                body->SetMass(body->Mass() * m_shootableMassMultiplier);
                body->SetDrag(body->Drag() + m_shootableDragIncrease);
            }
        }
        shootable->OnEnterLava(m_birdSwimInLavaSpeedFactor, m_explosivePrefab.Get());
    }
}

void Lava::OnTriggerExit2D(Engine::Collider2D& other) {
    if (other.IsTrigger()) return;
    auto* destructible = other.GetComponent<Destructible>();
    auto* shootable = other.GetComponent<Shootable>();
    if (destructible != nullptr) {
        destructible->IsInLava = false;
        destructible->ResetMassAndDragAndGravityScale();
    } else if (shootable != nullptr) {
        shootable->ResetMassAndDrag();
        shootable->IsInLava = false;
        shootable->OnExitLava();
        Send(LavaExitEventArgs{&other, shootable, this});
    }
}

}  // namespace Brask::Tezra::Run
