/*
 * Wraps the given enumerator in a routine that destroys the runner's own scene object once the
 * enumerator ends or throws. The host is held by Ref, which reads as null if the object has
 * already gone.
 */
#include "bootstrap/commons/async/RoutineRunner.h"

#include "engine/routines/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace Brask::Tezra::Commons::Async {

namespace {

// Stopping it (its runner destroyed) destroys this frame without resuming it.
Engine::Routine RunThenDestroy(std::shared_ptr<Engine::IEnumerator> enumerator, Engine::Ref<Engine::GameObject> host) {
    try {
        co_yield enumerator;
    } catch (...) {
        Engine::Object::Destroy(host.Get());
        // Rethrown so that the cleanup does not swallow the routine's error.
        throw;
    }
    Engine::Object::Destroy(host.Get());
}

}  // namespace

Engine::Coroutine RoutineRunner::ScheduleRoutine(std::shared_ptr<Engine::IEnumerator> enumerator) {
    return StartCoroutine(RunThenDestroy(std::move(enumerator), Engine::Ref<Engine::GameObject>(GameObject())));
}

}  // namespace Brask::Tezra::Commons::Async
