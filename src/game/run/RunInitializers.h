#pragma once
// The start-up units of the run, rooms and scoring, each in its place in the start-up order (its
// group and the units it runs after). The saga energy and streak units are in setup/EnergyRules.h;
// the others do no work yet: each completes at once until the run, rooms and scoring fill it in.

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

namespace Brask::Tezra::Run::Initializers {

// Start-up of the boss information popup.
class BossInfoInitializer final : public Bootstrap::IAsyncInitializable {
public:
    using Interfaces = std::tuple<Bootstrap::IAsyncInitializable>;

    static void DescribeType(Runtime::TypeDescription<BossInfoInitializer>& type);

    Runtime::Task<void> InitializeAsync() override;
};

}  // namespace Brask::Tezra::Run::Initializers
