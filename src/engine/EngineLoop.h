#pragma once
// EngineLoop: the player loop. It owns every scene and scene object and runs
// the frames. One exists at a time (creating a second throws
// InvalidOperationException); the static facades (Time, SceneManager,
// GameObject::Create, ...) act on it. Tests create one, drive frames with
// Step or RunFrames and destroy it; destroying it destroys every object
// (OnDisable, OnDestroy) without OnApplicationQuit.
//
// A frame (Step) runs, in order:
//  1. clocks advance; pending scene loads and unloads are carried out;
//  2. input: InputUpdate() is raised;
//  3. fixed steps, as many as the scaled time allows: pending Starts,
//     FixedUpdate on every running component, PhysicsUpdate(fixedDeltaTime),
//     then routines waiting for WaitForFixedUpdate;
//  4. pending Starts, then Update on every running component;
//  5. due invokes (Behaviour::Invoke);
//  6. frame routines: those waiting for the next frame, for seconds (scaled
//     or real), for a wait condition or for another routine;
//  7. due Runtime::Delay timers, then the main-thread queue
//     (Runtime::MainThreadDispatcher::RunPending);
//  8. LateUpdate on every running component;
//  9. routines waiting for WaitForEndOfFrame;
// 10. destruction of what Destroy marked (due), OnDisable then OnDestroy;
// 11. when Application::Quit was requested, Quit().
// Within a pass components go in creation order; a component added during a
// pass joins from the next pass on. A component gets FixedUpdate, Update and
// LateUpdate only after its Start.
//
// While it exists the loop is the runtime's delay scheduler: Runtime::Delay
// completes on the frame where the unscaled clock reaches the due time.
//
// Threads: main thread only, except that Runtime::Delay may be scheduled from
// any thread.

#include <cstdint>
#include <memory>

#include "runtime/Event.h"

namespace Engine {

namespace Detail {
class World;
}

class EngineLoop {
public:
    EngineLoop();
    ~EngineLoop();
    EngineLoop(const EngineLoop&) = delete;
    EngineLoop& operator=(const EngineLoop&) = delete;

    // The loop that exists, or null.
    static EngineLoop* Current() noexcept;

    // Runs one frame of `frameSeconds` (>= 0; else ArgumentOutOfRangeException).
    // Does nothing once the loop has quit; throws InvalidOperationException
    // when called from within a frame.
    void Step(double frameSeconds);
    void RunFrames(int32_t count, double frameSeconds);
    // True until Quit.
    bool IsRunning() const noexcept;
    // True while a frame runs.
    bool InFrame() const noexcept;

    // Delivers OnApplicationQuit to every awoken component of an active
    // object, then destroys every object. Later Steps do nothing.
    void Quit();
    // Delivers OnApplicationPause / OnApplicationFocus to every awoken
    // component of an active object.
    void SetApplicationPaused(bool paused);
    void SetApplicationFocused(bool focused);

    // Raised at the start of each frame, for the input layer.
    Runtime::EventSource<>& InputUpdate();
    // Raised after FixedUpdate in each fixed step with the step's length, for
    // the physics layer.
    Runtime::EventSource<float>& PhysicsUpdate();

private:
    std::unique_ptr<Detail::World> m_world;
};

}  // namespace Engine
