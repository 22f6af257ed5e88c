#include "game/objects/pigs/LevelObjectContracts.h"

#include "engine/scene/GameObject.h"
#include "game/run/Destructible.h"

namespace Brask::Tezra::Run {

QuantumPig::QuantumPig() { RegisterInvokable("DieFromLink", &QuantumPig::DieFromLink); }

void QuantumPig::OnObjectDestroy() { Invoke("DieFromLink", 1.0f); }

void QuantumPig::DieFromLink() {
    if (auto* destructible = Destructible()) destructible->Die(0.0f, false, false, true);
}

}  // namespace Brask::Tezra::Run
