#include "game/birds/BirdEffectContracts.h"

#include "engine/scene/GameObject.h"

namespace Brask::Tezra::Run {

void VisualEffect::Kill() { Engine::Object::Destroy(GameObject()); }

}  // namespace Brask::Tezra::Run
