#pragma once
// A minimal type-to-factory container for code that runs without the
// application's container. Each type is registered once, with a function that
// gives its instance on every Get.
//
// Threads: registration and lookup take no lock (fill the container on one
// thread before sharing it); only the first creation of a singleton is safe
// under concurrent Gets.

#include <functional>
#include <memory>
#include <unordered_map>
#include <utility>

#include "runtime/TypeRegistry.h"
#include "runtime/tasks/Lazy.h"

namespace Brask::Commons::System::DependencyInjection {

class SimpleContainer {
public:
    using Factory = std::function<std::shared_ptr<void>()>;

    SimpleContainer();

    // Calls `factory` on every Get of T. A second registration of T raises
    // ArgumentException and keeps the first; an empty factory raises
    // ArgumentNullException.
    template <class T>
    void Register(std::function<std::shared_ptr<T>()> factory) {
        CheckFactory(static_cast<bool>(factory));
        Add(Runtime::TypeOf<T>(), [factory = std::move(factory)]() -> std::shared_ptr<void> { return factory(); });
    }

    // Every Get of T answers `instance` (which may be null).
    template <class T>
    void RegisterInstance(std::shared_ptr<T> instance) {
        Add(Runtime::TypeOf<T>(), [instance = std::move(instance)]() -> std::shared_ptr<void> { return instance; });
    }

    // The first Get of T makes the instance with `factory`, at most once even
    // under concurrent first use; later Gets answer the same instance. An
    // error of `factory` is kept and raised again by every later Get.
    template <class T>
    void RegisterSingleton(std::function<std::shared_ptr<T>()> factory) {
        CheckFactory(static_cast<bool>(factory));
        auto value = std::make_shared<Runtime::Lazy<std::shared_ptr<T>>>(std::move(factory));
        Add(Runtime::TypeOf<T>(), [value = std::move(value)]() -> std::shared_ptr<void> { return value->Value(); });
    }

    // The instance the registration of T gives. An unregistered T raises
    // KeyNotFoundException.
    template <class T>
    std::shared_ptr<T> Get() const {
        return std::static_pointer_cast<T>(Find(Runtime::TypeOf<T>())());
    }

    template <class T>
    bool Contains() const {
        return m_container.contains(&Runtime::TypeOf<T>());
    }

private:
    static void CheckFactory(bool present);
    void Add(const Runtime::TypeInfo& type, Factory factory);
    const Factory& Find(const Runtime::TypeInfo& type) const;

    // Each entry points at an object of its key's type.
    std::unordered_map<const Runtime::TypeInfo*, Factory> m_container;
};

}  // namespace Brask::Commons::System::DependencyInjection
