#pragma once
// One flight of a reward to a target: feathers as particles of the shared stream in their bird's
// colour and material, any other reward as its picture on a jump tween. Spawn and arrival
// effects, when set, appear at the start and at the target and go after 3 seconds; the picture
// goes when the flight ends.
//
// Main thread only; made for one flight. It holds the settings' objects by handle: a flight whose
// objects went (the screen closed) ends without them.

#include <memory>

#include "engine/math/Vector.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "rewards/core/IReward.h"
#include "runtime/tasks/Task.h"
#include "ui/widgets/ParticleHelpers.h"

namespace Engine {
class Material;
}
namespace Brask::Tezra::PowerGrind {
struct PowerGrindVisualsConfig;
}
namespace Brask::Tezra::Events::PowerGrind::UI {
class IPowerGrindRewardArt;
}

namespace Brask::Tezra::Events::PowerGrind::UI::FlyingRewards {

class PowerGrindFlyingReward;

class PowerGrindFlyingRewardHandler {
public:
    static constexpr float JUMP_POWER = 0.2f;
    static constexpr float EffectLifetime = 3.0f;

    // The settings' effects, parent, stream and visuals; no art: the service locator's, asked when
    // a picture is made.
    explicit PowerGrindFlyingRewardHandler(const PowerGrindFlyingReward& settings,
                                           std::shared_ptr<IPowerGrindRewardArt> rewardArt = nullptr);

    // Ends `duration` seconds (scaled time) after it starts. A bird without visuals flies in
    // white with the stream's material (logged).
    Runtime::Task<void> AnimateFlyingRewards(Rewards::RewardPtr reward, Engine::Vector3 fromPos,
                                             Engine::Ref<Engine::Transform> toTransform, float duration);

    // What a flight uses, copied from the settings when the handler is made: a flight outlives
    // its handler.
    struct Settings {
        Engine::Ref<Engine::GameObject> spawnVFX;
        Engine::Ref<Engine::GameObject> arrivalVFX;
        Engine::Ref<Engine::GameObject> trailVFX;
        Engine::Ref<Engine::Transform> flyingRewardParent;
        Engine::Ref<::Brask::Tezra::UI::ParticleSystemLerper> particleSystem;
        std::shared_ptr<Engine::Material> templateParticleMaterial;
        std::shared_ptr<const ::Brask::Tezra::PowerGrind::PowerGrindVisualsConfig> visualsConfig;
        std::shared_ptr<IPowerGrindRewardArt> rewardArt;
    };

private:
    Settings m_settings;
};

}  // namespace Brask::Tezra::Events::PowerGrind::UI::FlyingRewards
