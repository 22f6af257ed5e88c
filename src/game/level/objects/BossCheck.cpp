/*
 * Looks for a Boss component first and then asks the Pig component, if there is one, so an object
 * with neither is no boss.
 */
#include "game/level/objects/BossCheck.h"

#include "engine/scene/GameObject.h"
#include "game/objects/pigs/FunctionalPig.h"
#include "game/objects/pigs/Pig.h"

namespace Brask::Tezra::Run {

bool IsBossObject(const Engine::GameObject& object) {
    if (object.GetComponent<Boss>() != nullptr) return true;
    const Pig* pig = object.GetComponent<Pig>();
    return pig != nullptr && pig->IsBossPig();
}

}  // namespace Brask::Tezra::Run
