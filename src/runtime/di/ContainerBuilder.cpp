/*
 * Collects the registrations of one scope in order and hands them over once. The Detail functions
 * fill the type-erased record that the header's templates complete, Add stores it, and Build moves
 * the whole list into a new LifetimeScope. From then on m_built refuses further registrations and
 * a second Build.
 */
#include "runtime/di/ContainerBuilder.h"

#include "runtime/Exception.h"
#include "runtime/di/LifetimeScope.h"

namespace Runtime::DI {

std::unique_ptr<Detail::Registration> Detail::NewRegistration(const TypeInfo& implementation, Lifetime lifetime,
                                                              Runtime::Detail::Upcast self,
                                                              IDisposable* (*disposable)(const Instance&)) {
    auto registration = std::make_unique<Registration>();
    registration->implementation = &implementation;
    registration->lifetime = lifetime;
    registration->self = {&implementation, self};
    registration->disposable = disposable;
    return registration;
}

void Detail::AddService(Registration& registration, const TypeInfo& service, Runtime::Detail::Upcast upcast) {
    for (const auto& mapping : registration.services) {
        // Types are compared by address; naming a service twice leaves one mapping, so ResolveAll
        // does not answer the registration twice.
        if (mapping.service == &service) return;
    }
    registration.services.push_back({&service, upcast});
}

ContainerBuilder::ContainerBuilder() = default;
ContainerBuilder::~ContainerBuilder() = default;

void ContainerBuilder::RegisterEntryPointExceptionHandler(std::function<void(std::exception_ptr)> handler) {
    m_entryPointExceptionHandler = std::move(handler);
}

Detail::Registration& ContainerBuilder::Add(std::unique_ptr<Detail::Registration> registration) {
    if (m_built) throw InvalidOperationException("The container has already been built.");
    m_registrations.push_back(std::move(registration));
    // The record sits on the heap, so this reference survives growth of the vector.
    return *m_registrations.back();
}

std::shared_ptr<LifetimeScope> ContainerBuilder::Build() { return Build(nullptr); }

std::shared_ptr<LifetimeScope> ContainerBuilder::Build(std::shared_ptr<LifetimeScope> parent) {
    if (m_built) throw InvalidOperationException("The container has already been built.");
    // Set before Create: if an entry point fails the build, the registrations are already moved
    // out and the builder stays used up.
    m_built = true;
    return LifetimeScope::Create(std::move(parent), std::move(m_registrations), m_entryPointExceptionHandler);
}

}  // namespace Runtime::DI
