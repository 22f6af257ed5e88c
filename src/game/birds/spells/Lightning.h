#pragma once
// Lightning: once its countdown after the launch has run out, the spell hides, stops and gathers
// the pigs with open sky above them; in the next frame it sends a bolt to each and removes its own
// object. A bolt freezes and hides its pig for its lifetime, then shows it again and deals it 1000
// damage.
//
// Main thread only.

#include <cstdint>
#include <vector>

#include "bootstrap/ports/gamestates/GameBaseEventArgs.h"
#include "engine/scene/Ref.h"
#include "game/birds/spells/ShootableSpell.h"

namespace Brask::Tezra::Run {

class Pig;
class LightningBolt;

// A bolt struck a pig (the scene object: the pig's).
class LightningHitPigEventArgs : public GameStates::GameBaseEventArgs {
public:
    using GameBaseEventArgs::GameBaseEventArgs;
};

class Lightning : public ShootableSpell {
public:
    static constexpr float kBoltTurnDegrees = -20.0f;
    static constexpr float kCoverRayStartAbovePig = 0.1f;

    void TriggerSpell() override;
    // The current room's pigs with nothing above them within m_coverDistanceLimit; a pig without a
    // circle collider always counts.
    std::vector<Pig*> FindUnprotectedPigs() const;

    float m_coverDistanceLimit = 0.0f;
    Engine::Ref<LightningBolt> m_lightningBoltPrefab;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        SpellFields(v, s);
        v("m_coverDistanceLimit", s.m_coverDistanceLimit);
        v("m_lightningBoltPrefab", s.m_lightningBoltPrefab);
    }

protected:
    void Update() override;

private:
    void SpawnBolts();

    std::vector<Engine::Ref<Pig>> m_pigsToKill;
    bool m_arePigsCollected = false;
    bool m_isDone = false;
};

class LightningBolt : public KXBehaviour {
public:
    static constexpr float kDamage = 1000.0f;

    // Fans the bolt out by index x -20 degrees about the screen's normal and freezes and hides the pig.
    void Init(int32_t index, Pig* pig);

    float m_lifeTime = 0.0f;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_lifeTime", s.m_lifeTime);
    }

protected:
    void Update() override;

private:
    Engine::Ref<Pig> m_pig;
    bool m_despawned = false;
};

}  // namespace Brask::Tezra::Run
