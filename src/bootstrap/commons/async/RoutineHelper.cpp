/*
 * Runs frame routines for callers that have no component and turns a routine's end into a task's
 * outcome. Unbound routines go through Instance to one shared helper, while scene-bound ones get a
 * fresh RoutineRunner each. The task bridges wrap the enumerator in RunThenComplete, whose frame
 * owns the PendingCompletion and so decides how the task ends. The helper reference, the destroyed
 * flag and the session connection are shared state that Awake and OnDestroy keep in step.
 */
#include "bootstrap/commons/async/RoutineHelper.h"

#include "bootstrap/commons/async/PendingCompletion.h"
#include "bootstrap/commons/async/RoutineRunner.h"
#include "engine/Application.h"
#include "engine/EngineLoop.h"
#include "engine/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "runtime/Event.h"
#include "runtime/Exception.h"

using Brask::Tezra::Commons::Async::PendingCompletion;
using Brask::Tezra::Commons::Async::RoutineRunner;

namespace {

Engine::Ref<RoutineHelper> g_instance;
bool g_destroyed = false;
// Connected while the EngineLoop in which the shared helper was made runs, so
// that a destroyed helper of an earlier run does not count for the next one.
Runtime::Connection g_session;

// A routine stopped while suspended at the yield reaches neither SetException nor SetResult;
// destroying its frame drops `completion`, which cancels the task.
Engine::Routine RunThenComplete(std::shared_ptr<Engine::IEnumerator> enumerator, PendingCompletion<bool> completion) {
    try {
        co_yield enumerator;
    } catch (...) {
        completion.SetException(std::current_exception());
        co_return;
    }
    completion.SetResult(true);
}

}  // namespace

RoutineHelper* RoutineHelper::Instance() {
    if (RoutineHelper* instance = g_instance.Get()) return instance;
    // Tested before the playing check, so that calls during shutdown get null instead of an
    // exception.
    if (IsDestroyed()) return nullptr;
    if (!Engine::Application::IsPlaying() || Engine::EngineLoop::Current() == nullptr) {
        throw Runtime::InvalidOperationException("A routine was to be run while the application is not playing.");
    }
    Engine::GameObject* host = Engine::GameObject::Create("RoutineHelper");
    RoutineHelper* helper = host->AddComponent<RoutineHelper>();
    g_instance = helper;
    Engine::Object::DontDestroyOnLoad(host);
    return helper;
}

// The flag counts only within its own run: after that loop has gone the connection is closed, so
// this is false even while g_destroyed is still true.
bool RoutineHelper::IsDestroyed() { return g_destroyed && g_session.Connected(); }

void RoutineHelper::Awake() {
    RoutineHelper* shared = g_instance.Get();
    if (shared == nullptr) {
        g_instance = this;
        g_destroyed = false;
        if (Engine::EngineLoop* loop = Engine::EngineLoop::Current()) g_session = loop->InputUpdate().Subscribe([] {});
        Engine::Object::DontDestroyOnLoad(GameObject());
    } else if (shared != this) {
        // A second helper removes its whole scene object and leaves the shared state alone.
        Engine::Object::Destroy(GameObject());
    }
}

void RoutineHelper::OnDestroy() {
    // A surplus helper destroyed by Awake is not the shared one, so it must not mark the shared
    // one as gone.
    if (g_instance.Get() == this) g_destroyed = true;
}

Engine::Coroutine RoutineHelper::RunRoutine(Engine::Routine routine, bool boundToSceneLifecycle) {
    return RunRoutine(std::make_shared<Engine::Routine>(std::move(routine)), boundToSceneLifecycle);
}

Engine::Coroutine RoutineHelper::RunRoutine(std::shared_ptr<Engine::IEnumerator> routine, bool boundToSceneLifecycle) {
    if (boundToSceneLifecycle) {
        Engine::GameObject* host = Engine::GameObject::Create("RoutineRunner");
        return host->AddComponent<RoutineRunner>()->ScheduleRoutine(std::move(routine));
    }
    if (IsDestroyed()) return {};
    // Instance returns null only when IsDestroyed is true, which the line above has ruled out; it
    // can still throw when the application is not playing.
    return Instance()->StartCoroutine(std::move(routine));
}

void RoutineHelper::StopRoutine(const Engine::Coroutine& handle) {
    if (IsDestroyed()) return;
    // Reads g_instance rather than calling Instance, so that stopping a routine never creates a
    // helper.
    if (RoutineHelper* instance = g_instance.Get()) instance->StopCoroutine(handle);
}

Engine::Routine RoutineHelper::Delay(float duration) {
    // With the clock at 10.0 and a duration of 2.5 the end is 12.5, and the routine yields once a
    // frame until the clock reaches it.
    double end = Engine::Time::RealtimeSinceStartupAsDouble() + duration;
    while (end > Engine::Time::RealtimeSinceStartupAsDouble()) co_yield nullptr;
}

Runtime::Task<bool> RoutineHelper::RunRoutineAsTask(std::shared_ptr<Engine::IEnumerator> enumerator) {
    PendingCompletion<bool> completion;
    // Must be read before the completion is moved into the routine, since the move leaves this one
    // without a source.
    Runtime::Task<bool> task = completion.Task();
    // Once the shared helper is gone nothing starts, and the completion, dropped
    // here, cancels the task.
    if (RoutineHelper* helper = IsDestroyed() ? nullptr : Instance()) {
        helper->StartCoroutine(RunThenComplete(std::move(enumerator), std::move(completion)));
    }
    return task;
}

Runtime::Task<bool> RoutineHelper::RunRoutineAsTask(Engine::Behaviour* component,
                                                    std::shared_ptr<Engine::IEnumerator> enumerator) {
    // Thrown directly to the caller, before any task exists, rather than reported through the
    // task.
    if (component == nullptr) throw Runtime::ArgumentNullException("component");
    PendingCompletion<bool> completion;
    Runtime::Task<bool> task = completion.Task();
    component->StartCoroutine(RunThenComplete(std::move(enumerator), std::move(completion)));
    return task;
}
