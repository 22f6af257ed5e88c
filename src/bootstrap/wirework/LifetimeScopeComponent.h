#pragma once
// The scene side of the container: a component that builds a root container
// scope when it wakes, from what its Configure registers, and disposes it
// when it is destroyed.
//
// The scope is made the service locator's root scope (WireworkStaticResolver)
// before any of its entry points starts, so that code run by an entry point
// can already read the locator. Destroying the component forgets that root
// scope again when it is this one.
//
// Main thread only.

#include <memory>

#include "engine/scene/Behaviour.h"
#include "runtime/di/Fwd.h"

namespace Brask::Tezra::Bootstrap::Wirework {

class LifetimeScopeComponent : public Engine::Behaviour {
public:
    ~LifetimeScopeComponent() override;

    // Null before the component woke and after it was destroyed.
    const std::shared_ptr<Runtime::DI::LifetimeScope>& Container() const noexcept { return m_container; }

protected:
    LifetimeScopeComponent();

    void Awake() override;
    void OnDestroy() override;

    // Called once, with the builder of the scope being built.
    virtual void Configure(Runtime::DI::IContainerBuilder& builder) = 0;

private:
    std::shared_ptr<Runtime::DI::LifetimeScope> m_container;
};

}  // namespace Brask::Tezra::Bootstrap::Wirework
