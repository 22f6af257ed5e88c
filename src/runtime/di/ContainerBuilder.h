#pragma once
// The builder of a root container scope. Fill it (directly or through
// installers), then Build() once.

#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "runtime/di/IContainerBuilder.h"

namespace Runtime::DI {

class LifetimeScope;

class ContainerBuilder final : public IContainerBuilder {
public:
    ContainerBuilder();
    ~ContainerBuilder() override;
    ContainerBuilder(const ContainerBuilder&) = delete;
    ContainerBuilder& operator=(const ContainerBuilder&) = delete;

    void RegisterEntryPointExceptionHandler(std::function<void(std::exception_ptr)> handler) override;

    // The root scope, with its entry points started (see EntryPoints.h). A
    // second Build throws InvalidOperationException.
    std::shared_ptr<LifetimeScope> Build();

protected:
    Detail::Registration& Add(std::unique_ptr<Detail::Registration> registration) override;

private:
    friend class LifetimeScope;
    std::shared_ptr<LifetimeScope> Build(std::shared_ptr<LifetimeScope> parent);

    std::vector<std::unique_ptr<Detail::Registration>> m_registrations;
    std::function<void(std::exception_ptr)> m_entryPointExceptionHandler;
    bool m_built = false;
};

}  // namespace Runtime::DI
