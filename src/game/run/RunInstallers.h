#pragma once
// The installers of the run, rooms and scoring, each called once with the container builder by the
// composition root or by the installer that runs it. For now they register the start-up units of
// their features and the stand-ins that start-up already asks for (some register nothing); the run,
// rooms and scoring fill in the rest.

#include "runtime/di/IInstaller.h"

namespace Code::Cardgame::Wirework {

class ShootableInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

}  // namespace Code::Cardgame::Wirework

namespace Brask::Tezra::Run::Wirework {

class BossInfoInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

}  // namespace Brask::Tezra::Run::Wirework
