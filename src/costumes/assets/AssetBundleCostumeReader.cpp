/*
 * Serves hat sets from bundles that the caller has already opened. A bundle enters through
 * AddAssetBundle, which reads its manifest, takes the set's id from it and files manifest, line-up
 * and bundle under that id. Lookups by set then split in two: listings and tier checks read the
 * manifests alone, while textures, materials and localisation go to the held bundle. Textures and
 * materials are built once per asset name and shared with later callers. Nothing here opens a
 * bundle or waits for one, so a set must be added before its assets can be found.
 */
#include "costumes/assets/AssetBundleCostumeReader.h"

#include <utility>

#include "commons/assets/AssetBundle.h"
#include "costumes/assets/CostumeContent.h"
#include "engine/rendering/Material.h"
#include "engine/ui/Texture2D.h"
#include "flock/costumes/CostumeAssets.h"
#include "runtime/Enum.h"
#include "runtime/Exception.h"
#include "runtime/text/StringUtil.h"

namespace Brask::Tezra::Costumes::Assets {

using Brask::Frameworks::Assets::Asset;
using Brask::Frameworks::Assets::AssetType;
using Brask::Frameworks::Assets::TextAsset;
using GameServer::Common::Models::Costumes::CostumeEvolutionTier;

// Manifest entries are keyed by the tier's enum name, so Basic looks for an entry "Basic". An
// unknown set answers false without touching the end iterator.
bool ContainsCostumeEvolution(const CostumeSetMap& sets, const std::string& costumeId, CostumeEvolutionTier tier) {
    auto set = sets.find(costumeId);
    return set != sets.end() && set->second.Evolutions.count(Runtime::EnumToString(tier)) > 0;
}

// The set's id comes from the manifest, not from the bundle's name. Every check that can throw
// runs before the two maps are written, so a refused bundle leaves neither a manifest nor a held
// bundle behind.
void AssetBundleCostumeReader::AddAssetBundle(std::shared_ptr<AssetBundle> bundle) {
    if (!bundle) throw Runtime::ArgumentNullException("bundle");
    const std::shared_ptr<Asset> manifestAsset = bundle->LoadAsset(ManifestAssetName, AssetType::Of<TextAsset>());
    const auto* manifestText = dynamic_cast<const TextAsset*>(manifestAsset.get());
    if (!manifestText) throw Runtime::InvalidOperationException("The bundle " + bundle->Name() + " has no manifest");
    std::optional<SetEvolutions> manifest = ReadSetEvolutions(manifestText->Text());
    if (!manifest)
        throw Runtime::InvalidOperationException("The manifest of bundle " + bundle->Name() + " is unreadable");
    std::optional<std::string> setId = SetIdOf(*manifest);
    if (!setId)
        throw Runtime::InvalidOperationException("The manifest of bundle " + bundle->Name() + " has no Basic entry");
    // Must stay ahead of the two assignments: it throws on an unreadable or second line-up, and
    // the set would otherwise be half registered. It also needs the bundle before the pointer is
    // moved away.
    TryLoadAndCacheLineUpConfigurationFromAssetBundle(*setId, *bundle);
    m_setEvolutions[*setId] = std::move(*manifest);
    m_bundles[*setId] = std::move(bundle);
}

std::vector<std::string> AssetBundleCostumeReader::ListAvailableSets() {
    std::vector<std::string> ids;
    for (const auto& [id, set] : m_setEvolutions) ids.push_back(id);
    return ids;
}

bool AssetBundleCostumeReader::ContainsCostumeEvolution(const std::string& costumeId, CostumeEvolutionTier tier) {
    return Assets::ContainsCostumeEvolution(m_setEvolutions, costumeId, tier);
}

// The full asset name is the cache key, so set, bird and tier each give their own entry. A set
// whose bundle is not held returns null without a cache entry, so the same request can succeed
// once the bundle is added. An asset the held bundle lacks is cached as null.
std::shared_ptr<Engine::Texture2D> AssetBundleCostumeReader::GetTexture(const std::string& setId,
                                                                        const std::string& birdId,
                                                                        CostumeEvolutionTier tier) {
    const std::string name = GetAssetName(setId, birdId, tier, "png");
    auto cached = m_textures.find(name);
    if (cached != m_textures.end()) return cached->second;
    std::shared_ptr<Asset> asset;
    if (!TryLoadAssetFromCachedBundle(setId, name, asset)) return nullptr;
    std::shared_ptr<Engine::Texture2D> texture = asset ? DecodeTexture(*asset) : nullptr;
    m_textures.emplace(name, texture);
    return texture;
}

bool AssetBundleCostumeReader::ContainsCostumeSet(const std::string& setId) { return m_bundles.count(setId) > 0; }

// Follows the same path as GetTexture with the extension "mat" and a cache of its own.
std::shared_ptr<Engine::Material> AssetBundleCostumeReader::GetMaterial(const std::string& setId,
                                                                        const std::string& birdId,
                                                                        CostumeEvolutionTier tier) {
    const std::string name = GetAssetName(setId, birdId, tier, "mat");
    auto cached = m_materials.find(name);
    if (cached != m_materials.end()) return cached->second;
    std::shared_ptr<Asset> asset;
    if (!TryLoadAssetFromCachedBundle(setId, name, asset)) return nullptr;
    std::shared_ptr<Engine::Material> material = asset ? DecodeMaterial(*asset) : nullptr;
    m_materials.emplace(name, material);
    return material;
}

// Not cached: each call asks the bundle again. Null means that the set is not held or that the
// asset is no text.
std::shared_ptr<TextAsset> AssetBundleCostumeReader::GetLocalization(const std::string& setId) {
    auto bundle = m_bundles.find(setId);
    if (bundle == m_bundles.end()) return nullptr;
    return std::dynamic_pointer_cast<TextAsset>(
        bundle->second->LoadAsset(LocalizationAssetName, AssetType::Of<TextAsset>()));
}

std::optional<HatSetLineUpConfiguration> AssetBundleCostumeReader::GetLineUpConfiguration(const std::string& hatSetId) {
    auto found = m_lineUps.find(hatSetId);
    if (found == m_lineUps.end()) return std::nullopt;
    return found->second;
}

// Afterwards ContainsCostumeSet answers false, while ListAvailableSets and
// ContainsCostumeEvolution still answer from the manifests. The caches are emptied with the
// bundles so that no lookup hands out an asset of a closed one.
void AssetBundleCostumeReader::UnloadAll() {
    for (auto& [id, bundle] : m_bundles)
        if (bundle) bundle->Unload(true);
    m_bundles.clear();
    m_textures.clear();
    m_materials.clear();
}

std::string AssetBundleCostumeReader::GetAssetBundleName(const std::string& costumeId) {
    return GetAssetBundleName(costumeId, Engine::Application::Platform());
}

// For example "Pirate" gives "pirate_ios.asset" on IPhonePlayer and "pirate_android.asset" on
// other platforms.
std::string AssetBundleCostumeReader::GetAssetBundleName(const std::string& costumeId,
                                                         Engine::RuntimePlatform platform) {
    const char* word = platform == Engine::RuntimePlatform::IPhonePlayer ? "ios" : "android";
    return Runtime::ToLowerInvariant(costumeId) + "_" + word + ".asset";
}

// Set and bird keep their case and only the tier is lowered: set "Pirate", bird "Red" and "png"
// give "Pirate-Red.png" for Basic, and "Pirate-Red-gold.png" for a tier named Gold.
std::string AssetBundleCostumeReader::GetAssetName(const std::string& setId, const std::string& birdId,
                                                   CostumeEvolutionTier tier, const std::string& fileExtension) {
    if (tier == CostumeEvolutionTier::Basic) return setId + "-" + birdId + "." + fileExtension;
    return setId + "-" + birdId + "-" + Runtime::ToLowerInvariant(Runtime::EnumToString(tier)) + "." + fileExtension;
}

void AssetBundleCostumeReader::TryLoadAndCacheLineUpConfigurationFromAssetBundle(const std::string& hatSetId,
                                                                                 const AssetBundle& bundle) {
    const std::shared_ptr<Asset> asset =
        bundle.LoadAsset(HatSetLineUpFileNameProvider::GetConfigurationsFileName(), AssetType::Of<TextAsset>());
    const auto* text = dynamic_cast<const TextAsset*>(asset.get());
    // A line-up is optional: a bundle without one is still accepted. One that is there but cannot
    // be read refuses the whole bundle.
    if (!text) return;
    std::optional<HatSetLineUpConfiguration> lineUp = ReadLineUpConfiguration(text->Text());
    if (!lineUp) throw Runtime::InvalidOperationException("The line-up of bundle " + bundle.Name() + " is unreadable");
    if (m_lineUps.count(hatSetId) > 0)
        throw Runtime::ArgumentException("The set " + hatSetId + " already has a line-up", "key");
    m_lineUps.emplace(hatSetId, std::move(*lineUp));
}

// The output is reset first, so a false answer never leaves the caller with an earlier asset.
// GetTexture and GetMaterial rely on the two outcomes: false is not cached, true with null is.
bool AssetBundleCostumeReader::TryLoadAssetFromCachedBundle(const std::string& setId, const std::string& assetName,
                                                            std::shared_ptr<Asset>& asset) {
    asset = nullptr;
    auto bundle = m_bundles.find(setId);
    if (bundle == m_bundles.end()) return false;
    asset = bundle->second->LoadAsset(assetName, AssetType::Of<Asset>());
    return true;
}

}  // namespace Brask::Tezra::Costumes::Assets
