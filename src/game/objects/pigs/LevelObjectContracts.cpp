/*
 * Ties a quantum pig to a room item through a link component on that item, and lets the pig die
 * through its destructible after the linked object is destroyed.
 */
#include "game/objects/pigs/LevelObjectContracts.h"

#include "engine/scene/GameObject.h"
#include "game/run/Destructible.h"
#include "game/run/blocks/RoomBlocks.h"

namespace Brask::Tezra::Run {

// The name must match the string that OnObjectDestroy passes to Invoke.
QuantumPig::QuantumPig() { RegisterInvokable("DieFromLink", &QuantumPig::DieFromLink); }

void QuantumPig::OnObjectDestroy() { Invoke("DieFromLink", 1.0f); }

QuantumPigLinkedObject* QuantumPig::CreateLinkedObjectComponent(RoomItem* item) {
    if (item == nullptr) return nullptr;
    auto* linked = item->GetComponent<QuantumPigLinkedObject>();
    if (linked == nullptr) linked = item->GameObject()->AddComponent<QuantumPigLinkedObject>();
    m_linkedObject = linked;
    return linked;
}

void QuantumPig::DieFromLink() {
    if (auto* destructible = Destructible()) destructible->Die(0.0f, false, false, true);
}

}  // namespace Brask::Tezra::Run
