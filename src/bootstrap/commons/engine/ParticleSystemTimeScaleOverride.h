#pragma once
// ParticleSystemTimeScaleOverride: plays a particle effect at real-time speed
// whatever the game's time scale, and only once allowed. It pauses its
// particle system when it wakes and from then on advances it by each frame's
// unscaled duration while allowed to play (children are not simulated apart).
// Main thread only.

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/scene/Ref.h"

namespace Engine {
class ParticleSystem;
}

namespace Brask::Tezra::Commons::Stagebind::Particles {

class ParticleSystemTimeScaleOverride final : public KXBehaviour {
public:
    void SetAllowedToPlay(bool allowed) noexcept { m_allowedToPlay = allowed; }
    bool IsAllowedToPlay() const noexcept { return m_allowedToPlay; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_particleSystem", s.m_particleSystem);
    }

protected:
    void Awake() override;
    void Update() override;

private:
    Engine::Ref<Engine::ParticleSystem> m_particleSystem;
    bool m_allowedToPlay = false;
};

}  // namespace Brask::Tezra::Commons::Stagebind::Particles
