#pragma once
// FrameAwaiter: next-frame waits run as routines of a host component, giving
// the next frame's scaled or unscaled duration. When the host is gone, or is
// destroyed (or deactivated) before the next frame, the wait ends cancelled.
// Main thread only.

#include "bootstrap/commons/tick/ITickAwaiter.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace Brask::Tezra::Commons::Tick {

class FrameAwaiter final : public ITickAwaiter {
public:
    FrameAwaiter(Engine::Behaviour* hostComponent, bool useUnscaledTime);

    Runtime::Task<float> WaitUntilNextTick() override;

private:
    Engine::Ref<Engine::Behaviour> m_hostComponent;
    bool m_useUnscaledTime;
};

}  // namespace Brask::Tezra::Commons::Tick
