/*
 * Runs FrameLimiter60 from a scene object that survives scene loads. Initialize creates the
 * object, Awake builds the limiter and starts the routine, and the routine calls the limiter at
 * the end of each frame.
 */
#include "platform/frame/FrameLimiterComponent.h"

#include <utility>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Stopwatch.h"
#include "engine/routines/YieldInstruction.h"
#include "engine/scene/GameObject.h"

namespace Brask::Tezra::Platform::Frame {

FrameLimiter60Component* FrameLimiter60Component::Initialize(std::shared_ptr<IFrameTiming> timing) {
    if (s_instance != nullptr) return s_instance;
    Engine::Application::SetVSyncCount(0);
    Engine::Application::SetTargetFrameRate(999);
    // Awake takes no arguments, so the timing travels through this static, which must be set
    // before AddComponent. Awake uses it and then clears it.
    s_timing = timing ? std::move(timing) : std::make_shared<SystemFrameTiming>();
    Engine::GameObject* object = Engine::GameObject::Create(ObjectName);
    Engine::Object::DontDestroyOnLoad(object);
    return object->AddComponent<FrameLimiter60Component>();
}

void FrameLimiter60Component::Awake() {
    // A second component returns here without a limiter, which is why OnApplicationPause tests for
    // one.
    if (s_instance != nullptr) return;
    s_instance = this;
    m_limiter = std::make_unique<FrameLimiter60>(s_timing ? s_timing : std::make_shared<SystemFrameTiming>());
    s_timing.reset();
    StartCoroutine(Run());
    Engine::Debug::Log("FrameLimiter60: pacing frames at 60 per second.");
}

void FrameLimiter60Component::OnApplicationPause(bool paused) {
    if (m_limiter) m_limiter->OnApplicationPause(paused);
}

void FrameLimiter60Component::OnDestroy() {
    if (s_instance == this) s_instance = nullptr;
}

Engine::Routine FrameLimiter60Component::Run() {
    // The routine's start is the limiter's first step: it only marks the schedule, so the end of
    // the frame the component was created in already waits for its slot.
    m_limiter->OnEndOfFrame();
    while (true) {
        co_yield Engine::WaitForEndOfFrame();
        // The test clock is looked up every frame, so installing or removing one takes effect
        // while the routine runs.
        if (!Engine::Stopwatch::UsesTestClock()) m_limiter->OnEndOfFrame();
    }
}

}  // namespace Brask::Tezra::Platform::Frame
