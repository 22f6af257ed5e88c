/*
 * Moves a pig's transform and rigid body to this destination and marks it occupied; a null pig
 * changes nothing.
 */
#include "game/level/objects/ScubaPigDestination.h"

#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Transform.h"

namespace Brask::Tezra::Run {

void ScubaPigDestination::TeleportHere(KXBehaviour* pig) {
    if (pig == nullptr) return;
    const Engine::Vector3 here = Transform()->Position();
    pig->Transform()->SetPosition(here);
    if (auto* body = pig->GetComponent<Engine::Rigidbody2D>()) body->SetPosition(here);
    m_isOccupied = true;
}

}  // namespace Brask::Tezra::Run
