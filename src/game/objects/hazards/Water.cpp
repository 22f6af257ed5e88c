/*
 * Turns trigger contacts into soaking and its undoing. Entering sends the event first, then marks
 * the object as under water and hands its body to the soaking helpers; leaving sends its own event
 * and restores the physics values. A destructible is looked for before a shootable, so an object
 * with both is handled as a destructible.
 */
#include "game/objects/hazards/Water.h"

#include "commons/system/ServiceLocator.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "game/birds/Shootable.h"
#include "game/objects/props/Prop.h"
#include "game/run/Destructible.h"
#include "game/run/PoolSoaking.h"

namespace Brask::Tezra::Run {

namespace {

template <class T>
void WaterSend(const T& event) {
    // With no event manager registered the event is dropped and the water still works.
    if (auto bus = ::ServiceLocator<GameStates::IEventManager>::Service()) bus->Send(event);
}

}  // namespace

void Water::OnTriggerEnter2D(Engine::Collider2D& other) {
    if (other.IsTrigger()) return;
    auto* destructible = other.GetComponent<Tezra::Run::Destructible>();
    auto* shootable = other.GetComponent<Tezra::Run::Shootable>();
    Engine::Rigidbody2D* body = other.AttachedRigidbody();
    WaterSend(WaterEnteredEventArgs{&other, shootable, destructible, other.GameObject(), this});
    if (destructible != nullptr) {
        // Only a destructible that also has a Prop is damaged; any other is just soaked.
        if (other.GetComponent<Prop>() != nullptr) destructible->DealDamage(kPropDamage, false);
        destructible->IsUnderWater = true;
        SoakByMaterial(*this, destructible->DestructibleMaterial(), body);
    } else if (shootable != nullptr) {
        shootable->IsUnderWater = true;
        if (shootable->HasCollidedWithDamageCollider) SinkShootable(*this, *other.GameObject(), body);
    }
}

void Water::OnTriggerExit2D(Engine::Collider2D& other) {
    if (other.IsTrigger()) return;
    auto* destructible = other.GetComponent<Tezra::Run::Destructible>();
    auto* shootable = other.GetComponent<Tezra::Run::Shootable>();
    WaterSend(WaterExitEventArgs{&other, shootable});
    if (destructible != nullptr) {
        destructible->IsUnderWater = false;
        destructible->ResetMassAndDragAndGravityScale();
    } else if (shootable != nullptr) {
        // Runs for every shootable that leaves, even one that was only marked and never sunk.
        shootable->ResetMassAndDrag();
        shootable->IsUnderWater = false;
    }
}

}  // namespace Brask::Tezra::Run
