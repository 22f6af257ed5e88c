#pragma once
// A costume loader over the backend's asset drive: it fetches the bundles of released costumes
// whose evolution its reader does not hold yet as raw data, opens them from memory one after
// another and hands them to its own reader. The registered costume loader keeps one only to report
// its list of latest costumes loaded.
//
// Main thread only. Set ids come from the server: only plain ids (letters, digits, '_', '-')
// become bundle file names; the others are logged and skipped.

#include <memory>
#include <string>
#include <vector>

#include "costumes/loading/CostumeLoading.h"

namespace Brask::Frameworks::Assets {
class IAssetLoader;
}
namespace Brask::Tezra::Commons::Assets {
class IAssetDataDownloader;
}
namespace Brask::Tezra::Commons::AssetBundles {
class IAssetBundleLoader;
}
namespace Brask::Tezra::Commons::Logging {
class IDebugLogger;
}
namespace Engine {
class Material;
}

namespace Brask::Tezra::Costumes {
class IReadOnlyReleasedCostumeController;
}

namespace Brask::Tezra::Costumes::Assets {

class AssetBundleCostumeReader;

class VantorCostumeLoader final {
public:
    using CostumeEvolutionTier = GameServer::Common::Models::Costumes::CostumeEvolutionTier;

    // `logger` may be null.
    VantorCostumeLoader(std::shared_ptr<Brask::Frameworks::Assets::IAssetLoader> assetLoader,
                        std::shared_ptr<Commons::Assets::IAssetDataDownloader> assetDataDownloader,
                        std::shared_ptr<AssetBundleCostumeReader> reader,
                        std::shared_ptr<IReadOnlyReleasedCostumeController> releasedCostumes,
                        std::shared_ptr<Commons::AssetBundles::IAssetBundleLoader> bundleLoader,
                        std::shared_ptr<Commons::Logging::IDebugLogger> logger = nullptr);

    // False when no released costume is missing from the reader, or none of them loaded.
    Runtime::Task<bool> LoadCostumes();
    bool ShouldLoadFromTheCloud(const std::string& costumeId, CostumeEvolutionTier tier);
    bool ContainsCostumeEvolution(const std::string& costumeId, CostumeEvolutionTier tier);
    // True when at least one of the bundles was added to the reader.
    Runtime::Task<bool> LoadCloudCostumes(std::vector<std::string> costumeIds);

    std::vector<std::string> ListAvailableSets();
    CostumeSetMap GetAvailableCostumeSets();
    std::shared_ptr<Engine::Texture2D> GetTexture(const std::string& setId, const std::string& birdId,
                                                  CostumeEvolutionTier tier);
    std::shared_ptr<Engine::Material> GetMaterial(const std::string& setId, const std::string& birdId,
                                                  CostumeEvolutionTier tier);
    std::shared_ptr<Brask::Frameworks::Assets::TextAsset> GetLocalization(const std::string& setId);
    // The reader's line-up, else the built-in fallback line-up.
    HatSetLineUpConfiguration GetLineUpConfiguration(const std::string& costumeId);
    const std::vector<std::string>& GetLatestCostumesLoaded() const { return m_latestCostumesLoaded; }

    // The resource "FallbackHatSetLineUpConfiguration"; an empty line-up, with an error line, when
    // it is missing or unreadable.
    static HatSetLineUpConfiguration LoadFallbackLineUp(Brask::Frameworks::Assets::IAssetLoader* assetLoader);

private:
    std::shared_ptr<Brask::Frameworks::Assets::IAssetLoader> m_assetLoader;
    std::shared_ptr<Commons::Assets::IAssetDataDownloader> m_assetDataDownloader;
    std::shared_ptr<AssetBundleCostumeReader> m_reader;
    std::shared_ptr<IReadOnlyReleasedCostumeController> m_releasedCostumes;
    std::shared_ptr<Commons::AssetBundles::IAssetBundleLoader> m_bundleLoader;
    std::shared_ptr<Commons::Logging::IDebugLogger> m_logger;
    std::vector<std::string> m_latestCostumesLoaded;
};

}  // namespace Brask::Tezra::Costumes::Assets
