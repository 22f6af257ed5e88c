#pragma once
// The rate prompt's registration and start-up unit. The installer registers the adapter as the
// one `IRateApplication` (also in the service locator while the container lives) and the
// initializer, which runs in the late group after the game data and initialises the adapter with
// the tuning and player document of `IRateApplicationSources` (bound by the composition root).
//
// Main thread only.

#include <memory>
#include <tuple>

#include "bootstrap/IAsyncInitializable.h"
#include "runtime/TypeRegistry.h"
#include "runtime/di/IInstaller.h"
#include "runtime/tasks/Fwd.h"

namespace Brask::Tezra::GameStates {
class IEventManager;
}

namespace Brask::Tezra::Platform {

class IRateApplication;
class IRateApplicationSources;
class RateApplicationAdapter;

class RateApplicationInitializer final : public Bootstrap::IAsyncInitializable {
public:
    using Interfaces = std::tuple<Bootstrap::IAsyncInitializable>;
    using Dependencies = std::tuple<std::shared_ptr<IRateApplication>, std::shared_ptr<IRateApplicationSources>,
                                    std::shared_ptr<GameStates::IEventManager>>;

    // The prompt is kept only when it is the adapter.
    RateApplicationInitializer(std::shared_ptr<IRateApplication> rateApplication,
                               std::shared_ptr<IRateApplicationSources> sources,
                               std::shared_ptr<GameStates::IEventManager> events);

    static void DescribeType(Runtime::TypeDescription<RateApplicationInitializer>& type);

    Runtime::Task<void> InitializeAsync() override;

private:
    std::shared_ptr<RateApplicationAdapter> m_adapter;
    std::shared_ptr<IRateApplicationSources> m_sources;
    std::shared_ptr<GameStates::IEventManager> m_events;
};

class RateApplicationInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

}  // namespace Brask::Tezra::Platform
