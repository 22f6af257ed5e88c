#pragma once
// The start-up units of the saga map, its events, energy and streak, each in its place in the
// start-up order (its group and the units it runs after). Each initializes its controller and
// completes at once.

#include <memory>
#include <tuple>

#include "bootstrap/IAsyncInitializable.h"
#include "runtime/TypeRegistry.h"
#include "runtime/tasks/Fwd.h"

namespace Brask::Tezra::Saga {
class PigFightController;
}
namespace Brask::Tezra::Saga::TreasureTrove {
class PigsTreasureTroveController;
}

namespace Brask::Tezra::Saga::Initializers {

// Starts the pig fight map event: its controller hears the run results and wires its presenter.
class PigFightInitializer final : public Bootstrap::IAsyncInitializable {
public:
    using Interfaces = std::tuple<Bootstrap::IAsyncInitializable>;

    static void DescribeType(Runtime::TypeDescription<PigFightInitializer>& type);

    // Without a controller there is nothing to start.
    explicit PigFightInitializer(std::shared_ptr<PigFightController> controller);

    Runtime::Task<void> InitializeAsync() override;

private:
    std::shared_ptr<PigFightController> m_controller;
};

// Starts the pigs' treasure trove map event: its controller subscribes to the level results and
// to its screens' callbacks.
class PigsTreasureTroveInitializer final : public Bootstrap::IAsyncInitializable {
public:
    using Interfaces = std::tuple<Bootstrap::IAsyncInitializable>;
    using Dependencies = std::tuple<std::shared_ptr<TreasureTrove::PigsTreasureTroveController>>;

    explicit PigsTreasureTroveInitializer(std::shared_ptr<TreasureTrove::PigsTreasureTroveController> controller);

    static void DescribeType(Runtime::TypeDescription<PigsTreasureTroveInitializer>& type);

    Runtime::Task<void> InitializeAsync() override;

private:
    std::shared_ptr<TreasureTrove::PigsTreasureTroveController> m_controller;
};

}  // namespace Brask::Tezra::Saga::Initializers
