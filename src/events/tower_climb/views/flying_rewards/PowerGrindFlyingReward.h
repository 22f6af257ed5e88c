#pragma once
// The settings of the tower-climb's flying rewards, set on the screen (and on the run's
// flying-reward template): the particle stream the feathers fly in, the optional spawn, arrival
// and trail effects, the count-up and flight durations, the parent of what flies and the birds'
// colours and particle materials.
//
// Main thread only.

#include <memory>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "ui/widgets/ParticleHelpers.h"

namespace Engine {
class Material;
}
namespace Brask::Tezra::PowerGrind {
struct PowerGrindVisualsConfig;
}

namespace Brask::Tezra::Events::PowerGrind::UI::FlyingRewards {

class PowerGrindFlyingReward final : public KXBehaviour {
public:
    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("flyingRewardParticleSystem", s.flyingRewardParticleSystem);
        v("flyingRewardSpawnVFX", s.flyingRewardSpawnVFX);
        v("flyingRewardArrivalVFX", s.flyingRewardArrivalVFX);
        v("flyingRewardTrailVFX", s.flyingRewardTrailVFX);
        v("rewardAmountAnimationDuration", s.rewardAmountAnimationDuration);
        v("rewardFlightDuration", s.rewardFlightDuration);
        v("flyingRewardParent", s.flyingRewardParent);
    }
    Engine::Ref<::Brask::Tezra::UI::ParticleSystemLerper> flyingRewardParticleSystem;
    Engine::Ref<Engine::GameObject> flyingRewardSpawnVFX;
    Engine::Ref<Engine::GameObject> flyingRewardArrivalVFX;
    Engine::Ref<Engine::GameObject> flyingRewardTrailVFX;
    // Seconds.
    float rewardAmountAnimationDuration = 1.0f;
    float rewardFlightDuration = 1.0f;
    Engine::Ref<Engine::Transform> flyingRewardParent;
    // Set by code (the engine asset "PowerGrindVisualsConfig"); none: every bird flies in white
    // with the stream's own material.
    std::shared_ptr<const ::Brask::Tezra::PowerGrind::PowerGrindVisualsConfig> visualsConfig;

    // The particle stream's material as the template gave it: what a bird without visuals flies
    // with, whichever bird flew before.
    const std::shared_ptr<Engine::Material>& TemplateParticleMaterial() const noexcept {
        return m_templateParticleMaterial;
    }

protected:
    void Awake() override;

private:
    std::shared_ptr<Engine::Material> m_templateParticleMaterial;
};

void RegisterPowerGrindFlyingRewardSceneComponents();

}  // namespace Brask::Tezra::Events::PowerGrind::UI::FlyingRewards
