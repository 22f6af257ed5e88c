/*
 * Fetches the start screen's configured asset bundle and later picks the background template to
 * show, trying sources in a fixed order. The downloader and the path provider read the same
 * configuration value, so the bundle that is fetched is the one looked up first. A successful
 * bundle load writes its id to a device preference, and that stored id is the second source on
 * later calls. The resource built into the application comes last.
 */
#include "ui/popups/StartScreenBackground.h"

#include "commons/assets/Asset.h"
#include "commons/assets/IAssetDownloader.h"
#include "commons/assets/IAssetLoader.h"
#include "commons/assets/IRemoteBundledAssetProvider.h"
#include "engine/PlayerPrefs.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::UI::StartScreen {

using ::Brask::Frameworks::Assets::Asset;

std::string StartScreenAssetDataRepository::GetLastSuccessfullyLoadedBackground() const {
    return Engine::PlayerPrefs::GetString(LAST_LOADED_SCREEN_KEY, "");
}

void StartScreenAssetDataRepository::SetSuccessfullyLoadedBackground(const std::string& path) {
    Engine::PlayerPrefs::SetString(LAST_LOADED_SCREEN_KEY, path);
}

StartScreenAssetDownloader::StartScreenAssetDownloader(
    std::shared_ptr<::Brask::Frameworks::Assets::AssetBundles::IAssetDownloader> bundleDownloader,
    std::shared_ptr<StartScreenConfigurationProvider> configurationDataProvider)
    : m_bundleDownloader(std::move(bundleDownloader)),
      m_configurationDataProvider(std::move(configurationDataProvider)) {
    if (!m_bundleDownloader) throw Runtime::ArgumentNullException("bundleDownloader");
    if (!m_configurationDataProvider) throw Runtime::ArgumentNullException("configurationDataProvider");
}

Runtime::Task<void> StartScreenAssetDownloader::DownloadAsync() {
    const StartScreenConfiguration configuration = m_configurationDataProvider->GetConfiguration();
    // Either condition completes the task without touching the downloader. The configuration is a
    // local copy, so the bundle name passed on below stays valid while the download is awaited.
    if (configuration.UseOnlyBackgroundFromResources || configuration.StartScreenAssetBundle.empty()) co_return;
    co_await m_bundleDownloader->TryDownloadAssetBundleAsync(configuration.StartScreenAssetBundle);
}

StartScreenAssetPathProvider::StartScreenAssetPathProvider(
    std::shared_ptr<StartScreenConfigurationProvider> configurationDataProvider,
    std::shared_ptr<StartScreenAssetDataRepository> dataRepository)
    : m_dataRepository(std::move(dataRepository)), m_configurationDataProvider(std::move(configurationDataProvider)) {
    if (!m_dataRepository) throw Runtime::ArgumentNullException("dataRepository");
    if (!m_configurationDataProvider) throw Runtime::ArgumentNullException("configurationDataProvider");
}

// The "path" is the configured bundle's name, the same string DownloadAsync hands to the
// downloader; empty means none is configured.
std::string StartScreenAssetPathProvider::GetBackgroundPathFromConfiguration() const {
    return m_configurationDataProvider->GetConfiguration().StartScreenAssetBundle;
}

std::string StartScreenAssetPathProvider::GetLastSuccessfullyLoadedBackgroundPath() const {
    return m_dataRepository->GetLastSuccessfullyLoadedBackground();
}

StartScreenAssetProvider::StartScreenAssetProvider(
    std::shared_ptr<::Brask::Frameworks::Assets::AssetBundles::IRemoteBundledAssetProvider> bundledAssetProvider,
    std::shared_ptr<StartScreenAssetPathProvider> startScreenAssetPathProvider,
    std::shared_ptr<StartScreenAssetDataRepository> dataRepository,
    std::shared_ptr<::Brask::Frameworks::Assets::IAssetLoader> assetLoader)
    : m_bundledAssetProvider(std::move(bundledAssetProvider)),
      m_startScreenAssetPathProvider(std::move(startScreenAssetPathProvider)),
      m_dataRepository(std::move(dataRepository)),
      m_assetLoader(std::move(assetLoader)) {
    if (!m_bundledAssetProvider) throw Runtime::ArgumentNullException("bundledAssetProvider");
    if (!m_startScreenAssetPathProvider) throw Runtime::ArgumentNullException("startScreenAssetPathProvider");
    if (!m_dataRepository) throw Runtime::ArgumentNullException("dataRepository");
    if (!m_assetLoader) throw Runtime::ArgumentNullException("assetLoader");
}

Runtime::Task<BackgroundTemplate> StartScreenAssetProvider::GetBackgroundTemplateOrDefault() {
    const std::string configured = m_startScreenAssetPathProvider->GetBackgroundPathFromConfiguration();
    // Each step is left only by a successful load. If "b2" is configured but not found and "b1" is
    // stored, "b1" is tried next and returned if it loads. If the stored id equals the configured
    // one, that bundle is simply asked a second time. With both strings empty, no bundle is asked.
    if (!configured.empty()) {
        auto [loaded, background] = co_await LoadBackgroundAssetAsync(configured);
        if (loaded) co_return background;
    }
    const std::string lastGood = m_startScreenAssetPathProvider->GetLastSuccessfullyLoadedBackgroundPath();
    if (!lastGood.empty()) {
        auto [loaded, background] = co_await LoadBackgroundAssetAsync(lastGood);
        if (loaded) co_return background;
    }
    co_return co_await GetFallbackBackgroundTemplateAsync();
}

// assetPath is taken by value because the coroutine still needs it after the await, when a
// caller's string may be gone.
Runtime::Task<std::pair<bool, BackgroundTemplate>> StartScreenAssetProvider::LoadBackgroundAssetAsync(
    std::string assetPath) {
    auto [found, background] =
        co_await m_bundledAssetProvider->TryGetAssetAsync<Asset>(BACKGROUND_ASSET_NAME, assetPath);
    // A miss leaves the preference untouched, so a new bundle that cannot be used does not
    // displace the id of the one that worked before.
    if (!found) co_return std::pair<bool, BackgroundTemplate>(false, nullptr);
    m_dataRepository->SetSuccessfullyLoadedBackground(assetPath);
    co_return std::pair<bool, BackgroundTemplate>(true, std::move(background));
}

// Nothing is recorded on this route, so the built-in background never replaces the stored bundle
// id and the next call tries the bundles again.
Runtime::Task<BackgroundTemplate> StartScreenAssetProvider::GetFallbackBackgroundTemplateAsync() {
    return GetBackgroundFromResources(DEFAULT_BACKGROUND_RESOURCE_PATH);
}

Runtime::Task<BackgroundTemplate> StartScreenAssetProvider::GetBackgroundFromResources(std::string resourcePath) {
    return m_assetLoader->LoadAsync<Asset>(resourcePath);
}

}  // namespace Brask::Tezra::UI::StartScreen
