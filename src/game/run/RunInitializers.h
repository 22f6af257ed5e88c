#pragma once
// The start-up units of the run, rooms and scoring, each in its place in the start-up order (its
// group and the units it runs after). The saga energy and streak units are in setup/EnergyRules.h;
// the others do no work yet: each completes at once until the run, rooms and scoring fill it in.

#include <memory>
#include <tuple>

#include "bootstrap/IAsyncInitializable.h"
#include "game/run/setup/EnergyRules.h"
#include "runtime/TypeRegistry.h"
#include "runtime/tasks/Fwd.h"

namespace Code::State {

// Reports the player's starting currency once the game is ready.
class StartingCurrencyAnalyticsEventSender final : public Brask::Tezra::Bootstrap::IAsyncInitializable {
public:
    using Interfaces = std::tuple<Brask::Tezra::Bootstrap::IAsyncInitializable>;

    static void DescribeType(Runtime::TypeDescription<StartingCurrencyAnalyticsEventSender>& type);

    Runtime::Task<void> InitializeAsync() override;
};

}  // namespace Code::State

namespace Brask::Tezra::Run {
class IBossInfoPopupActivator;
}

namespace Brask::Tezra::Run::Initializers {

// Start-up of the boss information popup: starts its activator.
class BossInfoInitializer final : public Bootstrap::IAsyncInitializable {
public:
    using Interfaces = std::tuple<Bootstrap::IAsyncInitializable>;
    using Dependencies = std::tuple<std::shared_ptr<IBossInfoPopupActivator>>;

    explicit BossInfoInitializer(std::shared_ptr<IBossInfoPopupActivator> activator)
        : m_activator(std::move(activator)) {}

    static void DescribeType(Runtime::TypeDescription<BossInfoInitializer>& type);

    Runtime::Task<void> InitializeAsync() override;

private:
    std::shared_ptr<IBossInfoPopupActivator> m_activator;
};

}  // namespace Brask::Tezra::Run::Initializers
