#pragma once
// A season's look: its skin, shipped in a downloadable bundle "seasonpass_<skin in lower case>"
// whose "SeasonSkinConfiguration.asset" names the four skin images, and its sparkle pack (the
// flock's packs, found by the season's sparkle id), whose icon and screen trail the season's
// screens show.
//
// Main thread only.

#include <memory>
#include <string>
#include <tuple>
#include <utility>

#include "runtime/tasks/Fwd.h"

namespace Brask::Frameworks::Assets::AssetBundles {
class IAssetDownloader;
class IRemoteBundledAssetProvider;
}  // namespace Brask::Frameworks::Assets::AssetBundles
namespace Brask::Tezra::Flock::Sparkles {
class SparklesAssetsProvider;
}
namespace Engine {
class GameObject;
}

namespace Brask::Tezra::SeasonPass::Assets {

class BundleNameBuilder {
public:
    static constexpr const char* SEASON_PASS_PREFIX = "seasonpass_";
    // The prefix followed by the skin name in lower case: "Winter" gives "seasonpass_winter".
    static std::string Get(const std::string& seasonSkin);
};

// Downloads a skin's bundle. Whether the download succeeded is not reported (a failed one shows
// later as a skin configuration that is not found); only an error of the downloader faults it.
class SeasonPassAssetDownloader {
public:
    explicit SeasonPassAssetDownloader(
        std::shared_ptr<::Brask::Frameworks::Assets::AssetBundles::IAssetDownloader> bundleDownloader);
    virtual ~SeasonPassAssetDownloader() = default;

    virtual Runtime::Task<void> DownloadAsync(std::string seasonSkin);

private:
    std::shared_ptr<::Brask::Frameworks::Assets::AssetBundles::IAssetDownloader> m_bundleDownloader;
};

// Makes downloaders over the application's asset downloader, taken from the service locator at
// each Create; InvalidOperationException while none is located.
class AssetDownloaderFactory {
public:
    virtual ~AssetDownloaderFactory() = default;
    virtual std::shared_ptr<SeasonPassAssetDownloader> Create();
};

// The skin configuration asset: JSON with the member names as keys, each image named by its
// sprite name. Members the asset leaves out stay empty.
struct SeasonSkinConfiguration {
    std::string EventBackground;
    std::string SeasonBackground;
    std::string LeftDecoration;
    std::string RightDecoration;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("EventBackground", s.EventBackground);
        v("SeasonBackground", s.SeasonBackground);
        v("LeftDecoration", s.LeftDecoration);
        v("RightDecoration", s.RightDecoration);
    }
};

class SeasonPassAssetProvider {
public:
    static constexpr const char* SEASON_SKIN_CONFIGURATION = "SeasonSkinConfiguration.asset";
    using Dependencies =
        std::tuple<std::shared_ptr<::Brask::Frameworks::Assets::AssetBundles::IRemoteBundledAssetProvider>,
                   std::shared_ptr<Flock::Sparkles::SparklesAssetsProvider>>;

    SeasonPassAssetProvider(
        std::shared_ptr<::Brask::Frameworks::Assets::AssetBundles::IRemoteBundledAssetProvider> bundledAssetsProvider,
        std::shared_ptr<Flock::Sparkles::SparklesAssetsProvider> sparklesAssetsProvider);
    virtual ~SeasonPassAssetProvider() = default;

    // Found and the configuration out of the skin's downloaded bundle; not found when the bundle
    // or the asset is missing. An asset that does not read as a configuration faults the task with
    // the reader's error.
    virtual Runtime::Task<std::pair<bool, std::shared_ptr<const SeasonSkinConfiguration>>> TryGetSeasonSkinConfig(
        std::string seasonSkin);
    // The pack's icon (its sprite name) and its screen trail (the template's prototype, to copy).
    // A pack that is not active faults the task with InvalidOperationException "[<operation>]
    // Could not fetch an active sparkle configuration for sparkle id <id>".
    virtual Runtime::Task<std::string> GetSparklesIconAsync(std::string sparkleId);
    virtual Runtime::Task<Engine::GameObject*> GetSparklesTrailUITemplate(std::string sparkleId);

private:
    std::shared_ptr<::Brask::Frameworks::Assets::AssetBundles::IRemoteBundledAssetProvider> m_bundledAssetsProvider;
    std::shared_ptr<Flock::Sparkles::SparklesAssetsProvider> m_sparklesAssetsProvider;
};

}  // namespace Brask::Tezra::SeasonPass::Assets
