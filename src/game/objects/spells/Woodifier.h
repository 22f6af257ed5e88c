#pragma once
// Woodifier: a spell that turns a share of the current room's non-wood blocks into wood. When it
// triggers it spawns its world effect and hides itself; m_triggerDelay seconds of game time later
// it changes the blocks and removes its own object. A changed block takes the wood material and,
// from the wood template of its size (the number that ends its object's name), the mesh and the
// damage states; a block whose name ends in no number becomes wood and ends the pass.
//
// Main thread only.

#include <string>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "bootstrap/ports/gamestates/GameBaseEventArgs.h"
#include "engine/scene/Ref.h"
#include "game/birds/spells/ShootableSpell.h"

namespace Brask::Tezra::Run {

class Block;
class InflaterBolt;

class Woodifier : public ShootableSpell {
public:
    static constexpr float kPushUpFallingSpellForce = 50.0f;

    Woodifier() { m_pushUpFallingSpellForce = kPushUpFallingSpellForce; }

    // Once fired, counts m_triggerAfterSeconds down to the trigger (once), then m_triggerDelay
    // down to the change of the blocks (once).

    void TriggerSpell() override;
    // TriggerSpell without the base trigger.
    void TriggerEffects();
    void SpawnEffects();
    // Changes a share of the room's non-wood blocks, then destroys the spell's object.
    void TurnBlocksToWood();
    // Changes m_blocksToAffectPercentage of the blocks given (truncated, at most all of them).
    void TurnSomeBlocksToWood(std::vector<Block*> blocks);

    // The size a block's object name gives: the number after its last "_" ("(Clone)" removed);
    // 0 when that is not a number.
    static int32_t BlockSizeFromName(std::string name);

    bool HasSpawnedEffects() const noexcept { return m_hasSpawnedEffects; }

    float m_blocksToAffectPercentage = 0.0f;
    Engine::Ref<Engine::GameObject> m_blockToWoodEffectTemplate;
    float m_triggerDelay = 0.0f;
    // By block size minus 1.
    std::vector<Engine::Ref<Engine::GameObject>> m_woodBlockTemplates;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        SpellFields(v, s);
        v("m_blocksToAffectPercentage", s.m_blocksToAffectPercentage);
        v("m_blockToWoodEffectTemplate", s.m_blockToWoodEffectTemplate);
        v("m_triggerDelay", s.m_triggerDelay);
        v("m_woodBlockTemplates", s.m_woodBlockTemplates);
    }

protected:
    void Update() override;

private:
    void BecomeWood(Block& block, int32_t size) const;

    bool m_active = false;
    bool m_hasSpawnedEffects = false;
    bool m_hasTurnedBlocks = false;
};

// Sent by the pig-inflater spell's bolt when it starts and when it is destroyed.
class InflaterBoltFiredEventArgs : public GameStates::GameBaseEventArgs {
public:
    InflaterBoltFiredEventArgs(Tezra::Run::InflaterBolt* bolt, Engine::GameObject* boltObject)
        : GameBaseEventArgs(boltObject), InflaterBolt(bolt) {}
    Tezra::Run::InflaterBolt* InflaterBolt;
};

class InflaterBoltDestroyedEventArgs : public GameStates::GameBaseEventArgs {
public:
    InflaterBoltDestroyedEventArgs(Tezra::Run::InflaterBolt* bolt, Engine::GameObject* boltObject)
        : GameBaseEventArgs(boltObject), InflaterBolt(bolt) {}
    Tezra::Run::InflaterBolt* InflaterBolt;
};

}  // namespace Brask::Tezra::Run
