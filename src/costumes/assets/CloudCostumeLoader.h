#pragma once
// The costume loader of the game, and its material loader: it asks the asset drive to download the
// bundles of every released hat set, then reads every set's bundle through the costume asset
// controller, all at once; the download's result is not awaited for success, so bundles already
// on the device (shipped or downloaded before) load offline too. It then serves the controller's
// textures, materials, localisation tables and line-ups.
//
// Main thread only. Released ids come from the server: only plain ids (letters, digits, '_',
// '-') are loaded; the others are logged and skipped before any name or key is formed.

#include <memory>
#include <string>
#include <vector>

#include "costumes/loading/CostumeLoading.h"
#include "flock/ports/costumes/CostumeMaterialLoader.h"

namespace Brask::Frameworks::Assets {
class IAssetLoader;
}
namespace Brask::Frameworks::Assets::AssetBundles {
class IAssetDownloader;
}
namespace Brask::Tezra::Costumes {
class IReadOnlyReleasedCostumeController;
}

namespace Brask::Tezra::Costumes::Assets {

class CostumeAssetController;
class VantorCostumeLoader;

class CloudCostumeLoader final : public ICostumeLoader, public ICostumeMaterialLoader {
public:
    using Interfaces = std::tuple<ICostumeLoader, ICostumeMaterialLoader>;
    using CostumeEvolutionTier = GameServer::Common::Models::Costumes::CostumeEvolutionTier;
    using TextAsset = Brask::Frameworks::Assets::TextAsset;

    CloudCostumeLoader(std::shared_ptr<Brask::Frameworks::Assets::IAssetLoader> assetLoader,
                       std::shared_ptr<Brask::Frameworks::Assets::AssetBundles::IAssetDownloader> assetDownloader,
                       std::shared_ptr<CostumeAssetController> costumeAssetController,
                       std::shared_ptr<IReadOnlyReleasedCostumeController> releasedCostumes,
                       std::shared_ptr<VantorCostumeLoader> vantorCostumeLoader);

    // True once every bundle load has ended; a failed one is logged and the others stay loaded.
    // Faults when the released list or the download step throws.
    Runtime::Task<bool> LoadCostumes() override;
    std::vector<std::string> ListAvailableSets() override;
    CostumeSetMap GetAvailableCostumeSets() override;
    std::shared_ptr<Engine::Texture2D> GetTexture(const std::string& setId, const std::string& birdId,
                                                  CostumeEvolutionTier tier) override;
    std::shared_ptr<Engine::Material> GetMaterial(const std::string& setId, const std::string& birdId,
                                                  CostumeEvolutionTier tier) override;
    std::shared_ptr<TextAsset> GetLocalization(const std::string& setId) override;
    HatSetLineUpConfiguration GetLineUpConfiguration(const std::string& costumeId) override;
    std::vector<std::string> GetLatestCostumesLoaded() override;

    Runtime::Task<std::shared_ptr<Engine::Texture2D>> GetTextureAsync(std::string setId, std::string birdId,
                                                                      CostumeEvolutionTier tier);
    Runtime::Task<std::shared_ptr<Engine::Material>> GetMaterialAsync(std::string setId, std::string birdId,
                                                                      CostumeEvolutionTier tier);
    Runtime::Task<std::shared_ptr<TextAsset>> GetLocalizationAsync(std::string setId);
    Runtime::Task<bool> DownloadCostumeBundlesAsync(std::vector<std::string> costumeIds);
    Runtime::Task<void> LoadCloudCostumesAsync(std::vector<std::string> costumeIds);

private:
    std::shared_ptr<Brask::Frameworks::Assets::IAssetLoader> m_assetLoader;
    std::shared_ptr<Brask::Frameworks::Assets::AssetBundles::IAssetDownloader> m_assetDownloader;
    std::shared_ptr<CostumeAssetController> m_costumeAssetController;
    std::shared_ptr<IReadOnlyReleasedCostumeController> m_releasedCostumes;
    std::shared_ptr<VantorCostumeLoader> m_vantorCostumeLoader;
};

}  // namespace Brask::Tezra::Costumes::Assets
