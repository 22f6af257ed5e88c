#pragma once
// Registers the game states, the first-state initializer and the early
// tutorial launch.

#include "runtime/di/IInstaller.h"

namespace Brask::Tezra::GameStates::Wirework {

class GameStateInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

}  // namespace Brask::Tezra::GameStates::Wirework
