#pragma once
// The start-up units of the start screen, app shell and tutorials, each in its place in the start-
// up order (its group and the units it runs after). Those other than DirectorInitializer do no
// work yet: each completes at once until the start screen, app shell and tutorials fill it in.

#include <memory>
#include <tuple>

#include "bootstrap/IAsyncInitializable.h"
#include "bootstrap/ports/startscreen/RequiredAssetsDownloadInitializer.h"
#include "runtime/TypeRegistry.h"
#include "runtime/tasks/Fwd.h"

namespace Brask::Frameworks::Assets::Initializers {

// Start-up of the asset framework.
class AssetFrameworkInitializer final : public Brask::Tezra::Bootstrap::IAsyncInitializable {
public:
    using Interfaces = std::tuple<Brask::Tezra::Bootstrap::IAsyncInitializable>;

    static void DescribeType(Runtime::TypeDescription<AssetFrameworkInitializer>& type);

    Runtime::Task<void> InitializeAsync() override;
};

}  // namespace Brask::Frameworks::Assets::Initializers

namespace Brask::Tezra::GameStates {
class Director;
}

namespace Brask::Tezra::StartScreen::Initializers {

// Initializes the director of feature and tutorial flags (Director::Initialize).
class DirectorInitializer final : public Bootstrap::IAsyncInitializable {
public:
    using Dependencies = std::tuple<std::shared_ptr<GameStates::Director>>;
    using Interfaces = std::tuple<Bootstrap::IAsyncInitializable>;

    explicit DirectorInitializer(std::shared_ptr<GameStates::Director> director);

    static void DescribeType(Runtime::TypeDescription<DirectorInitializer>& type);

    Runtime::Task<void> InitializeAsync() override;

private:
    std::shared_ptr<GameStates::Director> m_director;
};

}  // namespace Brask::Tezra::StartScreen::Initializers

namespace Launch {

// Start-up of the launch progress bar, once the UI core is up.
class LaunchProgressBarHandlerInitializer final : public Brask::Tezra::Bootstrap::IAsyncInitializable {
public:
    using Interfaces = std::tuple<Brask::Tezra::Bootstrap::IAsyncInitializable>;

    static void DescribeType(Runtime::TypeDescription<LaunchProgressBarHandlerInitializer>& type);

    Runtime::Task<void> InitializeAsync() override;
};

}  // namespace Launch

namespace Brask::Tezra::UIWidgets::Initializers {

// Start-up of the toast overlay, once the UI core is up.
class ToastUIInitializer final : public Bootstrap::IAsyncInitializable {
public:
    using Interfaces = std::tuple<Bootstrap::IAsyncInitializable>;

    static void DescribeType(Runtime::TypeDescription<ToastUIInitializer>& type);

    Runtime::Task<void> InitializeAsync() override;
};

}  // namespace Brask::Tezra::UIWidgets::Initializers

namespace Brask::Tezra::StartScreen::Initializers {

// Reads the blocked terrains of "BlacklistedTerrains.json" into the blocklist.
class TerrainBlocklistInitializer final : public Bootstrap::IAsyncInitializable {
public:
    using Interfaces = std::tuple<Bootstrap::IAsyncInitializable>;

    static void DescribeType(Runtime::TypeDescription<TerrainBlocklistInitializer>& type);

    Runtime::Task<void> InitializeAsync() override;
};

}  // namespace Brask::Tezra::StartScreen::Initializers

namespace Brask::Tezra::Permissions::Initializers {

// Asks for the device permissions the game needs.
class PermissionsInitializer final : public Bootstrap::IAsyncInitializable {
public:
    using Interfaces = std::tuple<Bootstrap::IAsyncInitializable>;

    static void DescribeType(Runtime::TypeDescription<PermissionsInitializer>& type);

    Runtime::Task<void> InitializeAsync() override;
};

}  // namespace Brask::Tezra::Permissions::Initializers

namespace Brask::Tezra::StartScreen::Initializers {

// Starts the pig thief map event.
class PigThiefInitializer final : public Bootstrap::IAsyncInitializable {
public:
    using Interfaces = std::tuple<Bootstrap::IAsyncInitializable>;

    static void DescribeType(Runtime::TypeDescription<PigThiefInitializer>& type);

    Runtime::Task<void> InitializeAsync() override;
};

}  // namespace Brask::Tezra::StartScreen::Initializers
