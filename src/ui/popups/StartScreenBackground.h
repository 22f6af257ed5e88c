#pragma once
// The start screen's background: the template "Background" of the bundle the master configuration
// names, downloaded during launch; when that bundle cannot be used, the last bundle that worked on
// this device, and last the background built into the application.
//
// Main thread only.

#include <memory>
#include <string>
#include <tuple>
#include <utility>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "runtime/tasks/Task.h"
#include "ui/popups/StartScreenConfiguration.h"

namespace Brask::Frameworks::Assets {
class Asset;
class IAssetLoader;
namespace AssetBundles {
class IAssetDownloader;
class IRemoteBundledAssetProvider;
}  // namespace AssetBundles
}  // namespace Brask::Frameworks::Assets

namespace Brask::Tezra::UI::StartScreen {

using StartScreenConfigurationProvider = Commons::Configuration::IConfigurationDataProvider<StartScreenConfiguration>;
using BackgroundTemplate = std::shared_ptr<::Brask::Frameworks::Assets::Asset>;

// The device preference of the last bundle id that produced a background.
class StartScreenAssetDataRepository {
public:
    static constexpr const char* LAST_LOADED_SCREEN_KEY =
        "Brask.Tezra.Frameworks.Assets.StartScreen.LastSuccessfullyLoadedBackground";

    // Empty when none is stored.
    std::string GetLastSuccessfullyLoadedBackground() const;
    void SetSuccessfullyLoadedBackground(const std::string& path);
};

class StartScreenAssetDownloader {
public:
    using Dependencies = std::tuple<std::shared_ptr<::Brask::Frameworks::Assets::AssetBundles::IAssetDownloader>,
                                    std::shared_ptr<StartScreenConfigurationProvider>>;

    StartScreenAssetDownloader(
        std::shared_ptr<::Brask::Frameworks::Assets::AssetBundles::IAssetDownloader> bundleDownloader,
        std::shared_ptr<StartScreenConfigurationProvider> configurationDataProvider);

    // Downloads the configured bundle unless none is configured or only the built-in background is
    // used; a failed download is silent (the provider falls back).
    Runtime::Task<void> DownloadAsync();

private:
    std::shared_ptr<::Brask::Frameworks::Assets::AssetBundles::IAssetDownloader> m_bundleDownloader;
    std::shared_ptr<StartScreenConfigurationProvider> m_configurationDataProvider;
};

class StartScreenAssetPathProvider {
public:
    StartScreenAssetPathProvider(std::shared_ptr<StartScreenConfigurationProvider> configurationDataProvider,
                                 std::shared_ptr<StartScreenAssetDataRepository> dataRepository);

    std::string GetBackgroundPathFromConfiguration() const;
    std::string GetLastSuccessfullyLoadedBackgroundPath() const;

private:
    std::shared_ptr<StartScreenAssetDataRepository> m_dataRepository;
    std::shared_ptr<StartScreenConfigurationProvider> m_configurationDataProvider;
};

class StartScreenAssetProvider {
public:
    static constexpr const char* BACKGROUND_ASSET_NAME = "Background";
    static constexpr const char* DEFAULT_BACKGROUND_RESOURCE_PATH = "StartScreen/StartScreenBackground";

    StartScreenAssetProvider(
        std::shared_ptr<::Brask::Frameworks::Assets::AssetBundles::IRemoteBundledAssetProvider> bundledAssetProvider,
        std::shared_ptr<StartScreenAssetPathProvider> startScreenAssetPathProvider,
        std::shared_ptr<StartScreenAssetDataRepository> dataRepository,
        std::shared_ptr<::Brask::Frameworks::Assets::IAssetLoader> assetLoader);

    // The configured bundle's background, else the last good bundle's, else the built-in one.
    Runtime::Task<BackgroundTemplate> GetBackgroundTemplateOrDefault();
    // (true, template) when the bundle holds "Background", which makes it the last good bundle.
    Runtime::Task<std::pair<bool, BackgroundTemplate>> LoadBackgroundAssetAsync(std::string assetPath);
    Runtime::Task<BackgroundTemplate> GetFallbackBackgroundTemplateAsync();
    Runtime::Task<BackgroundTemplate> GetBackgroundFromResources(std::string resourcePath);

private:
    std::shared_ptr<::Brask::Frameworks::Assets::AssetBundles::IRemoteBundledAssetProvider> m_bundledAssetProvider;
    std::shared_ptr<StartScreenAssetPathProvider> m_startScreenAssetPathProvider;
    std::shared_ptr<StartScreenAssetDataRepository> m_dataRepository;
    std::shared_ptr<::Brask::Frameworks::Assets::IAssetLoader> m_assetLoader;
};

}  // namespace Brask::Tezra::UI::StartScreen
