/*
 * Loads and unloads terrains as scenes and, when level overrides are enabled, brings in a scene
 * bundle that replaces a terrain first. OverridableLevelTerrainLoader looks for the bundle and
 * then leaves the scene itself to LevelTerrainLoader, so both cases end in the same scene load by
 * terrain name. Bundles outlive their scenes: the loader remembers them in m_terrainBundleMap, and
 * a separate call releases them together. LevelsDownloader fetches the bundles of the same
 * configured groups.
 */
#include "game/level/LevelOverrides.h"

#include <algorithm>
#include <vector>

#include "bootstrap/SceneBundleLoader.h"
#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "commons/assets/IAssetDownloader.h"
#include "commons/assets/OperationCompletion.h"
#include "engine/Resources.h"
#include "engine/content/Templates.h"
#include "engine/scene/SceneManager.h"
#include "game/level/AssetPathFinder.h"
#include "player/sections/game/level/config/LevelOverrideConfiguration.h"
#include "runtime/Exception.h"
#include "runtime/text/StringUtil.h"

namespace Brask::Tezra::Level {

LevelsDownloader::LevelsDownloader(
    std::shared_ptr<::Brask::Frameworks::Assets::AssetBundles::IAssetDownloader> assetDownloader,
    std::shared_ptr<LevelOverrideConfigurationProvider> configurationProvider)
    : m_assetDownloader(std::move(assetDownloader)), m_configurationProvider(std::move(configurationProvider)) {}

// False means either that overrides are disabled, in which case nothing is requested, or that the
// downloader reported failure; the caller can't tell the two apart. The remote towers bundle is
// requested even when the group list is empty.
Runtime::Task<bool> LevelsDownloader::TryDownloadAsync() {
    const LevelOverrideConfiguration configuration = m_configurationProvider->GetConfiguration();
    if (!configuration.IsOverrideEnabled) co_return false;
    std::vector<std::string> bundleNames = configuration.TerrainOverrideGroups;
    bundleNames.emplace_back(REMOTE_TOWERS_BUNDLE_ID);
    const bool downloaded = co_await m_assetDownloader->TryDownloadAssetBundlesAsync(std::move(bundleNames));
    co_return downloaded;
}

// The name is appended to a folder path, so anything that could lead out of that folder or change
// the path is turned down: "..", "a/b" and "c:x" all give an empty result. So does a plain name
// without a resource, and LoadAsync then skips the registration.
std::string LevelTerrainLoader::ShippedTerrainTemplatePath(const std::string& terrainName) {
    const bool plainName = !terrainName.empty() && terrainName != "." && terrainName != ".." &&
                           terrainName.find_first_of("/\\:") == std::string::npos &&
                           terrainName.find('\0') == std::string::npos;
    if (!plainName) return {};
    std::string path = std::string(kShippedTerrainFolder) + terrainName;
    return Engine::Resources::Exists(path) ? path : std::string();
}

// The name is taken by value so that the coroutine owns it while it is suspended. A shipped
// template has to be registered before the scene load asks for that name. The load is additive,
// which keeps the scenes already open.
Runtime::Task<> LevelTerrainLoader::LoadAsync(std::string terrainName) {
    if (const std::string shipped = ShippedTerrainTemplatePath(terrainName); !shipped.empty()) {
        Engine::Templates::RegisterScene(terrainName, shipped);
    }
    auto operation = Engine::SceneManager::LoadSceneAsync(terrainName, Engine::LoadSceneMode::Additive);
    if (!operation) throw Runtime::InvalidOperationException("The terrain " + terrainName + " could not be loaded.");
    co_await ::Brask::Frameworks::Assets::CompletionOf(operation);
}

Runtime::Task<> LevelTerrainLoader::UnloadAsync(std::string terrainName) {
    auto operation = Engine::SceneManager::UnloadSceneAsync(terrainName);
    if (!operation) throw Runtime::InvalidOperationException("The terrain " + terrainName + " could not be unloaded.");
    co_await ::Brask::Frameworks::Assets::CompletionOf(operation);
}

// Forwards to the scene bundle loader, so that the terrain loader depends on the ISceneBundles
// interface alone and can be built over another implementation.
SceneBundleLoaderBundles::SceneBundleLoaderBundles(std::shared_ptr<Bootstrap::SceneBundleLoader> loader)
    : m_loader(std::move(loader)) {}

bool SceneBundleLoaderBundles::IsSceneInBundle(const std::string& sceneKey) const {
    return m_loader->IsSceneInBundle(sceneKey);
}
Runtime::Task<> SceneBundleLoaderBundles::LoadSceneBundleAsync(std::string sceneKey) {
    return m_loader->LoadSceneBundleAsync(std::move(sceneKey));
}
Runtime::Task<> SceneBundleLoaderBundles::UnloadSceneBundleAsync(std::string sceneKey) {
    return m_loader->UnloadSceneBundleAsync(std::move(sceneKey));
}

OverridableLevelTerrainLoader::OverridableLevelTerrainLoader(
    std::shared_ptr<Bootstrap::SceneBundleLoader> sceneBundleLoader,
    std::shared_ptr<LevelOverrideConfigurationProvider> configurationProvider,
    std::shared_ptr<LevelTerrainLoader> levelTerrainLoader)
    : OverridableLevelTerrainLoader(std::make_shared<SceneBundleLoaderBundles>(std::move(sceneBundleLoader)),
                                    std::move(configurationProvider), std::move(levelTerrainLoader)) {}

OverridableLevelTerrainLoader::OverridableLevelTerrainLoader(
    std::shared_ptr<ISceneBundles> sceneBundles,
    std::shared_ptr<LevelOverrideConfigurationProvider> configurationProvider,
    std::shared_ptr<LevelTerrainLoader> levelTerrainLoader)
    : m_sceneBundleLoader(std::move(sceneBundles)),
      m_configurationProvider(std::move(configurationProvider)),
      m_levelTerrainLoader(std::move(levelTerrainLoader)) {}

// Only the terrain name is lowered; the group keeps its case. Terrain "Meadow01" in group "GroupA"
// gives "levels/GroupA/meadow01" followed by the scene extension.
std::string OverridableLevelTerrainLoader::GetOverrideSceneKey(const std::string& terrainKey,
                                                               const std::string& overrideGroup) {
    return "levels/" + overrideGroup + "/" + Runtime::ToLowerInvariant(terrainKey) +
           std::string(AssetPathFinder::SceneExtension);
}

Runtime::Task<> OverridableLevelTerrainLoader::LoadAsync(std::string terrainName) {
    if (m_configurationProvider->GetConfiguration().IsOverrideEnabled) {
        co_await LoadAvailableOverrideTerrainAsync(terrainName);
    }
    // Runs with or without an override, and only after the bundle has finished loading. The name
    // is passed on in its original case, not as the bundle's scene key.
    co_await m_levelTerrainLoader->LoadAsync(terrainName);
}

// The order of the groups is their priority: the first one whose bundle holds the terrain wins and
// the rest are not tried. When none holds it, the method ends without an error and LoadAsync goes
// on with the plain terrain name.
Runtime::Task<> OverridableLevelTerrainLoader::LoadAvailableOverrideTerrainAsync(std::string terrainName) {
    const std::vector<std::string> groups = m_configurationProvider->GetConfiguration().TerrainOverrideGroups;
    for (const std::string& group : groups) {
        std::string sceneKey = GetOverrideSceneKey(terrainName, group);
        if (!m_sceneBundleLoader->IsSceneInBundle(sceneKey)) continue;
        co_await m_sceneBundleLoader->LoadSceneBundleAsync(sceneKey);
        // Recorded after the await, so a bundle load that throws leaves no entry behind.
        m_terrainBundleMap.try_emplace(terrainName, sceneKey);
        co_return;
    }
}

// Closes the scene only. Its bundle stays loaded and recorded until UnloadTerrainBundlesAsync.
Runtime::Task<> OverridableLevelTerrainLoader::UnloadAsync(std::string terrainName) {
    co_await m_levelTerrainLoader->UnloadAsync(std::move(terrainName));
}

Runtime::Task<> OverridableLevelTerrainLoader::UnloadTerrainBundlesAsync() {
    std::vector<std::string> sceneKeys;
    for (const auto& entry : m_terrainBundleMap) {
        // Terrain names that differ only in case are separate entries with the same scene key, for
        // example "Meadow" and "meadow" in one group. Each key is therefore collected once and its
        // bundle unloaded once.
        if (std::find(sceneKeys.begin(), sceneKeys.end(), entry.second) == sceneKeys.end()) {
            sceneKeys.push_back(entry.second);
        }
    }
    for (const std::string& sceneKey : sceneKeys) co_await m_sceneBundleLoader->UnloadSceneBundleAsync(sceneKey);
    // Reached only when every unload has succeeded; if one throws, all the entries stay.
    m_terrainBundleMap.clear();
}

}  // namespace Brask::Tezra::Level
