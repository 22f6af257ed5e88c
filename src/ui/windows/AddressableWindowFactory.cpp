/*
 * Turns a window type into a scene object in two stages: the template key is looked up within the
 * call, and the instantiation is queued on the main thread dispatcher. A failed lookup or
 * instantiation reaches the caller as a faulted task, not as an exception from the call. An object
 * delivered by the task goes back through ReleaseInstance.
 */
#include "ui/windows/AddressableWindowFactory.h"

#include <exception>
#include <string>

#include "engine/content/Templates.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "runtime/Exception.h"
#include "runtime/tasks/MainThreadDispatcher.h"
#include "runtime/tasks/TaskCompletionSource.h"

namespace Brask::Tezra::UI::Windows {

AddressableWindowFactory::AddressableWindowFactory(
    std::shared_ptr<IWindowTemplateMappingProvider> windowTemplateMappingProvider) {
    if (!windowTemplateMappingProvider) throw Runtime::ArgumentNullException("windowTemplateMappingProvider");
    // A null mapping is accepted here and only reported later, by CreateWindowTask.
    m_windowTemplateMapping = windowTemplateMappingProvider->Get();
}

Runtime::Task<Engine::GameObject*> AddressableWindowFactory::CreateWindowTask(const Runtime::TypeInfo& windowType) {
    if (!m_windowTemplateMapping) {
        return Runtime::FromException<Engine::GameObject*>(std::make_exception_ptr(
            Runtime::InvalidOperationException(std::string("There is no window template mapping; no window of type ") +
                                               windowType.FullName() + " can be created.")));
    }
    // Copied into the posted lambda, so the queued work needs neither this factory nor windowType
    // to be alive when it runs.
    std::string templateKey;
    try {
        templateKey = m_windowTemplateMapping->GetAssetReference(windowType);
    } catch (...) {
        return Runtime::FromException<Engine::GameObject*>(std::current_exception());
    }
    Runtime::TaskCompletionSource<Engine::GameObject*> instantiation;
    Runtime::MainThreadDispatcher::Post([instantiation, templateKey]() mutable {
        try {
            Engine::GameObject* instance = Engine::Templates::Instantiate(templateKey);
            if (instance == nullptr) {
                throw Runtime::InvalidOperationException("The window template " + templateKey +
                                                         " destroyed itself while it was built.");
            }
            // A window stands at the origin, unrotated, whatever pose its template's root has.
            instance->Transform()->SetPositionAndRotation(Engine::Vector3(), Engine::Quaternion::Identity());
            // Completing comes last, so code awaiting the task receives an object that is already
            // placed.
            instantiation.TrySetResult(instance);
        } catch (...) {
            // Nothing else completes the task, so an exception that escaped here would leave its
            // awaiter waiting forever.
            instantiation.TrySetException(std::current_exception());
        }
    });
    return instantiation.Task();
}

void AddressableWindowFactory::ReleaseInstance(Engine::GameObject* instance) {
    if (instance != nullptr) Engine::Object::Destroy(instance);
}

}  // namespace Brask::Tezra::UI::Windows
