#pragma once
// The start-up units of the game states and run orchestration, each in its place in the start-up
// order (its group and the units it runs after). Those other than RunInfoInitializer do no work
// yet: each completes at once until the game states and run orchestration fill it in. The launch
// initializer is in launch/.

#include <memory>
#include <tuple>

#include "bootstrap/IAsyncInitializable.h"
#include "runtime/TypeRegistry.h"
#include "runtime/tasks/Fwd.h"

namespace Brask::Tezra::Run {
class BossStateController;
class RunInfo;
class PlayerEventForwarder;
}

namespace Brask::Tezra::GameStates::Initializers {

// Starts the current-run holder (RunInfo::Init) and the forwarder of the
// run's events to the player state, and completes at once.
class RunInfoInitializer final : public Bootstrap::IAsyncInitializable {
public:
    using Dependencies = std::tuple<std::shared_ptr<Run::RunInfo>, std::shared_ptr<Run::PlayerEventForwarder>>;
    using Interfaces = std::tuple<Bootstrap::IAsyncInitializable>;

    RunInfoInitializer(std::shared_ptr<Run::RunInfo> runInfo, std::shared_ptr<Run::PlayerEventForwarder> forwarder);

    static void DescribeType(Runtime::TypeDescription<RunInfoInitializer>& type);

    Runtime::Task<void> InitializeAsync() override;

private:
    std::shared_ptr<Run::RunInfo> m_runInfo;
    std::shared_ptr<Run::PlayerEventForwarder> m_forwarder;
};

// Start-up of the boss states: puts the default boss metadata in force.
class BossStateInitializer final : public Bootstrap::IAsyncInitializable {
public:
    using Dependencies = std::tuple<std::shared_ptr<Run::BossStateController>>;
    using Interfaces = std::tuple<Bootstrap::IAsyncInitializable>;

    explicit BossStateInitializer(std::shared_ptr<Run::BossStateController> controller);

    static void DescribeType(Runtime::TypeDescription<BossStateInitializer>& type);

    Runtime::Task<void> InitializeAsync() override;

private:
    std::shared_ptr<Run::BossStateController> m_controller;
};

// The boss swap controller, which takes part in start-up.
class BossSwapController final : public Bootstrap::IAsyncInitializable {
public:
    using Interfaces = std::tuple<Bootstrap::IAsyncInitializable>;

    static void DescribeType(Runtime::TypeDescription<BossSwapController>& type);

    Runtime::Task<void> InitializeAsync() override;
};

}  // namespace Brask::Tezra::GameStates::Initializers
