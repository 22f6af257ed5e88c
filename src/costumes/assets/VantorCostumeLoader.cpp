/*
 * Compares the released costumes with what the reader holds, downloads the bundles of the missing
 * ones in one request, and adds each opened bundle to the reader. LoadCostumes works out the
 * missing ids and LoadCloudCostumes does the fetching, which can also be called directly with a
 * list of ids. Queries for sets, textures, materials and localization go straight to the reader,
 * so they see new content only after a load has added it. Line-ups alone have a fallback, read
 * through the asset loader.
 */
#include "costumes/assets/VantorCostumeLoader.h"

#include <algorithm>
#include <utility>

#include "bootstrap/commons/helpers/AssetDataDownloader.h"
#include "bootstrap/commons/helpers/IAssetBundleLoader.h"
#include "bootstrap/commons/logging/IDebugLogger.h"
#include "commons/assets/AssetBundle.h"
#include "commons/assets/IAssetLoader.h"
#include "costumes/assets/AssetBundleCostumeReader.h"
#include "costumes/assets/CostumeContent.h"
#include "engine/Debug.h"
#include "flock/ports/costumes/CostumeTierServices.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"
#include "runtime/text/Format.h"
#include "server/model/costumes/Costume.h"

namespace Brask::Tezra::Costumes::Assets {

using Brask::Frameworks::Assets::TextAsset;

VantorCostumeLoader::VantorCostumeLoader(std::shared_ptr<Brask::Frameworks::Assets::IAssetLoader> assetLoader,
                                         std::shared_ptr<Commons::Assets::IAssetDataDownloader> assetDataDownloader,
                                         std::shared_ptr<AssetBundleCostumeReader> reader,
                                         std::shared_ptr<IReadOnlyReleasedCostumeController> releasedCostumes,
                                         std::shared_ptr<Commons::AssetBundles::IAssetBundleLoader> bundleLoader,
                                         std::shared_ptr<Commons::Logging::IDebugLogger> logger)
    : m_assetLoader(std::move(assetLoader)),
      m_assetDataDownloader(std::move(assetDataDownloader)),
      m_reader(std::move(reader)),
      m_releasedCostumes(std::move(releasedCostumes)),
      m_bundleLoader(std::move(bundleLoader)),
      m_logger(std::move(logger)) {
    // The asset loader and the logger are left out of these checks because the code copes without
    // them: a null asset loader ends in an empty fallback line-up, and a null logger just skips
    // the message.
    if (!m_assetDataDownloader) throw Runtime::ArgumentNullException("assetDataDownloader");
    if (!m_reader) throw Runtime::ArgumentNullException("reader");
    if (!m_releasedCostumes) throw Runtime::ArgumentNullException("releasedCostumes");
    if (!m_bundleLoader) throw Runtime::ArgumentNullException("bundleLoader");
}

// Missing evolutions are found per tier but fetched per id, since the bundle name is built from
// the id alone. If "pirate" lacks both its Basic and Final tiers, it is queued once, in the order
// first met.
Runtime::Task<bool> VantorCostumeLoader::LoadCostumes() {
    std::vector<std::string> missing;
    for (const auto& costume : m_releasedCostumes->GetAllReleasedCostumes()) {
        if (!costume) continue;
        const std::string id = costume->CostumeId();
        if (!ShouldLoadFromTheCloud(id, costume->EvolutionTier)) continue;
        if (std::find(missing.begin(), missing.end(), id) == missing.end()) missing.push_back(id);
    }
    // Returning here leaves the list of latest costumes from an earlier load untouched, as only
    // LoadCloudCostumes clears it.
    if (missing.empty()) co_return false;
    constexpr const char* message = "{0} new costumes detected, loading from the cloud";
    // The count must be taken before the list is moved into the next call.
    if (m_logger) m_logger->Log(message, {static_cast<int32_t>(missing.size())});
    Runtime::Task<bool> loading = LoadCloudCostumes(std::move(missing));
    co_return co_await loading;
}

bool VantorCostumeLoader::ShouldLoadFromTheCloud(const std::string& costumeId, CostumeEvolutionTier tier) {
    return !ContainsCostumeEvolution(costumeId, tier);
}

bool VantorCostumeLoader::ContainsCostumeEvolution(const std::string& costumeId, CostumeEvolutionTier tier) {
    return m_reader->ContainsCostumeEvolution(costumeId, tier);
}

// The ids are taken by value so that the coroutine owns them across its suspensions. The latest
// list is cleared first and then holds only the ids that loaded in this run, even when the run
// ends early.
Runtime::Task<bool> VantorCostumeLoader::LoadCloudCostumes(std::vector<std::string> costumeIds) {
    m_latestCostumesLoaded.clear();
    std::vector<std::pair<std::string, std::string>> bundles;
    std::vector<std::string> fileNames;
    for (const std::string& id : costumeIds) {
        if (!IsUsableSetId(id)) {
            Engine::Debug::LogError("The costume id '" + id + "' is not a plain name; its bundle is not loaded");
            continue;
        }
        // The id and file name stay paired here because the list of file names is moved into the
        // download, while the loop after it needs both.
        bundles.emplace_back(id, AssetBundleCostumeReader::GetAssetBundleName(id));
        fileNames.push_back(bundles.back().second);
    }
    if (bundles.empty()) co_return false;
    Runtime::Task<bool> download = m_assetDataDownloader->DownloadAssets(std::move(fileNames));
    // A false result abandons the whole batch; no single file is tried after it.
    if (!co_await download) co_return false;
    for (const auto& [id, fileName] : bundles) {
        // A fresh buffer for each bundle, because its contents are moved into the bundle loader
        // below.
        std::vector<uint8_t> data;
        if (!m_assetDataDownloader->TryGetDownloadedAssetData(fileName, data)) continue;
        // The try block sits inside the loop, so a bundle that fails to open or to be added costs
        // only itself. With three bundles and one failure, two ids are listed and the result is
        // true.
        try {
            Runtime::Task<std::shared_ptr<Brask::Frameworks::Assets::AssetBundles::AssetBundle>> opening =
                m_bundleLoader->LoadFromMemory(std::move(data));
            std::shared_ptr<Brask::Frameworks::Assets::AssetBundles::AssetBundle> bundle = co_await opening;
            m_reader->AddAssetBundle(std::move(bundle));
            // Recorded last, so an id is listed only once the reader has accepted its bundle.
            m_latestCostumesLoaded.push_back(id);
        } catch (const std::exception& error) {
            Engine::Debug::LogError(std::string(error.what()) + ": " + fileName + " Id: " + id);
        }
    }
    co_return !m_latestCostumesLoaded.empty();
}

std::vector<std::string> VantorCostumeLoader::ListAvailableSets() { return m_reader->ListAvailableSets(); }

CostumeSetMap VantorCostumeLoader::GetAvailableCostumeSets() { return m_reader->GetAvailableCostumeSets(); }

std::shared_ptr<Engine::Texture2D> VantorCostumeLoader::GetTexture(const std::string& setId, const std::string& birdId,
                                                                   CostumeEvolutionTier tier) {
    return m_reader->GetTexture(setId, birdId, tier);
}

std::shared_ptr<Engine::Material> VantorCostumeLoader::GetMaterial(const std::string& setId, const std::string& birdId,
                                                                   CostumeEvolutionTier tier) {
    return m_reader->GetMaterial(setId, birdId, tier);
}

std::shared_ptr<TextAsset> VantorCostumeLoader::GetLocalization(const std::string& setId) {
    return m_reader->GetLocalization(setId);
}

// Callers get a line-up by value in every case and cannot tell from the result whether it is the
// set's own or the fallback. The fallback is not kept here: it is loaded again for each costume
// without a line-up.
HatSetLineUpConfiguration VantorCostumeLoader::GetLineUpConfiguration(const std::string& costumeId) {
    if (std::optional<HatSetLineUpConfiguration> lineUp = m_reader->GetLineUpConfiguration(costumeId))
        return std::move(*lineUp);
    return LoadFallbackLineUp(m_assetLoader.get());
}

// Static and given a plain pointer, so it can be used without a loader instance; the pointer is
// only borrowed and may be null. A null asset loader, a missing asset and unreadable text all end
// in the same error line.
HatSetLineUpConfiguration VantorCostumeLoader::LoadFallbackLineUp(
    Brask::Frameworks::Assets::IAssetLoader* assetLoader) {
    const std::string name = HatSetLineUpFileNameProvider::GetFallbackConfigurationsResourcesPath();
    std::shared_ptr<TextAsset> asset = assetLoader ? assetLoader->Load<TextAsset>(name) : nullptr;
    std::optional<HatSetLineUpConfiguration> lineUp = asset ? ReadLineUpConfiguration(asset->Text()) : std::nullopt;
    if (lineUp) return std::move(*lineUp);
    Engine::Debug::LogError("The built-in line-up " + name + " is missing or unreadable");
    return {};
}

}  // namespace Brask::Tezra::Costumes::Assets
