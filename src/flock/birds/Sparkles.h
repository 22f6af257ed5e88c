#pragma once
// Bird sparkles: cosmetic particle trails in packs, each pack with a bundle of its own
// ("sparkles_<pack in lower case>") holding "BirdSparklesConfiguration.asset". The sparkle reward
// itself is the reward model's (rewards/ports/flock/SparklesRewardFactories.h).
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "commons/data_access/IReadOnlyRepository.h"
#include "rewards/mapping/ResourceMapper.h"
#include "runtime/tasks/Fwd.h"

namespace Brask::Frameworks::Assets {
class TextAsset;
}
namespace Brask::Frameworks::Assets::AssetBundles {
class IAssetDownloader;
class IBundledAssetLookup;
}  // namespace Brask::Frameworks::Assets::AssetBundles
namespace Brask::Tezra::Sparkles {
class SparkleBlueprint;
}  // namespace Brask::Tezra::Sparkles

namespace Brask::Tezra::Flock::Sparkles {

// "Sparkles-<pack>-<bird>" resource specs: a Sparkles reward of the asked amount and source with
// the data "BirdId" and "PackName". A spec of fewer than three parts fails like any spec the
// handler cannot handle: ArgumentException "Invalid resource spec" on "resourceSpec".
class SparkleResourceHandler final : public Rewards::Mapping::ResourceHandlerBase {
public:
    using Dependencies = std::tuple<std::shared_ptr<Rewards::IRewardFactoryProvider>>;
    explicit SparkleResourceHandler(std::shared_ptr<Rewards::IRewardFactoryProvider> provider);

    // The pack name and bird id of a spec; ArgumentException as above.
    static std::pair<std::string, std::string> PackAndBird(const Rewards::Mapping::ResourceSpec& resourceSpec);

protected:
    std::optional<Rewards::RewardData> CreateData(const Rewards::Mapping::ResourceSpec& resourceSpec) override;
};

class BundleNameBuilder {
public:
    // "sparkles_" + the name in lower case.
    static std::string Get(const std::string& sparkleName);
};

// The server's sparkle blueprints, looked up by id ignoring case.
class SparklesBlueprintProvider {
public:
    // The sparkles blueprint client serves it.
    using BlueprintReader =
        ::Brask::Commons::System::DataAccess::IReadAllRepositoryAsync<Tezra::Sparkles::SparkleBlueprint>;

    explicit SparklesBlueprintProvider(std::shared_ptr<BlueprintReader> blueprints);
    // Calls onSparkleFetched (when set) with the first blueprint of that id and answers whether one
    // was found; errors of the read fault the task.
    Runtime::Task<bool> TryGetActiveAsync(
        std::string sparkleId, std::function<void(const Tezra::Sparkles::SparkleBlueprint&)> onSparkleFetched);

private:
    std::shared_ptr<BlueprintReader> m_blueprints;
};

// Downloads a pack's bundle; completes when the attempt has finished.
class BundleDependenciesDownloader {
public:
    explicit BundleDependenciesDownloader(
        std::shared_ptr<::Brask::Frameworks::Assets::AssetBundles::IAssetDownloader> downloader);
    Runtime::Task<void> DownloadAsync(std::string sparkleId);

private:
    std::shared_ptr<::Brask::Frameworks::Assets::AssetBundles::IAssetDownloader> m_downloader;
};

struct BirdSparkles {
    std::string birdId;
    // The trail object template the bird wears.
    std::string sparklesPrefab;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("birdId", s.birdId);
        v("sparklesPrefab", s.sparklesPrefab);
    }
};

// A pack's configuration asset, JSON with the member names as keys. Templates and the icon are
// named by their resource and sprite names.
struct BirdSparklesConfiguration {
    std::vector<BirdSparkles> m_sparkles;
    std::string m_sparklesIcon;
    // The trail used on screens.
    std::string m_sparklesTrailUIPrefab;

    const std::vector<BirdSparkles>& Sparkles() const { return m_sparkles; }
    const std::string& SparklesIcon() const { return m_sparklesIcon; }
    const std::string& SparklesTrailUIPrefab() const { return m_sparklesTrailUIPrefab; }

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("m_sparkles", s.m_sparkles);
        v("m_sparklesIcon", s.m_sparklesIcon);
        v("m_sparklesTrailUIPrefab", s.m_sparklesTrailUIPrefab);
    }
};

// A pack's configuration out of its downloaded bundle: found and the configuration, or not found.
// Without a lookup the task faults with InvalidOperationException; an asset that does not read as
// a configuration faults it with the reader's error.
class SparklesAssetsProvider {
public:
    static constexpr const char* SPARKLES_CONFIG_ASSET_NAME = "BirdSparklesConfiguration.asset";
    using Dependencies = std::tuple<std::shared_ptr<::Brask::Frameworks::Assets::AssetBundles::IBundledAssetLookup>>;

    explicit SparklesAssetsProvider(
        std::shared_ptr<::Brask::Frameworks::Assets::AssetBundles::IBundledAssetLookup> remoteAssets);
    Runtime::Task<std::pair<bool, std::shared_ptr<const BirdSparklesConfiguration>>> TryGetSparklesConfigurationAsync(
        std::string sparkleId);

private:
    std::shared_ptr<::Brask::Frameworks::Assets::AssetBundles::IBundledAssetLookup> m_remoteAssets;
};

}  // namespace Brask::Tezra::Flock::Sparkles
