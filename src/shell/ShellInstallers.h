#pragma once
// The installers of the start screen, app shell and tutorials, each called once with the container
// builder by the composition root or by the installer that runs it. For now they register the
// start-up units of their features and the stand-ins that start-up already asks for (some register
// nothing); the start screen, app shell and tutorials fill in the rest.

#include "runtime/di/IInstaller.h"

namespace Brask::Frameworks::Assets::Wirework {

class AssetsFrameworkInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

}  // namespace Brask::Frameworks::Assets::Wirework

namespace Brask::Tezra::StartScreen::Wirework {

class InGameCurrencyAnalyticsInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

class AdvisoryBirdInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

class ChapterUnlockedPopupInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

class PigThiefInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

}  // namespace Brask::Tezra::StartScreen::Wirework

namespace Brask::Tezra::UnhandledException::Wirework {

// The watch over unhandled exceptions, one for the container, ticked by it every frame.
class UnhandledExceptionServiceInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

}  // namespace Brask::Tezra::UnhandledException::Wirework

namespace StartScreen::Wirework {

class StartScreenInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

}  // namespace StartScreen::Wirework

namespace Brask::Tezra::UIWidgets::Wirework {

class WidgetInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

}  // namespace Brask::Tezra::UIWidgets::Wirework

namespace Brask::Tezra::StartScreen::Wirework {

class SagaInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

class TerrainBlocklistInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

}  // namespace Brask::Tezra::StartScreen::Wirework

namespace Brask::Tezra::Permissions::Wirework {

class PermissionsInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

}  // namespace Brask::Tezra::Permissions::Wirework

namespace Brask::Tezra::StartScreen::Wirework {

// Registers the director as Director and IRepository<bool>: DefaultDirector
// when the device preference "FTUE_Enabled" (1 when absent) is below 1,
// TutorialDirector otherwise; and its start-up unit.
class GameDirectorInstaller final : public Runtime::DI::IInstaller {
public:
    static constexpr const char* kFtueEnabledKey = "FTUE_Enabled";
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

class LaunchGameStateInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

// The platform sign-in identity, one for the container, as the login's start-up, the options
// screen's and the application root's resume check (the last two through the service locator).
class NetworkIdentityInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

}  // namespace Brask::Tezra::StartScreen::Wirework
