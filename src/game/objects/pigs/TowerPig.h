#pragma once
// TowerPig: the bottom pig of a column of ball-shaped pigs standing on each other's heads. At start
// it stacks its templates upwards, one diameter of the pig below above that pig's centre, until a
// probe meets something solid or the edge of a gravity zone; the stacked pigs join the room's pig
// list. Every physics step it keeps each stacked pig balanced on the one below with a PD controller,
// a spring towards the ideal resting point and damping, also after its own death as a power; when
// its object goes, every pig of the column still there gets a random kick.
//
// Main thread only.

#include <vector>

#include "engine/scene/Ref.h"
#include "game/level/objects/ScalarPID.h"
#include "game/objects/pigs/FunctionalPig.h"

namespace Brask::Tezra::Run {

class TowerPig : public FunctionalPig {
public:
    static constexpr float kTouchTolerance = 0.2f;
    static constexpr float kProbeGap = 0.05f;
    static constexpr float kGravityProbeHeight = 2.0f;
    static constexpr float kGravityProbeRadius = 0.1f;

    // One per pig of the column; the controller runs with I = 0, so it acts as a PD controller.
    struct BalanceData {
        Engine::Ref<Engine::Rigidbody2D> body;
        ScalarPID pid;
        float radius = 0.0f;
    };

    // Stacks the next template on `previousPig` when there is room and recurses; otherwise empties
    // `remainingPigs`.
    void SpawnTower(std::vector<Engine::Ref<Engine::GameObject>>& remainingPigs, Engine::GameObject* previousPig,
                    bool prevPigInGravityZone);
    void SetupPID();

    const std::vector<BalanceData>& PigsToBalance() const noexcept { return m_pigsToBalance; }

    std::vector<Engine::Ref<Engine::GameObject>> m_pigTowerTemplates;
    bool m_normalizeMass = false;
    float m_p = 0.0f;
    float m_d = 0.0f;
    float m_torqueMotorClamp = 50.0f;
    float m_maxAngularVelocity = 50.0f;
    float m_onDeathPush = 5.0f;
    float m_linearDamping = 1.0f;
    float m_springForce = 1.0f;
    float m_angularDrag = 4.0f;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_pigTowerTemplates", s.m_pigTowerTemplates);
        v("m_normalizeMass", s.m_normalizeMass);
        v("m_p", s.m_p);
        v("m_d", s.m_d);
        v("m_torqueMotorClamp", s.m_torqueMotorClamp);
        v("m_maxAngularVelocity", s.m_maxAngularVelocity);
        v("m_onDeathPush", s.m_onDeathPush);
        v("m_linearDamping", s.m_linearDamping);
        v("m_springForce", s.m_springForce);
        v("m_angularDrag", s.m_angularDrag);
    }

protected:
    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    void Balance(BalanceData& pig, const BalanceData& below);

    std::vector<BalanceData> m_pigsToBalance;
    Engine::Vector2 m_upReferenceVector{0.0f, 1.0f};
    Engine::Vector2 m_rightReferenceVector{1.0f, 0.0f};
};

}  // namespace Brask::Tezra::Run
