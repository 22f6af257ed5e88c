#pragma once
// The installers of the game states and run orchestration, each called once with the container
// builder by the composition root or by the installer that runs it.

#include "runtime/di/IInstaller.h"

namespace Brask::Tezra::GameStates::Wirework {

// The event bus (one singleton, as itself and as IEventManager), made with the
// application root's state-change handler as its first handler.
class EventManagerInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

// The game-state machine (one singleton, built from every State<GameState>
// registered) and the states of this subsystem built so far: restart, menu,
// the level, event and first-time tutorial runs, arena lobby, custom run, then
// the null state.
class GameStatesInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

// The current-run holder and its start-up unit.
class RunInfoInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

class BossStateInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

class RandomizeRunInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

// The slingshot's costume upgrades (transient) and the slingshot controller
// (one singleton, as both of its interfaces).
class SlingshotInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

}  // namespace Brask::Tezra::GameStates::Wirework
