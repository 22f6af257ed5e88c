/*
 * Turns the server's list of released costumes into loaded hat sets and then answers for them.
 * LoadCostumes filters the ids, waits for the download step and only then has the asset controller
 * read the bundles, since a bundle just fetched must be on the device to be found. The getters
 * hold no data of their own and pass on what the controller has, so before LoadCostumes has run
 * they have no sets loaded by it. Only the line-up has a fallback here, for sets that bring none.
 */
#include "costumes/assets/CloudCostumeLoader.h"

#include <algorithm>
#include <utility>

#include "commons/assets/IAssetDownloader.h"
#include "commons/assets/IAssetLoader.h"
#include "costumes/assets/CostumeAssetController.h"
#include "costumes/assets/CostumeContent.h"
#include "costumes/assets/VantorCostumeLoader.h"
#include "engine/Debug.h"
#include "engine/rendering/Material.h"
#include "engine/ui/Texture2D.h"
#include "flock/ports/costumes/CostumeTierServices.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"
#include "runtime/tasks/WhenAll.h"
#include "runtime/text/StringUtil.h"
#include "server/model/costumes/Costume.h"

namespace Brask::Tezra::Costumes::Assets {

// The downloader, the asset controller and the released list are required and checked as members,
// because the parameters have been moved from by then. The Vantor loader may be null;
// GetLatestCostumesLoaded then answers an empty list.
CloudCostumeLoader::CloudCostumeLoader(
    std::shared_ptr<Brask::Frameworks::Assets::IAssetLoader> assetLoader,
    std::shared_ptr<Brask::Frameworks::Assets::AssetBundles::IAssetDownloader> assetDownloader,
    std::shared_ptr<CostumeAssetController> costumeAssetController,
    std::shared_ptr<IReadOnlyReleasedCostumeController> releasedCostumes,
    std::shared_ptr<VantorCostumeLoader> vantorCostumeLoader)
    : m_assetLoader(std::move(assetLoader)),
      m_assetDownloader(std::move(assetDownloader)),
      m_costumeAssetController(std::move(costumeAssetController)),
      m_releasedCostumes(std::move(releasedCostumes)),
      m_vantorCostumeLoader(std::move(vantorCostumeLoader)) {
    if (!m_assetDownloader) throw Runtime::ArgumentNullException("assetDownloader");
    if (!m_costumeAssetController) throw Runtime::ArgumentNullException("costumeAssetController");
    if (!m_releasedCostumes) throw Runtime::ArgumentNullException("releasedCostumeController");
}

// An exception from the released list or the download leaves through this task before any bundle
// is read. A false download result does not, and neither does a bundle that fails to load, as
// LoadCloudCostumesAsync catches it.
Runtime::Task<bool> CloudCostumeLoader::LoadCostumes() {
    std::vector<std::string> ids;
    for (const auto& costume : m_releasedCostumes->GetAllReleasedCostumes()) {
        if (!costume) continue;
        const std::string id = costume->CostumeId();
        // The check comes before the id is used in a file name or asset key. One bad id costs only
        // its own set; the loop goes on with the rest.
        if (!IsUsableSetId(id)) {
            Engine::Debug::LogError("The released costume id '" + id + "' is not a plain name; it is not loaded");
            continue;
        }
        // A costume id released twice is requested once. The linear search keeps the ids in the
        // order of the released list.
        if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
    }
    // Whether the download succeeded does not matter: what is on the device loads.
    Runtime::Task<bool> download = DownloadCostumeBundlesAsync(ids);
    co_await download;
    // The download got a copy of the ids, so the list is still whole here and can be moved at its
    // last use.
    Runtime::Task<void> loading = LoadCloudCostumesAsync(std::move(ids));
    co_await loading;
    co_return true;
}

// Hands back the downloader's own answer. The ids are taken by value because the coroutine may
// outlive the caller's list.
Runtime::Task<bool> CloudCostumeLoader::DownloadCostumeBundlesAsync(std::vector<std::string> costumeIds) {
    Runtime::Task<bool> download = m_assetDownloader->TryDownloadAssetBundlesAsync(std::move(costumeIds));
    co_return co_await download;
}

// Ids are lowered for the bundle request only, so "Pirate" is asked for as "pirate". The sets are
// later listed under the id in their manifest, which may be written differently.
Runtime::Task<void> CloudCostumeLoader::LoadCloudCostumesAsync(std::vector<std::string> costumeIds) {
    std::vector<Runtime::Task<>> loads;
    loads.reserve(costumeIds.size());
    for (const std::string& id : costumeIds)
        loads.push_back(m_costumeAssetController->LoadCostumeBundleAsync(Runtime::ToLowerInvariant(id)));
    Runtime::Task<> all = Runtime::WhenAll(loads);
    try {
        // WhenAll gathers the loads into one wait, so a failing set raises here and not in the
        // loop above. The error is logged and swallowed, which lets LoadCostumes still answer true
        // with the sets that did load.
        co_await all;
    } catch (const std::exception& error) {
        Engine::Debug::LogError(std::string("Failed to load costume bundles: ") + error.what());
    }
}

// Lists the sets whose manifest was read, which can be fewer than the released ones.
std::vector<std::string> CloudCostumeLoader::ListAvailableSets() {
    return m_costumeAssetController->ListAvailableSets();
}

CostumeSetMap CloudCostumeLoader::GetAvailableCostumeSets() {
    return m_costumeAssetController->GetAvailableCostumeSets();
}

std::shared_ptr<Engine::Texture2D> CloudCostumeLoader::GetTexture(const std::string& setId, const std::string& birdId,
                                                                  CostumeEvolutionTier tier) {
    return m_costumeAssetController->GetTexture(setId, birdId, tier);
}

std::shared_ptr<Engine::Material> CloudCostumeLoader::GetMaterial(const std::string& setId, const std::string& birdId,
                                                                  CostumeEvolutionTier tier) {
    return m_costumeAssetController->GetMaterial(setId, birdId, tier);
}

std::shared_ptr<Brask::Frameworks::Assets::TextAsset> CloudCostumeLoader::GetLocalization(const std::string& setId) {
    return m_costumeAssetController->GetLocalization(setId);
}

// Unlike the controller, which answers nothing for a set without a line-up, this falls back to the
// shared line-up, so callers need no empty case.
HatSetLineUpConfiguration CloudCostumeLoader::GetLineUpConfiguration(const std::string& costumeId) {
    if (std::optional<HatSetLineUpConfiguration> lineUp = m_costumeAssetController->GetLineUpConfiguration(costumeId))
        return std::move(*lineUp);
    return VantorCostumeLoader::LoadFallbackLineUp(m_assetLoader.get());
}

std::vector<std::string> CloudCostumeLoader::GetLatestCostumesLoaded() {
    return m_vantorCostumeLoader ? m_vantorCostumeLoader->GetLatestCostumesLoaded() : std::vector<std::string>{};
}

// The asynchronous getters take their strings by value, so the coroutine owns them across the
// wait, and then move them on to the controller.
Runtime::Task<std::shared_ptr<Engine::Texture2D>> CloudCostumeLoader::GetTextureAsync(std::string setId,
                                                                                      std::string birdId,
                                                                                      CostumeEvolutionTier tier) {
    Runtime::Task<std::shared_ptr<Engine::Texture2D>> loading =
        m_costumeAssetController->GetTextureAsync(std::move(setId), std::move(birdId), tier);
    co_return co_await loading;
}

Runtime::Task<std::shared_ptr<Engine::Material>> CloudCostumeLoader::GetMaterialAsync(std::string setId,
                                                                                      std::string birdId,
                                                                                      CostumeEvolutionTier tier) {
    Runtime::Task<std::shared_ptr<Engine::Material>> loading =
        m_costumeAssetController->GetMaterialAsync(std::move(setId), std::move(birdId), tier);
    co_return co_await loading;
}

// A missing table comes back as null; the controller logs the warning.
Runtime::Task<std::shared_ptr<Brask::Frameworks::Assets::TextAsset>> CloudCostumeLoader::GetLocalizationAsync(
    std::string setId) {
    Runtime::Task<std::shared_ptr<Brask::Frameworks::Assets::TextAsset>> loading =
        m_costumeAssetController->GetLocalizationAsync(std::move(setId));
    co_return co_await loading;
}

}  // namespace Brask::Tezra::Costumes::Assets
