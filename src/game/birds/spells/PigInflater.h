#pragma once
// The pig inflater spell: once its countdown after the launch has run out it stops and spins,
// chooses a share of the room's common pigs that were never inflated (the count rounded up), fires
// one homing bolt per chosen pig, breaks any single block that encloses a chosen pig, vanishes,
// and then grows the chosen pigs to 1 + m_sizeIncrease times their recorded scale over
// m_inflationTime seconds before its shootable dies.
//
// Main thread only.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "bootstrap/ports/gamestates/GameBaseEventArgs.h"
#include "engine/math/Vector.h"
#include "engine/scene/Ref.h"
#include "game/birds/spells/ShootableSpell.h"

namespace Engine {
class CircleCollider2D;
}

namespace Brask::Tezra::Run {

class Pig;
class InflaterBolt;
class PigInflater;
class SpellProjectile;

// The spell vanished (the scene object: the spell's).
class PigInflaterVanishEventArgs : public GameStates::GameBaseEventArgs {
public:
    PigInflaterVanishEventArgs(Engine::GameObject* sceneObject, Tezra::Run::PigInflater* spell)
        : GameBaseEventArgs(sceneObject), PigInflater(spell) {}
    Tezra::Run::PigInflater* PigInflater;
};

enum class InflaterState : int32_t { None = 0, PreSpin = 1, Spin = 2, Inflating = 3, Done = 4 };

class PigInflater : public ShootableSpell {
public:
    static constexpr float kEnclosureRayLength = 3.0f;
    static constexpr float kEnclosureDamage = 1000.0f;

    void TriggerSpell() override;

    InflaterState State() const noexcept { return m_state; }
    // The chosen pigs in choice order.
    std::vector<Pig*> PigsToInflate() const;
    Gameplay::VFX::VisualEffect* VanishEffect() const { return m_vanishEffect.Get(); }

    float m_fractionOfPigsToAffect = 0.0f;
    float m_sizeIncrease = 0.0f;
    float m_inflationTime = 0.0f;
    Engine::Ref<InflaterBolt> m_inflaterBoltPrefab;
    float m_timePerBolt = 0.1f;
    float m_boltAngleDifferance = 0.0f;
    float m_spinSpeed = 1.0f;
    Engine::Ref<Gameplay::VFX::VisualEffect> m_vanishEffect;
    int32_t m_blockLayerMask = 0;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        SpellFields(v, s);
        v("m_fractionOfPigsToAffect", s.m_fractionOfPigsToAffect);
        v("m_sizeIncrease", s.m_sizeIncrease);
        v("m_inflationTime", s.m_inflationTime);
        v("m_inflaterBoltPrefab", s.m_inflaterBoltPrefab);
        v("m_timePerBolt", s.m_timePerBolt);
        v("m_boltAngleDifferance", s.m_boltAngleDifferance);
        v("m_spinSpeed", s.m_spinSpeed);
        v("m_vanishEffect", s.m_vanishEffect);
        v("m_blockLayerMask", s.m_blockLayerMask);
    }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void ChoosePigs();
    void Spin();
    void FireBolt(Pig* target) const;
    void BreakEnclosures() const;
    void Inflate();

    // The chosen pigs with their scale before inflation, and in choice order.
    std::unordered_map<const Pig*, Engine::Vector3> m_pigsToInflateSizes;
    std::vector<Engine::Ref<Pig>> m_pigsToInflateList;
    float m_boltTimer = 0.0f;
    float m_inflationTimer = 0.0f;
    bool m_arePigsRecieved = false;
    InflaterState m_state = InflaterState::None;
    int32_t m_numberOfBolts = 0;
};

// Homes in on its pig and ends through its spell projectile within 5 units of it.
class InflaterBolt : public KXBehaviour {
public:
    static constexpr float kAimHeightAbovePig = 2.0f;
    static constexpr float kArrivalDistance = 5.0f;

    void SetTarget(Pig* pig);
    // Turns the bolt about its own x axis.
    void SetRotation(float degrees);

    float m_speed = 0.0f;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_speed", s.m_speed);
    }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    Engine::Ref<Pig> m_targetPig;
    Engine::Ref<Engine::CircleCollider2D> m_circleCollider;
    Engine::Ref<SpellProjectile> m_spellProjectile;
};

}  // namespace Brask::Tezra::Run
