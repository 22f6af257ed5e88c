/*
 * Starts routines on one lazily made behaviour that all callers share. Every access goes through
 * Runner, whose Ref reads as null once the behaviour is destroyed, and EnsureRunner then builds a
 * new host.
 */
#include "bootstrap/commons/engine/CoroutineHelper.h"

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace Brask::Tezra::Commons {

namespace {

class SharedRoutineRunner final : public Engine::Behaviour {};

Engine::Ref<SharedRoutineRunner>& Runner() {
    static Engine::Ref<SharedRoutineRunner> runner;
    return runner;
}

SharedRoutineRunner* EnsureRunner() {
    if (Runner().Get() == nullptr) {
        Engine::GameObject* host = Engine::GameObject::Create("CoroutineHelper");
        Engine::Object::DontDestroyOnLoad(host);
        Runner() = host->AddComponent<SharedRoutineRunner>();
    }
    return Runner().Get();
}

}  // namespace

Engine::Coroutine CoroutineHelper::RunCoroutine(Engine::Routine routine, bool) {
    return EnsureRunner()->StartCoroutine(std::move(routine));
}

void CoroutineHelper::StopAll() {
    // Uses Runner, not EnsureRunner, so that stopping does not create a host just to stop nothing.
    if (SharedRoutineRunner* runner = Runner().Get()) runner->StopAllCoroutines();
}

}  // namespace Brask::Tezra::Commons
