#pragma once
// The installers of the player state, storage and master configuration, each called once with the
// container builder by the composition root or by the installer that runs it. For now they register
// the start-up units of their features and the stand-ins that start-up already asks for (some
// register nothing); the player state, storage and master configuration fill in the rest.

#include "runtime/di/IInstaller.h"

namespace Brask::Tezra::Player::Wirework {

class ConfigurationDataProviderInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

class PersistentDataProviderInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

class StorageInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

class PlayerInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

class BackendPlayerInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

class PlayerAgeInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

class GameDataInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

class ReportingInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

}  // namespace Brask::Tezra::Player::Wirework
