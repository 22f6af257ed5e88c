#pragma once
// The development HTTP server's scene component. This system runs none: when
// it starts, it finds its container and removes its own scene object.
//
// Main thread only.

#include "bootstrap/debug/HttpServerContainer.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace Brask::Tezra::Bootstrap {

class DebugHttpServer final : public Engine::Behaviour {
public:
    // Empty before Start, or when the scene holds no container.
    const Engine::Ref<HttpServerContainer>& Container() const noexcept { return m_httpServerContainer; }

protected:
    void Start() override;

private:
    Engine::Ref<HttpServerContainer> m_httpServerContainer;
};

}  // namespace Brask::Tezra::Bootstrap
