/*
 * Applies lava's effects to bodies as they enter and undoes them when they leave. Trigger contacts
 * hand over the collider, whose components decide the branch: Destructible is tested first, so an
 * object that also has a Shootable is handled as a destructible. The IsInLava flag set on entry is
 * cleared on exit, where mass and drag are reset too.
 */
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
#include "game/run/PoolSoaking.h"

namespace Brask::Tezra::Run {

namespace {

template <class T>
void LavaSend(const T& event) {
    if (auto bus = ::ServiceLocator<GameStates::IEventManager>::Service()) bus->Send(event);
}

}  // namespace

void Lava::Awake() {
    m_collider = GetComponent<Engine::Collider2D>();
    // Events of other types keep the subscription alive. The first RoomFundamentalsLoaded ends it,
    // even when it carries no room, so the pool is added to one room at most.
    m_roomEvents.Follow([this](const GameStates::GameRoomEventArgs& e) {
        if (e.EventType != GameStates::GameRoomEventType::RoomFundamentalsLoaded) return;
        if (e.Room != nullptr) e.Room->AddLava(this);
        m_roomEvents.Stop();
    });
}

void Lava::OnTriggerEnter2D(Engine::Collider2D& other) {
    if (other.IsTrigger()) return;
    auto* destructible = other.GetComponent<Destructible>();
    auto* shootable = other.GetComponent<Shootable>();
    auto* body = other.GetComponent<Engine::Rigidbody2D>();
    // Sent before the branches below, so listeners see the body before lava damage and soaking,
    // and also hear of colliders that have neither component. The exit event differs: it goes out
    // for shootables only, after their state is restored.
    LavaSend(LavaEnteredEventArgs{&other, shootable, destructible, other.GameObject(), this});
    if (destructible != nullptr) {
        if (other.GetComponent<Prop>() != nullptr) destructible->DealDamage(kPropDamage, false);
        destructible->IsInLava = true;
        SoakByMaterial(*this, destructible->DestructibleMaterial(), body);
    } else if (shootable != nullptr) {
        shootable->IsInLava = true;
        if (shootable->HasCollidedWithDamageCollider) SinkShootable(*this, *other.GameObject(), body);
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
        LavaSend(LavaExitEventArgs{&other, shootable, this});
    }
}

}  // namespace Brask::Tezra::Run
