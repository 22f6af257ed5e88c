#pragma once
// A tower of a room: the root object the tower loader builds, with the blocks, pigs and props it
// placed. It switches the tower's physics on and off and takes the tower apart again, handing its
// blocks back to the level object pool.
//
// Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/scene/Ref.h"
#include "game/level/LevelDefinitions.h"
#include "game/run/RunStateContracts.h"

namespace Engine {
class Rigidbody2D;
}

namespace Brask::Tezra::Run {

class Block;
class Pig;
class Prop;

class Tower : public KXBehaviour, public ITowerPhysics {
public:
    // Switches on the fixed joints and sets every body's type: blocks (activated first) kinematic
    // as their record says, TNT boxes dynamic, props as their record says, pigs dynamic.
    void EnablePhysics();
    // Every active body becomes kinematic; with killVelocity its motion is zeroed.
    void DisablePhysics(bool killVelocity) override;
    // Pools the blocks (without their joints), destroys the rest, and empties the lists.
    void CleanupTowerAssets();
    int32_t GetNumberOfPigSlots() const;
    std::vector<Engine::Rigidbody2D*> GetRigidbodies() const;

    // Handles: a block or pig may be destroyed during play.
    std::vector<Engine::Ref<Block>> Blocks;
    std::vector<Engine::Ref<Pig>> Pigs;
    std::vector<Engine::Ref<Prop>> Props;
    bool IsLoaded = false;
    Level::TowerType m_sizeType = Level::TowerType::Small;
    std::vector<int32_t> m_chapters;
    int32_t m_difficulty = 0;
    std::vector<std::string> m_tags;
    std::string m_GUID;
};

}  // namespace Brask::Tezra::Run
