#pragma once
// Fear raised by blocks that move fast: a block with a spawner joins the room's nearby moving-block
// point while it moves, and the point sits at the mean of its blocks with a power per block.
//
// Main thread only.

#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "game/run/AIPointOfInterest.h"

namespace Brask::Tezra::Run {

class MovingBlockPOISpawner;

class MovingBlockPOI : public AIPointOfInterest {
public:
    void AddSpawner(MovingBlockPOISpawner* spawner);
    void RemoveSpawner(MovingBlockPOISpawner* spawner);
    size_t SpawnerCount() const noexcept { return m_poiSpawners.size(); }

    void Start() override;
    void Update() override;

    std::vector<Engine::Ref<MovingBlockPOISpawner>> m_poiSpawners;
    float m_POIPowerPerBlock = 5.0f;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        AIPointOfInterest::SceneFields(v, s);
        v("m_POIPowerPerBlock", s.m_POIPowerPerBlock);
    }

private:
    void Follow();
};

// On a block: joins a moving-block point while the block's speed is at least m_spawnPOISpeed.
class MovingBlockPOISpawner : public KXBehaviour {
public:
    MovingBlockPOI* CurrentMovingBlockPOI() const { return m_currentMovingBlockPOI.Get(); }

    void Start() override;

    float m_spawnPOISpeed = 0.0f;
    Engine::Ref<MovingBlockPOI> m_currentMovingBlockPOI;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_spawnPOISpeed", s.m_spawnPOISpeed);
    }

private:
    Engine::Routine Watch();
    void Check();
};

}  // namespace Brask::Tezra::Run
