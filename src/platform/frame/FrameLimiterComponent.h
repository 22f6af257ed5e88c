#pragma once
// The frame limiter's scene component: created once, before the first scene, for a loop that
// follows the wall clock. It switches the engine's own pacing off (vertical sync 0, a target rate
// of 999 that never binds) and, at the end of every frame, lets FrameLimiter60 block until the next
// 1/60 s slot. While a test clock is installed (Engine::Stopwatch) it never blocks; a stepped loop
// (tests, `tezra --frames`, `--play-level`) does not create it.
//
// Main thread only.

#include <memory>

#include "engine/routines/Routine.h"
#include "engine/scene/Behaviour.h"
#include "platform/frame/FrameLimiter60.h"

namespace Brask::Tezra::Platform::Frame {

class FrameLimiter60Component final : public Engine::Behaviour {
public:
    static constexpr const char* ObjectName = "[FrameLimiter60]";

    // Creates the component on the first call (over `timing`, or the system's when none) and
    // answers it on later calls.
    static FrameLimiter60Component* Initialize(std::shared_ptr<IFrameTiming> timing = nullptr);
    static FrameLimiter60Component* Instance() { return s_instance; }

    const FrameLimiter60& Limiter() const { return *m_limiter; }

protected:
    void Awake() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    Engine::Routine Run();

    static inline FrameLimiter60Component* s_instance = nullptr;
    static inline std::shared_ptr<IFrameTiming> s_timing;
    std::unique_ptr<FrameLimiter60> m_limiter;
};

}  // namespace Brask::Tezra::Platform::Frame
