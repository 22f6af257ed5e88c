#pragma once
// A component name lent to another type for a while: as long as the object lives, templates that
// name it build T; when it ends, the name goes back to the type it had before, or is free again.
// For a test that stands a fake in under a real component's name in a program that registers the
// real one too: ComponentRegistry keeps a name for good otherwise, so a fake registered there
// would stay for every later test of the program. Entry pointers handed out meanwhile stay valid.
//
// InvalidOperationException when T is registered under another name. Lending a name to the type
// it has already does nothing. Lent names end in the reverse order. Main thread.

#include <memory>
#include <string>
#include <type_traits>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/SceneFieldReader.h"
#include "engine/scene/ComponentType.h"

namespace Engine {

class ScopedComponentName {
public:
    template <class T>
    static ScopedComponentName Lend(std::string name) {  // NOLINT(performance-unnecessary-value-param): moved on
        static_assert(std::is_base_of_v<Component, T>, "Only components can be registered.");
        static_assert(!std::is_abstract_v<T>, "An abstract component cannot be created from a template.");
        return ScopedComponentName(std::move(name), ComponentType::Of<T>(), &ComponentRegistry::ReadFields<T>);
    }

    ScopedComponentName(ScopedComponentName&& other) noexcept;
    ScopedComponentName& operator=(ScopedComponentName&&) = delete;
    ~ScopedComponentName();

private:
    ScopedComponentName(std::string name, const ComponentType& type, ComponentRegistry::FieldReader readFields);

    std::string m_name;
    // Null when nothing was lent (or this was moved from).
    const ComponentType* m_type = nullptr;
    // What the name had before; null when it was free.
    std::unique_ptr<ComponentRegistry::Entry> m_previous;
};

}  // namespace Engine
