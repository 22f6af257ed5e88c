#pragma once
// Lullaby: once its countdown after the launch has run out, the spell shows its curtain by the
// room's slingshot, puts a share of the scene's pigs to sleep (the count rounded up, the pigs
// picked by the engine's random source) and removes its own object in the same frame.
//
// Main thread only.

#include <cstdint>

#include "engine/math/Vector.h"
#include "engine/scene/Ref.h"
#include "game/birds/spells/ShootableSpell.h"

namespace Brask::Tezra::Run {

class LullabyCurtain;

class Lullaby : public ShootableSpell {
public:
    void TriggerSpell() override;
    // Puts ceil(fraction x the scene's pig AI controllers) of them to sleep; answers how many.
    static int32_t PutPigsToSleep(float fraction);

    float m_fractionOfPigsToAffect = 0.0f;
    Engine::Ref<LullabyCurtain> m_curtainPrefab;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        SpellFields(v, s);
        v("m_fractionOfPigsToAffect", s.m_fractionOfPigsToAffect);
        v("m_curtainPrefab", s.m_curtainPrefab);
    }

protected:
    void Update() override;

private:
    void SpawnCurtain() const;

    bool m_hasTriggered = false;
};

// Goes once its lifetime is below 0.
class LullabyCurtain : public KXBehaviour {
public:
    Engine::Vector3 OffsetFromSlingshot() const noexcept { return m_offsetFromSlingshot; }

    float m_lifeTime = 0.0f;
    Engine::Vector3 m_offsetFromSlingshot;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_lifeTime", s.m_lifeTime);
        v("m_offsetFromSlingshot", s.m_offsetFromSlingshot);
    }

protected:
    void Update() override;
};

}  // namespace Brask::Tezra::Run
