#include "bootstrap/wirework/LifetimeScopeComponent.h"

#include <tuple>

#include "commons/system/WireworkStaticResolver.h"
#include "runtime/di/ContainerBuilder.h"
#include "runtime/di/LifetimeScope.h"

namespace Brask::Tezra::Bootstrap::Wirework {

namespace {

using Brask::Tezra::Commons::ServiceLocator::WireworkStaticResolver;

// The first entry point of every scope this component builds: entry points
// start in registration order while the scope is being built, so this one
// publishes the scope before any other runs.
class RootScopePublisher final : public Runtime::DI::IStartable {
public:
    using Dependencies = std::tuple<Runtime::DI::IObjectResolver&>;
    explicit RootScopePublisher(Runtime::DI::IObjectResolver& resolver) : m_resolver(resolver) {}

    void Start() override {
        // A singleton is built with the scope that registers it.
        auto& scope = dynamic_cast<Runtime::DI::LifetimeScope&>(m_resolver);
        WireworkStaticResolver::SetRootScope(scope.shared_from_this());
    }

private:
    Runtime::DI::IObjectResolver& m_resolver;
};

}  // namespace

LifetimeScopeComponent::LifetimeScopeComponent() = default;
LifetimeScopeComponent::~LifetimeScopeComponent() = default;

void LifetimeScopeComponent::Awake() {
    Runtime::DI::ContainerBuilder builder;
    builder.RegisterEntryPoint<RootScopePublisher>(Runtime::DI::Lifetime::Singleton);
    Configure(builder);
    m_container = builder.Build();
}

void LifetimeScopeComponent::OnDestroy() {
    if (!m_container) return;
    if (WireworkStaticResolver::RootScope() == m_container) WireworkStaticResolver::SetRootScope(nullptr);
    auto container = std::move(m_container);
    m_container.reset();
    container->Dispose();
}

}  // namespace Brask::Tezra::Bootstrap::Wirework
