#pragma once
// Makes the scene object of a window from the template that the window
// template mapping names for the window's type. The object is built on the
// main thread at the next run of its queue, not within the call; the task
// then completes there. The mapping is read once, when the factory is made;
// without one every creation ends in a faulted task.
//
// Main thread only.

#include <memory>
#include <tuple>

#include "runtime/TypeRegistry.h"
#include "runtime/tasks/Task.h"
#include "ui/windows/WindowTemplateMapping.h"

namespace Engine {
class GameObject;
}

namespace Brask::Tezra::UI::Windows {

class AddressableWindowFactory {
public:
    using Dependencies = std::tuple<std::shared_ptr<IWindowTemplateMappingProvider>>;

    explicit AddressableWindowFactory(std::shared_ptr<IWindowTemplateMappingProvider> windowTemplateMappingProvider);
    virtual ~AddressableWindowFactory() = default;

    // The template's root object, built at the origin without a parent. It is
    // the caller's to release (ReleaseInstance).
    virtual Runtime::Task<Engine::GameObject*> CreateWindowTask(const Runtime::TypeInfo& windowType);
    // Gives back an instance this factory made: destroys it at the end of the frame.
    virtual void ReleaseInstance(Engine::GameObject* instance);

private:
    std::shared_ptr<const WindowTemplateMapping> m_windowTemplateMapping;
};

}  // namespace Brask::Tezra::UI::Windows
