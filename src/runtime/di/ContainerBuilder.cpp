#include "runtime/di/ContainerBuilder.h"

#include "runtime/Exception.h"
#include "runtime/di/LifetimeScope.h"

namespace Runtime::DI {

ContainerBuilder::ContainerBuilder() = default;
ContainerBuilder::~ContainerBuilder() = default;

void ContainerBuilder::RegisterEntryPointExceptionHandler(std::function<void(std::exception_ptr)> handler) {
    m_entryPointExceptionHandler = std::move(handler);
}

Detail::Registration& ContainerBuilder::Add(std::unique_ptr<Detail::Registration> registration) {
    if (m_built) throw InvalidOperationException("The container has already been built.");
    m_registrations.push_back(std::move(registration));
    return *m_registrations.back();
}

std::shared_ptr<LifetimeScope> ContainerBuilder::Build() { return Build(nullptr); }

std::shared_ptr<LifetimeScope> ContainerBuilder::Build(std::shared_ptr<LifetimeScope> parent) {
    if (m_built) throw InvalidOperationException("The container has already been built.");
    m_built = true;
    return LifetimeScope::Create(std::move(parent), std::move(m_registrations), m_entryPointExceptionHandler);
}

}  // namespace Runtime::DI
