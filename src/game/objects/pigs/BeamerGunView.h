#pragma once
// What the beam shooter asks of its gun's visuals (Run::BeamerGunVisual implements it).

namespace Engine {
class Transform;
}

namespace Brask::Tezra::Run {

class IBeamerGunVisual {
public:
    virtual ~IBeamerGunVisual() = default;
    // The tracker and beam particles.
    virtual void SetParticlesActive(bool active) = 0;
    // Aims at `target`; null: stop aiming once the gun's stop delay has passed.
    virtual void TrackTarget(Engine::Transform* target) = 0;
    // Shows whether the gun is ready to fire.
    virtual void SetReady(bool ready) = 0;
};

}  // namespace Brask::Tezra::Run
