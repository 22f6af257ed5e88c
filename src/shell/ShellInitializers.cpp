/*
 * These start-up units are thin adapters between the start-up order and the services that do the
 * work. DescribeType declares a unit's place, either by a group or by the units it must follow;
 * the constructor takes over shared services, and InitializeAsync calls them. Some bodies rely on
 * what an earlier unit has set up, such as the UI root, so an ordering annotation and the body
 * behind it have to be changed together.
 */
#include "shell/ShellInitializers.h"

#include <utility>

#include "backend/BackendInitializers.h"
#include "bootstrap/InitializerMetadata.h"
#include "bootstrap/UICoreInitializer.h"
#include "bootstrap/ports/player/GameDataInitializer.h"
#include "commons/assets/BundleManifestInitializer.h"
#include "game/orchestration/directors/Director.h"
#include "runtime/tasks/Task.h"
#include "saga/map_events/pig_thief/PigThiefController.h"
#include "server/client/ServerClientInitializers.h"
#include "shell/app/DailyQuestToast.h"
#include "platform/permissions/AndroidPermissions.h"
#include "shell/app/ShellServices.h"
#include "bootstrap/ports/ui/UICoreServices.h"
#include "runtime/Exception.h"
#include "backend/config/VersionInformation.h"
#include "commons/system/ServiceLocator.h"
#include "engine/PlayerPrefs.h"
#include "shell/launch/LaunchProgressBarHandler.h"
#include "ui/core/UI.h"
#include "ui/core/UICore.h"
#include "ui/popups/AssetDownloadPopups.h"
#include "ui/popups/GUILoadingScreen.h"

namespace Brask::Frameworks::Assets::Initializers {

// The two annotations add up: the manifest is loaded after both the login and the game data units.
void AssetFrameworkInitializer::DescribeType(Runtime::TypeDescription<AssetFrameworkInitializer>& type) {
    type.Annotate(
        Brask::Tezra::Bootstrap::InitializeAfter<Brask::Tezra::Backend::Initializers::VantorLoginInitializer>());
    type.Annotate(Brask::Tezra::Bootstrap::InitializeAfter<Brask::Tezra::Player::GameDataInitializer>());
}

AssetFrameworkInitializer::AssetFrameworkInitializer(std::shared_ptr<AssetBundles::BundleManifestInitializer> manifest)
    : m_manifest(std::move(manifest)) {}

// Awaiting the manifest's own task keeps this unit unfinished until the manifest is there, so
// units ordered after it can count on it.
Runtime::Task<void> AssetFrameworkInitializer::InitializeAsync() { co_await m_manifest->Initialize(); }

}  // namespace Brask::Frameworks::Assets::Initializers

namespace Brask::Tezra::StartScreen::Initializers {

void DirectorInitializer::DescribeType(Runtime::TypeDescription<DirectorInitializer>& type) {
    type.Annotate(Bootstrap::InitializeInGroup(Bootstrap::InitializationGroup::EarlyInitialization));
}

DirectorInitializer::DirectorInitializer(std::shared_ptr<GameStates::Director> director)
    : m_director(std::move(director)) {}

// This is a plain function and not a coroutine, so an exception from the director leaves the call
// itself and is not carried by the returned task.
Runtime::Task<void> DirectorInitializer::InitializeAsync() {
    m_director->Initialize();
    return Runtime::CompletedTask();
}

}  // namespace Brask::Tezra::StartScreen::Initializers

namespace Launch {

void LaunchProgressBarHandlerInitializer::DescribeType(
    Runtime::TypeDescription<LaunchProgressBarHandlerInitializer>& type) {
    type.Annotate(Brask::Tezra::Bootstrap::InitializeAfter<Brask::Tezra::Bootstrap::UICoreInitializer>());
}

LaunchProgressBarHandlerInitializer::LaunchProgressBarHandlerInitializer(
    std::shared_ptr<LaunchProgressBarHandler> launchProgressBarHandler,
    std::shared_ptr<Brask::Tezra::UI::UICore> uiCore)
    : m_launchProgressBarHandler(std::move(launchProgressBarHandler)), m_uiCore(std::move(uiCore)) {
    // The checks test the members because the parameters have already been moved from and are
    // empty by now.
    if (!m_launchProgressBarHandler) throw Runtime::ArgumentNullException("launchProgressBarHandler");
    if (!m_uiCore) throw Runtime::ArgumentNullException("uiCore");
}

// The order matters: the popup is created and set up first, then given to the handler, and the
// handler goes into the service locator last. Nobody can therefore get the handler from the
// locator before it has its popup, and if popup creation fails the locator is left untouched.
Runtime::Task<void> LaunchProgressBarHandlerInitializer::InitializeAsync() {
    // The loading screen and its bar are optional; without either, the two bar settings are
    // skipped and the popup is still made.
    if (auto* loadingScreen = m_uiCore->LoadingScreen()) {
        if (auto* bar = loadingScreen->ProgressBar()) {
            bar->SetStopAnimationOnSetAmount(true);
            bar->SetCapDeltaTime(true);
        }
    }
    auto* popup = Brask::Tezra::UI::UI::Create<Brask::Tezra::UI::GUIAssetDownloadPopup>(m_uiCore->UIRoot());
    // Create can return null, and throwing here keeps a null popup away from Init and the handler.
    if (popup == nullptr) throw Runtime::InvalidOperationException("The launch progress popup destroyed itself.");
    popup->Init();
    m_launchProgressBarHandler->Initialize(popup);
    ::ServiceLocator<Brask::Tezra::StartScreen::ILaunchProgressBarAnimation>::SetService(m_launchProgressBarHandler);
    return Runtime::CompletedTask();
}

}  // namespace Launch

namespace Brask::Tezra::StartScreen::Initializers {

void RequiredAssetsDownloadInitializer::DescribeType(
    Runtime::TypeDescription<RequiredAssetsDownloadInitializer>& type) {
    type.Annotate(Bootstrap::InitializeAfter<Backend::Initializers::VantorLoginInitializer>());
    type.Annotate(Bootstrap::InitializeAfter<Online::Initializers::ServerCompatibilityInitializer>());
}

RequiredAssetsDownloadInitializer::RequiredAssetsDownloadInitializer(
    std::shared_ptr<Commons::Vantor::IClientVersionInformation> versionInformation)
    : m_versionInformation(std::move(versionInformation)) {
    if (!m_versionInformation) throw Runtime::ArgumentNullException("versionInformation");
}

// Despite the unit's name nothing is downloaded here. It records the running app version under the
// base files key and saves the preferences at once, so the value is stored before units that
// follow this one run.
Runtime::Task<void> RequiredAssetsDownloadInitializer::InitializeAsync() {
    Engine::PlayerPrefs::SetString(kBaseFilesVersionNumberKey, m_versionInformation->AppVersion());
    Engine::PlayerPrefs::Save();
    return Runtime::CompletedTask();
}

}  // namespace Brask::Tezra::StartScreen::Initializers

namespace Brask::Tezra::UIWidgets::Initializers {

void ToastUIInitializer::DescribeType(Runtime::TypeDescription<ToastUIInitializer>& type) {
    type.Annotate(Bootstrap::InitializeAfter<Bootstrap::UICoreInitializer>());
}

ToastUIInitializer::ToastUIInitializer(std::shared_ptr<ToastUIHandler> handler,
                                       std::shared_ptr<UI::IUIRootProvider> uiRoot)
    : m_handler(std::move(handler)), m_uiRoot(std::move(uiRoot)) {
    if (!m_handler) throw Runtime::ArgumentNullException("handler");
    if (!m_uiRoot) throw Runtime::ArgumentNullException("uiRoot");
}

// The root is asked for here and not in the constructor, because only the run of this unit, not
// its construction, is ordered after the UI core.
Runtime::Task<void> ToastUIInitializer::InitializeAsync() {
    m_handler->Initialize(m_uiRoot->UIRoot());
    return Runtime::CompletedTask();
}

}  // namespace Brask::Tezra::UIWidgets::Initializers

namespace Brask::Tezra::StartScreen::Initializers {

void TerrainBlocklistInitializer::DescribeType(Runtime::TypeDescription<TerrainBlocklistInitializer>& type) {
    type.Annotate(Bootstrap::InitializeInGroup(Bootstrap::InitializationGroup::ContentDelivery));
}

// The cast gives null both for a null blocklist and for another implementation of the interface,
// so m_blocklist may be null from here on. The reader may be an empty function too;
// InitializeAsync checks both.
TerrainBlocklistInitializer::TerrainBlocklistInitializer(
    std::shared_ptr<Terrain::Blocklist::ITerrainBlocklist> blocklist, CachedTextReader readCachedText)
    : m_blocklist(std::dynamic_pointer_cast<Terrain::Blocklist::TerrainBlocklist>(std::move(blocklist))),
      m_readCachedText(std::move(readCachedText)) {}

// An empty reader or an empty text ends the unit with the list untouched. A text such as ["A",
// "B"] is parsed into two names, which then replace nothing until parsing has succeeded. Being a
// coroutine, it reports a parse error through its task.
Runtime::Task<void> TerrainBlocklistInitializer::InitializeAsync() {
    std::string text = m_readCachedText ? m_readCachedText(TERRAIN_BLOCKLIST_ASSET_NAME) : std::string();
    if (!text.empty()) {
        // Parsed whole before the list changes, so a bad file leaves it as it was.
        std::vector<std::string> names = Terrain::Blocklist::ParseTerrainBlocklist(text);
        // The check comes after parsing, so a malformed text fails the unit even when there is no
        // list to fill.
        if (m_blocklist) m_blocklist->Initialize(std::move(names));
    }
    co_return;
}

}  // namespace Brask::Tezra::StartScreen::Initializers

namespace Brask::Tezra::Permissions::Initializers {

void PermissionsInitializer::DescribeType(Runtime::TypeDescription<PermissionsInitializer>& type) {
    type.Annotate(Bootstrap::InitializeInGroup(Bootstrap::InitializationGroup::PlayerAuthentication));
}

PermissionsInitializer::PermissionsInitializer(
    std::shared_ptr<Platform::Permissions::AndroidPermissionsInitializer> permissions)
    : m_permissions(std::move(permissions)) {}

// The unit ends when the permission request ends, so whatever is ordered after it waits for the
// player's answers.
Runtime::Task<void> PermissionsInitializer::InitializeAsync() { co_await m_permissions->AskForAllPermissions(); }

}  // namespace Brask::Tezra::Permissions::Initializers

namespace Brask::Tezra::StartScreen::Initializers {

void PigThiefInitializer::DescribeType(Runtime::TypeDescription<PigThiefInitializer>& type) {
    type.Annotate(Bootstrap::InitializeInGroup(Bootstrap::InitializationGroup::LateInitialization));
}

PigThiefInitializer::PigThiefInitializer(std::shared_ptr<Saga::PigThiefController> controller)
    : m_controller(std::move(controller)) {}

// The controller is shared with the rest of the game through the container, so initializing it
// here readies the instance that other services get.
Runtime::Task<void> PigThiefInitializer::InitializeAsync() {
    m_controller->Initialize();
    return Runtime::CompletedTask();
}

}  // namespace Brask::Tezra::StartScreen::Initializers
