#pragma once
// Reads hat sets out of asset bundles already open in memory, one bundle per set: it keeps the
// open bundles, the sets' manifests and line-ups, and caches every texture and material it has
// looked up (a missing one as none, so the bundle is asked once). UnloadAll closes the bundles
// and empties the caches; the manifests and line-ups stay.
//
// Asset names in a bundle: "Manifest.json", "Localization.csv", "HatSetLineUpConfiguration",
// "<set>-<bird>.png" for Basic and "<set>-<bird>-<tier in lower case>.png" otherwise; materials
// the same with "mat".
//
// Main thread only.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "costumes/loading/CostumeLoading.h"
#include "engine/Application.h"

namespace Brask::Frameworks::Assets {
class Asset;
}
namespace Brask::Frameworks::Assets::AssetBundles {
class AssetBundle;
}
namespace Engine {
class Material;
}

namespace Brask::Tezra::Costumes::Assets {

class IAssetBundleCostumeReader {
public:
    using CostumeEvolutionTier = GameServer::Common::Models::Costumes::CostumeEvolutionTier;
    using AssetBundle = Brask::Frameworks::Assets::AssetBundles::AssetBundle;

    virtual ~IAssetBundleCostumeReader() = default;
    // InvalidOperationException for a bundle without a readable manifest or without its "Basic"
    // entry, or a second line-up for a set that has one; nothing is kept then.
    virtual void AddAssetBundle(std::shared_ptr<AssetBundle> bundle) = 0;
    virtual std::vector<std::string> ListAvailableSets() = 0;
    virtual CostumeSetMap GetAvailableCostumeSets() = 0;
    virtual bool ContainsCostumeEvolution(const std::string& costumeId, CostumeEvolutionTier tier) = 0;
    virtual std::shared_ptr<Engine::Texture2D> GetTexture(const std::string& setId, const std::string& birdId,
                                                          CostumeEvolutionTier tier) = 0;
    // Whether the set's bundle is held.
    virtual bool ContainsCostumeSet(const std::string& setId) = 0;
    virtual std::shared_ptr<Engine::Material> GetMaterial(const std::string& setId, const std::string& birdId,
                                                          CostumeEvolutionTier tier) = 0;
    virtual std::shared_ptr<Brask::Frameworks::Assets::TextAsset> GetLocalization(const std::string& setId) = 0;
    virtual std::optional<HatSetLineUpConfiguration> GetLineUpConfiguration(const std::string& hatSetId) = 0;
};

class AssetBundleCostumeReader final : public IAssetBundleCostumeReader {
public:
    void AddAssetBundle(std::shared_ptr<AssetBundle> bundle) override;
    std::vector<std::string> ListAvailableSets() override;
    CostumeSetMap GetAvailableCostumeSets() override { return m_setEvolutions; }
    bool ContainsCostumeEvolution(const std::string& costumeId, CostumeEvolutionTier tier) override;
    std::shared_ptr<Engine::Texture2D> GetTexture(const std::string& setId, const std::string& birdId,
                                                  CostumeEvolutionTier tier) override;
    bool ContainsCostumeSet(const std::string& setId) override;
    std::shared_ptr<Engine::Material> GetMaterial(const std::string& setId, const std::string& birdId,
                                                  CostumeEvolutionTier tier) override;
    std::shared_ptr<Brask::Frameworks::Assets::TextAsset> GetLocalization(const std::string& setId) override;
    std::optional<HatSetLineUpConfiguration> GetLineUpConfiguration(const std::string& hatSetId) override;

    bool HasSets() const { return !m_setEvolutions.empty(); }
    void UnloadAll();

    // "<id in lower case>_<platform word>.asset": "ios" on an iPhone, "android" everywhere else.
    static std::string GetAssetBundleName(const std::string& costumeId);
    static std::string GetAssetBundleName(const std::string& costumeId, Engine::RuntimePlatform platform);
    static std::string GetAssetName(const std::string& setId, const std::string& birdId, CostumeEvolutionTier tier,
                                    const std::string& fileExtension);
    void TryLoadAndCacheLineUpConfigurationFromAssetBundle(const std::string& hatSetId, const AssetBundle& bundle);
    // False when the set's bundle is not held; true otherwise, with the asset or null.
    bool TryLoadAssetFromCachedBundle(const std::string& setId, const std::string& assetName,
                                      std::shared_ptr<Brask::Frameworks::Assets::Asset>& asset);

private:
    CostumeSetMap m_setEvolutions;
    std::unordered_map<std::string, std::shared_ptr<AssetBundle>> m_bundles;
    std::unordered_map<std::string, std::shared_ptr<Engine::Texture2D>> m_textures;
    std::unordered_map<std::string, std::shared_ptr<Engine::Material>> m_materials;
    std::unordered_map<std::string, HatSetLineUpConfiguration> m_lineUps;
};

// Whether the map holds the set with an entry of the tier's name.
bool ContainsCostumeEvolution(const CostumeSetMap& sets, const std::string& costumeId,
                              GameServer::Common::Models::Costumes::CostumeEvolutionTier tier);

}  // namespace Brask::Tezra::Costumes::Assets
