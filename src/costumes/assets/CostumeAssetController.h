#pragma once
// Reads the hat sets' bundles through the asset provider that prefers the bundles downloaded from
// the asset drive over those shipped with the game: first by asset key
// ("costumes/<set>/<asset name>", all in lower case), then by name inside the set's bundle. It
// keeps the manifests and line-ups it has read; both tables only grow, and the first loaded
// bundle of a set id wins.
//
// A set whose bundle is on the device neither downloaded nor shipped is an expected absence (an
// offline start before its download): it is skipped with a debug line. A present bundle without a
// readable manifest fails its load.
//
// Asset names: "<set>-<bird>.png" for Basic, "<set>-<bird>-<tier name>.png" otherwise (the tier
// name as written, "Upgraded", "Final"); materials the same with "mat".
//
// Main thread only.

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "costumes/loading/CostumeLoading.h"

namespace Brask::Frameworks::Assets {
class Asset;
}
namespace Brask::Frameworks::Assets::AssetBundles {
class IBundledAssetLookup;
}
namespace Brask::Frameworks::FileSystem {
class IRemoteRepositoryFilePathProvider;
}
namespace Engine {
class Material;
}

namespace Brask::Tezra::Costumes::Assets {

// Whether a set's bundle is on the device, downloaded or shipped.
class ICostumeBundlePresence {
public:
    virtual ~ICostumeBundlePresence() = default;
    virtual bool IsBundlePresent(const std::string& bundleId) = 0;
};

// A downloaded bundle file that exists (when the remote path provider is given) or a shipped one in the
// streaming-assets folder.
class DeviceCostumeBundlePresence final : public ICostumeBundlePresence {
public:
    explicit DeviceCostumeBundlePresence(
        std::shared_ptr<Brask::Frameworks::FileSystem::IRemoteRepositoryFilePathProvider> remotePaths);

    bool IsBundlePresent(const std::string& bundleId) override;

private:
    std::shared_ptr<Brask::Frameworks::FileSystem::IRemoteRepositoryFilePathProvider> m_remotePaths;
};

class CostumeAssetController {
public:
    using CostumeEvolutionTier = GameServer::Common::Models::Costumes::CostumeEvolutionTier;
    using TextAsset = Brask::Frameworks::Assets::TextAsset;

    CostumeAssetController(std::shared_ptr<Brask::Frameworks::Assets::AssetBundles::IBundledAssetLookup> assets,
                           std::shared_ptr<ICostumeBundlePresence> bundles);
    virtual ~CostumeAssetController() = default;

    // Faults with InvalidOperationException "Couldn't load costume bundle: <id>" when the set's
    // bundle is present but has no readable manifest with a plain "Basic" id.
    virtual Runtime::Task<void> LoadCostumeBundleAsync(std::string bundleId);
    virtual std::vector<std::string> ListAvailableSets();
    virtual CostumeSetMap GetAvailableCostumeSets() { return m_setEvolutions; }
    virtual Runtime::Task<std::shared_ptr<Engine::Texture2D>> GetTextureAsync(std::string setId, std::string birdId,
                                                                              CostumeEvolutionTier tier);
    virtual std::shared_ptr<Engine::Texture2D> GetTexture(const std::string& setId, const std::string& birdId,
                                                          CostumeEvolutionTier tier);
    virtual Runtime::Task<std::shared_ptr<Engine::Material>> GetMaterialAsync(std::string setId, std::string birdId,
                                                                              CostumeEvolutionTier tier);
    virtual Runtime::Task<std::shared_ptr<TextAsset>> GetLocalizationAsync(std::string setId);

    std::shared_ptr<Engine::Material> GetMaterial(const std::string& setId, const std::string& birdId,
                                                  CostumeEvolutionTier tier);
    // Null, with a warning, when the set has no "Localization.csv".
    std::shared_ptr<TextAsset> GetLocalization(const std::string& setId);
    std::optional<HatSetLineUpConfiguration> GetLineUpConfiguration(const std::string& hatSetId);

    static std::string GetAssetKey(const std::string& setId, const std::string& assetName);
    static std::string GetAssetName(const std::string& setId, const std::string& birdId, CostumeEvolutionTier tier,
                                    const std::string& fileExtension);
    Runtime::Task<void> TryLoadAndCacheLineUpConfigurationFromAssetBundleAsync(std::string hatSetId);

private:
    // By key, then by name in the set's bundle when that is present; null when neither has it
    // or the set id is not a plain name.
    std::shared_ptr<Brask::Frameworks::Assets::Asset> Find(const std::string& setId, const std::string& assetName,
                                                           bool text);
    Runtime::Task<std::shared_ptr<Brask::Frameworks::Assets::Asset>> FindAsync(std::string setId, std::string assetName,
                                                                               bool text);

    std::shared_ptr<Brask::Frameworks::Assets::AssetBundles::IBundledAssetLookup> m_assets;
    std::shared_ptr<ICostumeBundlePresence> m_bundles;
    CostumeSetMap m_setEvolutions;
    std::unordered_map<std::string, HatSetLineUpConfiguration> m_lineUps;
};

}  // namespace Brask::Tezra::Costumes::Assets
