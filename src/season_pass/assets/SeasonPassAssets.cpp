/*
 * Fetches what a season's look is made of, from two independent sources. The skin comes by bundle:
 * SeasonPassAssetDownloader requests the download, and SeasonPassAssetProvider later reads the
 * configuration out of the bundle, the two agreeing on its name through BundleNameBuilder. The
 * sparkle icon and trail come from the flock's sparkle packs, and both go through ActivePack. A
 * missing skin is an ordinary "not found" answer, while a missing pack is an exception.
 */
#include "season_pass/assets/SeasonPassAssets.h"

#include "commons/assets/Asset.h"
#include "commons/assets/IAssetDownloader.h"
#include "commons/assets/IRemoteBundledAssetProvider.h"
#include "commons/system/ServiceLocator.h"
#include "engine/content/Templates.h"
#include "flock/birds/Sparkles.h"
#include "runtime/Exception.h"
#include "runtime/json/JsonRecord.h"
#include "runtime/tasks/Task.h"
#include "runtime/text/StringUtil.h"

namespace Brask::Tezra::SeasonPass::Assets {

namespace Bundles = ::Brask::Frameworks::Assets::AssetBundles;

// Skins that differ only in case share one bundle: "Winter" and "WINTER" both give
// "seasonpass_winter". An empty skin gives the bare prefix and is not refused here.
std::string BundleNameBuilder::Get(const std::string& seasonSkin) {
    return SEASON_PASS_PREFIX + Runtime::ToLowerInvariant(seasonSkin);
}

SeasonPassAssetDownloader::SeasonPassAssetDownloader(std::shared_ptr<Bundles::IAssetDownloader> bundleDownloader)
    : m_bundleDownloader(std::move(bundleDownloader)) {
    if (!m_bundleDownloader) throw Runtime::ArgumentNullException("bundleDownloader");
}

Runtime::Task<void> SeasonPassAssetDownloader::DownloadAsync(std::string seasonSkin) {
    // The downloader's answer is dropped here, so a completed task does not prove that the bundle
    // is there; TryGetSeasonSkinConfig tells.
    co_await m_bundleDownloader->TryDownloadAssetBundleAsync(BundleNameBuilder::Get(seasonSkin));
}

std::shared_ptr<SeasonPassAssetDownloader> AssetDownloaderFactory::Create() {
    auto downloader = ::ServiceLocator<Bundles::IAssetDownloader>::Service();
    // Tested here so that the caller sees a missing service as a state error, before the
    // constructor would report a null argument. The object made shares ownership of the located
    // downloader and keeps using it if another is located later.
    if (!downloader) throw Runtime::InvalidOperationException("No asset downloader is located");
    return std::make_shared<SeasonPassAssetDownloader>(std::move(downloader));
}

SeasonPassAssetProvider::SeasonPassAssetProvider(
    std::shared_ptr<Bundles::IRemoteBundledAssetProvider> bundledAssetsProvider,
    std::shared_ptr<Flock::Sparkles::SparklesAssetsProvider> sparklesAssetsProvider)
    : m_bundledAssetsProvider(std::move(bundledAssetsProvider)),
      m_sparklesAssetsProvider(std::move(sparklesAssetsProvider)) {
    if (!m_bundledAssetsProvider) throw Runtime::ArgumentNullException("bundledAssetsProvider");
    if (!m_sparklesAssetsProvider) throw Runtime::ArgumentNullException("sparklesAssetsProvider");
}

Runtime::Task<std::pair<bool, std::shared_ptr<const SeasonSkinConfiguration>>>
SeasonPassAssetProvider::TryGetSeasonSkinConfig(std::string seasonSkin) {
    using Result = std::pair<bool, std::shared_ptr<const SeasonSkinConfiguration>>;
    std::pair<bool, std::shared_ptr<::Brask::Frameworks::Assets::TextAsset>> found =
        co_await m_bundledAssetsProvider->TryGetAssetAsync<::Brask::Frameworks::Assets::TextAsset>(
            SEASON_SKIN_CONFIGURATION, BundleNameBuilder::Get(seasonSkin));
    if (!found.first) co_return Result(false, nullptr);
    // The text is parsed anew at each call and nothing is cached, so two calls for one skin yield
    // two separate objects.
    co_return Result(true, std::make_shared<const SeasonSkinConfiguration>(
                               Runtime::Json::Deserialize<SeasonSkinConfiguration>(found.second->Text())));
}

namespace {

// Gives the callers a pack they can use without a null check, since a pack reported as found but
// null is refused as well. The operation serves only the message: a call from GetSparklesIconAsync
// starts it with "[GetSparklesIconAsync]".
Runtime::Task<std::shared_ptr<const Flock::Sparkles::BirdSparklesConfiguration>> ActivePack(
    std::shared_ptr<Flock::Sparkles::SparklesAssetsProvider> sparkles, std::string sparkleId, std::string operation) {
    std::pair<bool, std::shared_ptr<const Flock::Sparkles::BirdSparklesConfiguration>> found =
        co_await sparkles->TryGetSparklesConfigurationAsync(sparkleId);
    if (!found.first || !found.second)
        throw Runtime::InvalidOperationException(
            "[" + operation + "] Could not fetch an active sparkle configuration for sparkle id " + sparkleId);
    co_return found.second;
}

}  // namespace

Runtime::Task<std::string> SeasonPassAssetProvider::GetSparklesIconAsync(std::string sparkleId) {
    // The name is written out by hand, so a renamed method needs its text changed too; the same
    // holds for the trail below.
    std::shared_ptr<const Flock::Sparkles::BirdSparklesConfiguration> pack =
        co_await ActivePack(m_sparklesAssetsProvider, sparkleId, "GetSparklesIconAsync");
    co_return pack->SparklesIcon();
}

Runtime::Task<Engine::GameObject*> SeasonPassAssetProvider::GetSparklesTrailUITemplate(std::string sparkleId) {
    std::shared_ptr<const Flock::Sparkles::BirdSparklesConfiguration> pack =
        co_await ActivePack(m_sparklesAssetsProvider, sparkleId, "GetSparklesTrailUITemplate");
    // Nothing is instantiated here: the caller receives what Prototype returns and makes its own
    // copy to show.
    co_return Engine::Templates::Prototype(pack->SparklesTrailUIPrefab());
}

}  // namespace Brask::Tezra::SeasonPass::Assets
