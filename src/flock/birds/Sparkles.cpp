/*
 * Turns a sparkle resource spec into reward data, and gets a pack's configuration from the
 * server's blueprints and asset bundles. The fetching classes do not call one another: a caller
 * looks the blueprint up, downloads the bundle, then reads the configuration out of it. Download
 * and read meet only in the bundle name, which both take from BundleNameBuilder.
 */
#include "flock/birds/Sparkles.h"

#include "commons/assets/Asset.h"
#include "commons/assets/IAssetDownloader.h"
#include "commons/assets/IBundledAssetLookup.h"
#include "rewards/core/RewardData.h"
#include "runtime/Exception.h"
#include "runtime/json/JsonRecord.h"
#include "runtime/tasks/Cancellation.h"
#include "runtime/tasks/Task.h"
#include "runtime/text/StringUtil.h"
#include "server/ports/rewards/SparkleBlueprint.h"

namespace Brask::Tezra::Flock::Sparkles {

using Rewards::Mapping::ResourceSpec;

SparkleResourceHandler::SparkleResourceHandler(std::shared_ptr<Rewards::IRewardFactoryProvider> provider)
    : ResourceHandlerBase("Sparkles", std::move(provider), Rewards::RewardModels::RewardType::Sparkles,
                          Creation::Full) {}

// Splits at every '-', so "Sparkles-Neon-red" gives {"Neon", "red"}. Parts after the third are
// ignored, and the first is not compared with "Sparkles" here. An absent ResourceId is split as an
// empty string and ends in the same exception as a short spec.
std::pair<std::string, std::string> SparkleResourceHandler::PackAndBird(const ResourceSpec& resourceSpec) {
    const std::vector<std::string> parts = Runtime::Split(resourceSpec.ResourceId.value_or(""), '-');
    if (parts.size() < 3) throw Runtime::ArgumentException("Invalid resource spec", "resourceSpec");
    return {parts[1], parts[2]};
}

// The spec is parsed before any data is built, so a bad one throws out of here and never yields an
// empty optional.
std::optional<Rewards::RewardData> SparkleResourceHandler::CreateData(const ResourceSpec& resourceSpec) {
    auto [pack, bird] = PackAndBird(resourceSpec);
    Rewards::RewardData data;
    data.insert_or_assign("BirdId", Rewards::Box(std::move(bird)));
    data.insert_or_assign("PackName", Rewards::Box(std::move(pack)));
    return data;
}

// "Neon" and "NEON" both give "sparkles_neon", so the casing of an id cannot make the download and
// the lookup name different bundles.
std::string BundleNameBuilder::Get(const std::string& sparkleName) {
    return "sparkles_" + Runtime::ToLowerInvariant(sparkleName);
}

SparklesBlueprintProvider::SparklesBlueprintProvider(std::shared_ptr<BlueprintReader> blueprints)
    : m_blueprints(std::move(blueprints)) {
    if (!m_blueprints) throw Runtime::ArgumentNullException("blueprints");
}

// The id is taken by value because the coroutine still needs it after the read has suspended.
Runtime::Task<bool> SparklesBlueprintProvider::TryGetActiveAsync(
    std::string sparkleId, std::function<void(const Tezra::Sparkles::SparkleBlueprint&)> onSparkleFetched) {
    std::vector<std::shared_ptr<Tezra::Sparkles::SparkleBlueprint>> all =
        co_await m_blueprints->GetAllAsync(Runtime::CancellationToken());
    // Null entries are skipped. The callback runs before the task completes, with a reference to
    // an object the local list holds; it should copy what it needs later.
    for (const auto& blueprint : all) {
        if (blueprint && Runtime::ToLowerInvariant(blueprint->Id()) == Runtime::ToLowerInvariant(sparkleId)) {
            if (onSparkleFetched) onSparkleFetched(*blueprint);
            co_return true;
        }
    }
    co_return false;
}

BundleDependenciesDownloader::BundleDependenciesDownloader(
    std::shared_ptr<::Brask::Frameworks::Assets::AssetBundles::IAssetDownloader> downloader)
    : m_downloader(std::move(downloader)) {
    if (!m_downloader) throw Runtime::ArgumentNullException("downloader");
}

Runtime::Task<void> BundleDependenciesDownloader::DownloadAsync(std::string sparkleId) {
    co_await m_downloader->TryDownloadAssetBundleAsync(BundleNameBuilder::Get(Runtime::ToLowerInvariant(sparkleId)));
}

SparklesAssetsProvider::SparklesAssetsProvider(
    std::shared_ptr<::Brask::Frameworks::Assets::AssetBundles::IBundledAssetLookup> remoteAssets)
    : m_remoteAssets(std::move(remoteAssets)) {}

Runtime::Task<std::pair<bool, std::shared_ptr<const BirdSparklesConfiguration>>>
SparklesAssetsProvider::TryGetSparklesConfigurationAsync(std::string sparkleId) {
    // The constructor accepts a null lookup, so the check is made here, at the first use.
    if (!m_remoteAssets) throw Runtime::InvalidOperationException("No bundled asset lookup is registered");
    std::pair<bool, std::shared_ptr<::Brask::Frameworks::Assets::TextAsset>> found =
        co_await m_remoteAssets->TryGetAssetAsync<::Brask::Frameworks::Assets::TextAsset>(
            SPARKLES_CONFIG_ASSET_NAME, BundleNameBuilder::Get(sparkleId));
    // The asset pointer is read only past this test; "not found" is a normal answer with a null
    // configuration, not an error.
    if (!found.first) co_return std::pair<bool, std::shared_ptr<const BirdSparklesConfiguration>>(false, nullptr);
    co_return std::pair<bool, std::shared_ptr<const BirdSparklesConfiguration>>(
        true, std::make_shared<const BirdSparklesConfiguration>(
                  Runtime::Json::Deserialize<BirdSparklesConfiguration>(found.second->Text())));
}

}  // namespace Brask::Tezra::Flock::Sparkles
