#pragma once
// RoutineHelper: the shared host of frame routines for code that has no
// component of its own, and the bridges from routines to standard tasks.
//
// The shared helper is made on first use, on a scene object named
// "RoutineHelper" that survives scene loads, and lives until the application
// ends. From its destruction on (the application is shutting down) unbound
// routines are not started, StopRoutine does nothing, and waits that go through
// the shared helper end cancelled. A new EngineLoop is a new application run:
// it starts without a shared helper and with IsDestroyed() false.
//
// Standard tasks made here complete once their routine has ended: with true
// when it ran out, faulted with the routine's error when it failed, and
// cancelled when the routine was stopped before its end (its host destroyed,
// its scene unloaded) or could not be started.
//
// Main thread only.

#include <memory>

#include "engine/routines/Coroutine.h"
#include "engine/routines/IEnumerator.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Behaviour.h"
#include "runtime/tasks/Task.h"

class RoutineHelper final : public Engine::Behaviour {
public:
    // Bound to the scene's life: the routine runs on a RoutineRunner of its own,
    // on a new scene object of the active scene, so unloading that scene ends
    // it. Unbound: on the shared helper; nothing runs (and the handle is empty)
    // once the shared helper has been destroyed.
    static Engine::Coroutine RunRoutine(std::shared_ptr<Engine::IEnumerator> routine,
                                        bool boundToSceneLifecycle = false);
    static Engine::Coroutine RunRoutine(Engine::Routine routine, bool boundToSceneLifecycle = false);
    // Stops a routine of the shared helper.
    static void StopRoutine(const Engine::Coroutine& handle);

    // Waits `duration` seconds of real time (unaffected by the time scale),
    // counted from its first step; zero or less ends at the first step.
    static Engine::Routine Delay(float duration);

    // Runs `enumerator` to its end on the shared helper, or on `component`.
    static Runtime::Task<bool> RunRoutineAsTask(std::shared_ptr<Engine::IEnumerator> enumerator);
    static Runtime::Task<bool> RunRoutineAsTask(Engine::Behaviour* component,
                                                std::shared_ptr<Engine::IEnumerator> enumerator);

    static bool IsDestroyed();

    // The shared helper, made when there is none. InvalidOperationException when
    // the application is not playing (or no EngineLoop runs). Null once the
    // shared helper has been destroyed.
    static RoutineHelper* Instance();

protected:
    void Awake() override;
    void OnDestroy() override;
};
