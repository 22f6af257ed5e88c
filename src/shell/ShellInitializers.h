#pragma once
// The start-up units of the start screen, app shell and tutorials, each in its place in the start-
// up order (its group and the units it runs after). The toast and pig thief units do no work yet: each
// completes at once until their features fill it in.

#include <functional>
#include <memory>
#include <string>
#include <tuple>

#include "bootstrap/IAsyncInitializable.h"
#include "bootstrap/ports/startscreen/RequiredAssetsDownloadInitializer.h"
#include "runtime/TypeRegistry.h"
#include "runtime/tasks/Fwd.h"

namespace Brask::Frameworks::Assets::AssetBundles {
class BundleManifestInitializer;
}

namespace Brask::Frameworks::Assets::Initializers {

// Start-up of the asset framework: loads the asset-bundle manifest.
class AssetFrameworkInitializer final : public Brask::Tezra::Bootstrap::IAsyncInitializable {
public:
    using Interfaces = std::tuple<Brask::Tezra::Bootstrap::IAsyncInitializable>;
    using Dependencies = std::tuple<std::shared_ptr<AssetBundles::BundleManifestInitializer>>;

    explicit AssetFrameworkInitializer(std::shared_ptr<AssetBundles::BundleManifestInitializer> manifest);

    static void DescribeType(Runtime::TypeDescription<AssetFrameworkInitializer>& type);

    Runtime::Task<void> InitializeAsync() override;

private:
    std::shared_ptr<AssetBundles::BundleManifestInitializer> m_manifest;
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

namespace Brask::Tezra::UI {
class UICore;
}

namespace Launch {

class LaunchProgressBarHandler;

// Start-up of the launch progress popup, once the UI core is up: switches the loading screen's bar
// to stop its animation on a set amount and to cap its frame time, creates the popup under the UI
// root (its bar at 0.01, its label hidden), hands it to the handler and puts the handler's first
// animation into the service locator. Completes synchronously.
class LaunchProgressBarHandlerInitializer final : public Brask::Tezra::Bootstrap::IAsyncInitializable {
public:
    using Interfaces = std::tuple<Brask::Tezra::Bootstrap::IAsyncInitializable>;
    using Dependencies =
        std::tuple<std::shared_ptr<LaunchProgressBarHandler>, std::shared_ptr<Brask::Tezra::UI::UICore>>;

    // ArgumentNullException for a null argument.
    LaunchProgressBarHandlerInitializer(std::shared_ptr<LaunchProgressBarHandler> launchProgressBarHandler,
                                        std::shared_ptr<Brask::Tezra::UI::UICore> uiCore);

    static void DescribeType(Runtime::TypeDescription<LaunchProgressBarHandlerInitializer>& type);

    Runtime::Task<void> InitializeAsync() override;

private:
    std::shared_ptr<LaunchProgressBarHandler> m_launchProgressBarHandler;
    std::shared_ptr<Brask::Tezra::UI::UICore> m_uiCore;
};

}  // namespace Launch

namespace Brask::Tezra::UI {
class IUIRootProvider;
}
namespace Brask::Tezra::UIWidgets {
class ToastUIHandler;
}

namespace Brask::Tezra::UIWidgets::Initializers {

// Start-up of the toast overlay, once the UI core is up: makes the toast under the UI root.
class ToastUIInitializer final : public Bootstrap::IAsyncInitializable {
public:
    using Interfaces = std::tuple<Bootstrap::IAsyncInitializable>;
    using Dependencies = std::tuple<std::shared_ptr<ToastUIHandler>, std::shared_ptr<UI::IUIRootProvider>>;

    // ArgumentNullException for a null argument.
    ToastUIInitializer(std::shared_ptr<ToastUIHandler> handler, std::shared_ptr<UI::IUIRootProvider> uiRoot);

    static void DescribeType(Runtime::TypeDescription<ToastUIInitializer>& type);

    Runtime::Task<void> InitializeAsync() override;

private:
    std::shared_ptr<ToastUIHandler> m_handler;
    std::shared_ptr<UI::IUIRootProvider> m_uiRoot;
};

}  // namespace Brask::Tezra::UIWidgets::Initializers

namespace Brask::Tezra::Terrain::Blocklist {
class ITerrainBlocklist;
class TerrainBlocklist;
}  // namespace Brask::Tezra::Terrain::Blocklist

namespace Brask::Tezra::StartScreen::Initializers {

// Reads the blocked terrains of the cached cloud asset "BlacklistedTerrains.json" into the
// blocklist. A missing or empty file leaves the list empty; a text that is not a JSON list of
// strings fails the unit (JsonException) and leaves the list empty.
class TerrainBlocklistInitializer final : public Bootstrap::IAsyncInitializable {
public:
    using Interfaces = std::tuple<Bootstrap::IAsyncInitializable>;
    // The text of a cached cloud asset by name; empty when it is not cached.
    using CachedTextReader = std::function<std::string(const std::string&)>;

    static constexpr const char* TERRAIN_BLOCKLIST_ASSET_NAME = "BlacklistedTerrains.json";

    // A blocklist that is no TerrainBlocklist is left alone.
    TerrainBlocklistInitializer(std::shared_ptr<Terrain::Blocklist::ITerrainBlocklist> blocklist,
                                CachedTextReader readCachedText);

    static void DescribeType(Runtime::TypeDescription<TerrainBlocklistInitializer>& type);

    Runtime::Task<void> InitializeAsync() override;

private:
    std::shared_ptr<Terrain::Blocklist::TerrainBlocklist> m_blocklist;
    CachedTextReader m_readCachedText;
};

}  // namespace Brask::Tezra::StartScreen::Initializers

namespace Brask::Tezra::Platform::Permissions {
class AndroidPermissionsInitializer;
}

namespace Brask::Tezra::Permissions::Initializers {

// Asks for the device permissions the game needs.
class PermissionsInitializer final : public Bootstrap::IAsyncInitializable {
public:
    using Interfaces = std::tuple<Bootstrap::IAsyncInitializable>;
    using Dependencies = std::tuple<std::shared_ptr<Platform::Permissions::AndroidPermissionsInitializer>>;

    explicit PermissionsInitializer(std::shared_ptr<Platform::Permissions::AndroidPermissionsInitializer> permissions);

    static void DescribeType(Runtime::TypeDescription<PermissionsInitializer>& type);

    Runtime::Task<void> InitializeAsync() override;

private:
    std::shared_ptr<Platform::Permissions::AndroidPermissionsInitializer> m_permissions;
};

}  // namespace Brask::Tezra::Permissions::Initializers

namespace Brask::Tezra::Saga {
class PigThiefController;
}

namespace Brask::Tezra::StartScreen::Initializers {

// Starts the pig thief map event.
class PigThiefInitializer final : public Bootstrap::IAsyncInitializable {
public:
    using Interfaces = std::tuple<Bootstrap::IAsyncInitializable>;
    using Dependencies = std::tuple<std::shared_ptr<Saga::PigThiefController>>;

    explicit PigThiefInitializer(std::shared_ptr<Saga::PigThiefController> controller);

    static void DescribeType(Runtime::TypeDescription<PigThiefInitializer>& type);

    Runtime::Task<void> InitializeAsync() override;

private:
    std::shared_ptr<Saga::PigThiefController> m_controller;
};

}  // namespace Brask::Tezra::StartScreen::Initializers
