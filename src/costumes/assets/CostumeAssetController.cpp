/*
 * Finds hat set assets through a general asset lookup, without holding open bundles itself.
 * LoadCostumeBundleAsync must run first for a set to be listed: it reads the manifest and then the
 * line-up, and keeps both under the id the manifest gives. Textures, materials and localisation
 * are looked up anew on each call by one shared search, which tries an asset key first and the
 * named bundle second. The second try is made only when the presence check says that the bundle is
 * on the device. The synchronous and asynchronous getters follow the same steps and differ only in
 * waiting.
 */
#include "costumes/assets/CostumeAssetController.h"

#include <utility>

#include "commons/assets/BundleNameTransformer.h"
#include "commons/assets/IBundledAssetLookup.h"
#include "commons/assets/IRemoteRepositoryFilePathProvider.h"
#include "commons/assets/StreamingAssetsBundleAssetProvider.h"
#include "costumes/assets/CostumeContent.h"
#include "engine/Debug.h"
#include "engine/rendering/Material.h"
#include "engine/ui/Texture2D.h"
#include "runtime/Enum.h"
#include "runtime/Exception.h"
#include "runtime/File.h"
#include "runtime/tasks/Task.h"
#include "runtime/text/StringUtil.h"

namespace Brask::Tezra::Costumes::Assets {

namespace Bundles = Brask::Frameworks::Assets::AssetBundles;
using Brask::Frameworks::Assets::Asset;
using Brask::Frameworks::Assets::AssetType;
using Brask::Frameworks::Assets::TextAsset;
using GameServer::Common::Models::Costumes::CostumeEvolutionTier;

namespace {

// Text assets are asked for by their own type, as callers cast the result to TextAsset. Images and
// materials are asked for as plain assets and decoded afterwards.
AssetType KindOf(bool text) { return text ? AssetType::Of<TextAsset>() : AssetType::Of<Asset>(); }

// Lets a failed search pass through as null, so the getters need no check of their own before
// decoding.
std::shared_ptr<Engine::Texture2D> TextureOf(const std::shared_ptr<Asset>& asset) {
    return asset ? DecodeTexture(*asset) : nullptr;
}

std::shared_ptr<Engine::Material> MaterialOf(const std::shared_ptr<Asset>& asset) {
    return asset ? DecodeMaterial(*asset) : nullptr;
}

}  // namespace

// The path provider may be null; then only the bundles shipped with the game are considered.
DeviceCostumeBundlePresence::DeviceCostumeBundlePresence(
    std::shared_ptr<Brask::Frameworks::FileSystem::IRemoteRepositoryFilePathProvider> remotePaths)
    : m_remotePaths(std::move(remotePaths)) {}

// Looks for a downloaded bundle first and a shipped one second. The id must be plain before it
// becomes part of a path; anything else counts as absent.
bool DeviceCostumeBundlePresence::IsBundlePresent(const std::string& bundleId) {
    if (!Bundles::BundleNameTransformer::IsPlainBundleId(bundleId)) return false;
    const std::string fileName = Bundles::BundleNameTransformer::Transform(bundleId);
    // Accepts a file or a directory under the bundle's name. An empty path means that no location
    // is known and counts as absent.
    const auto exists = [](const std::string& path) {
        return !path.empty() && (Runtime::File::Exists(path) || Runtime::File::DirectoryExists(path));
    };
    if (m_remotePaths) {
        // The drive answers where a file would lie, downloaded or not.
        std::string downloaded;
        // A throwing provider is no proof that the bundle is missing. The path stays empty, the
        // first check fails and the shipped copy still gets its turn.
        try {
            downloaded = m_remotePaths->GetRemoteAssetPath(fileName);
        } catch (const std::exception& error) {
            Engine::Debug::Log(std::string("[CAC] The asset drive gives no path for ") + fileName + ": " +
                               error.what());
        }
        if (exists(downloaded)) return true;
    }
    return exists(Bundles::StreamingAssetsBundleAssetProvider::GetStreamingAssetsBundlePath(fileName));
}

CostumeAssetController::CostumeAssetController(std::shared_ptr<Bundles::IBundledAssetLookup> assets,
                                               std::shared_ptr<ICostumeBundlePresence> bundles)
    : m_assets(std::move(assets)), m_bundles(std::move(bundles)) {
    if (!m_assets) throw Runtime::ArgumentNullException("overridableAssetProvider");
    if (!m_bundles) throw Runtime::ArgumentNullException("bundlePresence");
}

// The bundle id only locates the manifest; the set is stored under the id found inside it. As this
// is a coroutine, a refused id raises when the task is awaited, where CloudCostumeLoader logs it.
Runtime::Task<void> CostumeAssetController::LoadCostumeBundleAsync(std::string bundleId) {
    if (!IsUsableSetId(bundleId))
        throw Runtime::ArgumentException("The costume bundle id '" + bundleId + "' is not a plain name", "bundleId");
    Runtime::Task<Bundles::AssetLookupResult> byKey =
        m_assets->TryGetAssetOfTypeAsync(GetAssetKey(bundleId, ManifestAssetName), AssetType::Of<TextAsset>());
    Bundles::AssetLookupResult found = co_await byKey;
    if (!found.first) {
        // A set that is not on the device is a normal outcome, for instance when offline: the task
        // ends without an error and the set stays unlisted. A bundle that is present but
        // unreadable throws further down.
        if (!m_bundles->IsBundlePresent(bundleId)) {
            Engine::Debug::Log("[CAC] No bundle of costume set " + bundleId + " on the device");
            co_return;
        }
        Runtime::Task<Bundles::AssetLookupResult> byName =
            m_assets->TryGetAssetOfTypeAsync(ManifestAssetName, bundleId, AssetType::Of<TextAsset>());
        found = co_await byName;
    }
    // Each step passes emptiness on: no text gives no manifest, and no manifest gives no id. The
    // single test below therefore covers a missing asset, an unreadable manifest and one without a
    // usable set id.
    const auto* text = dynamic_cast<const TextAsset*>(found.second.get());
    std::optional<SetEvolutions> manifest = text ? ReadSetEvolutions(text->Text()) : std::nullopt;
    std::optional<std::string> setId = manifest ? SetIdOf(*manifest) : std::nullopt;
    // The id from the manifest is checked as well, because it comes from the bundle's content and
    // goes on to form keys and bundle names.
    if (!setId || !IsUsableSetId(*setId))
        throw Runtime::InvalidOperationException("Couldn't load costume bundle: " + bundleId);
    // The first manifest of a set wins, so loading the set again leaves its entry unchanged.
    if (m_setEvolutions.find(*setId) == m_setEvolutions.end()) m_setEvolutions.emplace(*setId, std::move(*manifest));
    // The line-up belongs to the manifest's id, so it can only be fetched now. The set is already
    // listed at this point and stays so if no line-up is found.
    Runtime::Task<void> lineUp = TryLoadAndCacheLineUpConfigurationFromAssetBundleAsync(*setId);
    co_await lineUp;
}

std::vector<std::string> CostumeAssetController::ListAvailableSets() {
    std::vector<std::string> ids;
    for (const auto& [id, set] : m_setEvolutions) ids.push_back(id);
    return ids;
}

// Nothing is cached in this class: each call searches and decodes again. Null covers an unusable
// id, an absent bundle and a missing asset alike.
Runtime::Task<std::shared_ptr<Engine::Texture2D>> CostumeAssetController::GetTextureAsync(std::string setId,
                                                                                          std::string birdId,
                                                                                          CostumeEvolutionTier tier) {
    Runtime::Task<std::shared_ptr<Asset>> finding = FindAsync(setId, GetAssetName(setId, birdId, tier, "png"), false);
    co_return TextureOf(co_await finding);
}

std::shared_ptr<Engine::Texture2D> CostumeAssetController::GetTexture(const std::string& setId,
                                                                      const std::string& birdId,
                                                                      CostumeEvolutionTier tier) {
    return TextureOf(Find(setId, GetAssetName(setId, birdId, tier, "png"), false));
}

Runtime::Task<std::shared_ptr<Engine::Material>> CostumeAssetController::GetMaterialAsync(std::string setId,
                                                                                          std::string birdId,
                                                                                          CostumeEvolutionTier tier) {
    Runtime::Task<std::shared_ptr<Asset>> finding = FindAsync(setId, GetAssetName(setId, birdId, tier, "mat"), false);
    co_return MaterialOf(co_await finding);
}

// The cast also turns an asset of another type into null. A missing table is only a warning, and
// the caller must handle the null.
Runtime::Task<std::shared_ptr<TextAsset>> CostumeAssetController::GetLocalizationAsync(std::string setId) {
    Runtime::Task<std::shared_ptr<Asset>> finding = FindAsync(setId, LocalizationAssetName, true);
    std::shared_ptr<TextAsset> text = std::dynamic_pointer_cast<TextAsset>(co_await finding);
    if (!text) Engine::Debug::LogWarning("Could not load localization for set " + setId);
    co_return text;
}

std::shared_ptr<Engine::Material> CostumeAssetController::GetMaterial(const std::string& setId,
                                                                      const std::string& birdId,
                                                                      CostumeEvolutionTier tier) {
    return MaterialOf(Find(setId, GetAssetName(setId, birdId, tier, "mat"), false));
}

// Waits for nothing, but otherwise gives the same answer and warning as GetLocalizationAsync.
std::shared_ptr<TextAsset> CostumeAssetController::GetLocalization(const std::string& setId) {
    std::shared_ptr<TextAsset> text = std::dynamic_pointer_cast<TextAsset>(Find(setId, LocalizationAssetName, true));
    if (!text) Engine::Debug::LogWarning("Could not load localization for set " + setId);
    return text;
}

// Answers a copy, so changes made by the caller do not reach the stored line-up. Empty means that
// none was cached for the set.
std::optional<HatSetLineUpConfiguration> CostumeAssetController::GetLineUpConfiguration(const std::string& hatSetId) {
    auto found = m_lineUps.find(hatSetId);
    if (found == m_lineUps.end()) return std::nullopt;
    return found->second;
}

// The whole key is lowered, so case in the set or asset name does not matter here: set "Pirate"
// with "Manifest.json" gives "costumes/pirate/manifest.json".
std::string CostumeAssetController::GetAssetKey(const std::string& setId, const std::string& assetName) {
    return Runtime::ToLowerInvariant("costumes/" + setId + "/" + assetName);
}

// The tier keeps the case of its enum name: "Pirate-Red.png" for Basic, "Pirate-Red-Gold.png" for
// a tier named Gold. GetAssetKey lowers the name for the first lookup, while the lookup inside the
// bundle receives it as built here.
std::string CostumeAssetController::GetAssetName(const std::string& setId, const std::string& birdId,
                                                 CostumeEvolutionTier tier, const std::string& fileExtension) {
    if (tier == CostumeEvolutionTier::Basic) return setId + "-" + birdId + "." + fileExtension;
    return setId + "-" + birdId + "-" + Runtime::EnumToString(tier) + "." + fileExtension;
}

// A missing or unreadable line-up is logged and the set stays usable; CloudCostumeLoader then
// supplies its fallback.
Runtime::Task<void> CostumeAssetController::TryLoadAndCacheLineUpConfigurationFromAssetBundleAsync(
    std::string hatSetId) {
    const std::string name = HatSetLineUpFileNameProvider::GetConfigurationsFileName() + ".asset";
    Runtime::Task<std::shared_ptr<Asset>> finding = FindAsync(hatSetId, name, true);
    std::shared_ptr<Asset> asset = co_await finding;
    const auto* text = dynamic_cast<const TextAsset*>(asset.get());
    std::optional<HatSetLineUpConfiguration> lineUp = text ? ReadLineUpConfiguration(text->Text()) : std::nullopt;
    if (!lineUp) {
        Engine::Debug::Log("[CAC] Failed to load asset of hat id:" + hatSetId);
        co_return;
    }
    // Like the manifest, the first line-up of a set is kept and a later one dropped.
    if (m_lineUps.find(hatSetId) == m_lineUps.end()) m_lineUps.emplace(hatSetId, std::move(*lineUp));
}

// The asset key goes first, so an asset registered under it takes precedence over the one in the
// set's bundle. The presence check keeps the second lookup from asking for a bundle that the
// device does not have.
std::shared_ptr<Asset> CostumeAssetController::Find(const std::string& setId, const std::string& assetName, bool text) {
    if (!IsUsableSetId(setId)) return nullptr;
    std::shared_ptr<Asset> asset;
    if (m_assets->TryGetAssetOfType(GetAssetKey(setId, assetName), KindOf(text), asset)) return asset;
    if (!m_bundles->IsBundlePresent(setId)) return nullptr;
    if (m_assets->TryGetAssetOfType(assetName, setId, KindOf(text), asset)) return asset;
    // Null is returned explicitly instead of the output variable, so the result does not depend on
    // what a failed lookup left in it.
    return nullptr;
}

// The same order as Find, with a wait at both lookups. The strings are taken by value because they
// are needed again after the first wait, when the caller's own may be gone.
Runtime::Task<std::shared_ptr<Asset>> CostumeAssetController::FindAsync(std::string setId, std::string assetName,
                                                                        bool text) {
    if (!IsUsableSetId(setId)) co_return nullptr;
    Runtime::Task<Bundles::AssetLookupResult> byKey =
        m_assets->TryGetAssetOfTypeAsync(GetAssetKey(setId, assetName), KindOf(text));
    Bundles::AssetLookupResult found = co_await byKey;
    if (found.first) co_return found.second;
    if (!m_bundles->IsBundlePresent(setId)) co_return nullptr;
    Runtime::Task<Bundles::AssetLookupResult> byName = m_assets->TryGetAssetOfTypeAsync(assetName, setId, KindOf(text));
    found = co_await byName;
    // The flag decides, not the pointer: an asset that comes with a failed lookup is dropped.
    co_return found.first ? found.second : nullptr;
}

}  // namespace Brask::Tezra::Costumes::Assets
