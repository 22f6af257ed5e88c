#pragma once
// Marks a body that a wind tunnel beside a gravity-scale zone is pushing; added by the tunnel,
// destroyed when the body leaves it or its destructible resets its physics values.
//
// Main thread only.

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/math/Vector.h"
#include "engine/scene/Ref.h"

namespace Engine {
class Rigidbody2D;
}

namespace Brask::Tezra::Run {

class WindTunnel;

class WindTunnelAffectee : public KXBehaviour {
public:
    void Init(Engine::Rigidbody2D* body, WindTunnel* tunnel);
    // The tunnel's push on the body; zero when either is gone.
    Engine::Vector2 GetWindTunnelEffect() const;

    Engine::Rigidbody2D* Body() const noexcept { return m_body.Get(); }
    WindTunnel* Tunnel() const noexcept { return m_tunnel.Get(); }

private:
    Engine::Ref<Engine::Rigidbody2D> m_body;
    Engine::Ref<WindTunnel> m_tunnel;
};

}  // namespace Brask::Tezra::Run
