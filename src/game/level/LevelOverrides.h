#pragma once
// Level content changed after release: when the master configuration switches
// level overrides on, each override group is a downloadable bundle of
// replacement terrains, and the bundle "remotetowers" carries towers taken by
// GUID. LevelsDownloader fetches them when a level is started from the map;
// the terrain loaders add and remove a room's terrain scene, taking it from an
// override bundle when one holds it. Main thread only.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>

#include "runtime/tasks/Task.h"

namespace Brask::Frameworks::Assets::AssetBundles {
class IAssetDownloader;
}
namespace Brask::Tezra::Commons::Configuration {
template <class T>
class IConfigurationDataProvider;
}
namespace Brask::Tezra::Bootstrap {
class SceneBundleLoader;
}

namespace Brask::Tezra::Level {

struct LevelOverrideConfiguration;
using LevelOverrideConfigurationProvider =
    Commons::Configuration::IConfigurationDataProvider<LevelOverrideConfiguration>;

class LevelsDownloader {
public:
    static constexpr const char* REMOTE_TOWERS_BUNDLE_ID = "remotetowers";
    using Dependencies = std::tuple<std::shared_ptr<::Brask::Frameworks::Assets::AssetBundles::IAssetDownloader>,
                                    std::shared_ptr<LevelOverrideConfigurationProvider>>;

    LevelsDownloader(std::shared_ptr<::Brask::Frameworks::Assets::AssetBundles::IAssetDownloader> assetDownloader,
                     std::shared_ptr<LevelOverrideConfigurationProvider> configurationProvider);

    // False with nothing fetched while overrides are off; otherwise the
    // downloader's answer for every override group and "remotetowers". A
    // download error faults the task.
    Runtime::Task<bool> TryDownloadAsync();

private:
    std::shared_ptr<::Brask::Frameworks::Assets::AssetBundles::IAssetDownloader> m_assetDownloader;
    std::shared_ptr<LevelOverrideConfigurationProvider> m_configurationProvider;
};

class ILevelTerrainLoader {
public:
    virtual ~ILevelTerrainLoader() = default;
    virtual Runtime::Task<> LoadAsync(std::string terrainName) = 0;
    virtual Runtime::Task<> UnloadAsync(std::string terrainName) = 0;
    virtual Runtime::Task<> UnloadTerrainBundlesAsync() = 0;
};

// Adds a terrain scene beside the loaded ones and removes it again; a scene
// that cannot be loaded or unloaded faults the task (InvalidOperationException).
// A terrain shipped with the game is the object template "Terrains/<name>"
// (a plain file name, no folders): loading registers it as the scene of that
// name first, so the shipped rooms need no registration of their own.
class LevelTerrainLoader {
public:
    static constexpr std::string_view kShippedTerrainFolder = "Terrains/";

    virtual ~LevelTerrainLoader() = default;
    // The resource path of the shipped template of the terrain, or "" when
    // there is none or the name is not a plain file name.
    static std::string ShippedTerrainTemplatePath(const std::string& terrainName);
    virtual Runtime::Task<> LoadAsync(std::string terrainName);
    virtual Runtime::Task<> UnloadAsync(std::string terrainName);
};

// The bundles that hold scenes, by scene key (the bootstrap's SceneBundleLoader).
class ISceneBundles {
public:
    virtual ~ISceneBundles() = default;
    virtual bool IsSceneInBundle(const std::string& sceneKey) const = 0;
    virtual Runtime::Task<> LoadSceneBundleAsync(std::string sceneKey) = 0;
    virtual Runtime::Task<> UnloadSceneBundleAsync(std::string sceneKey) = 0;
};

class SceneBundleLoaderBundles final : public ISceneBundles {
public:
    explicit SceneBundleLoaderBundles(std::shared_ptr<Bootstrap::SceneBundleLoader> loader);
    bool IsSceneInBundle(const std::string& sceneKey) const override;
    Runtime::Task<> LoadSceneBundleAsync(std::string sceneKey) override;
    Runtime::Task<> UnloadSceneBundleAsync(std::string sceneKey) override;

private:
    std::shared_ptr<Bootstrap::SceneBundleLoader> m_loader;
};

// Override groups are names from the server: the keys made of them are only
// looked up in the bundle manifest, never used as paths.
class OverridableLevelTerrainLoader final : public ILevelTerrainLoader {
public:
    using Interfaces = std::tuple<ILevelTerrainLoader>;
    using Dependencies =
        std::tuple<std::shared_ptr<Bootstrap::SceneBundleLoader>, std::shared_ptr<LevelOverrideConfigurationProvider>,
                   std::shared_ptr<LevelTerrainLoader>>;

    OverridableLevelTerrainLoader(std::shared_ptr<Bootstrap::SceneBundleLoader> sceneBundleLoader,
                                  std::shared_ptr<LevelOverrideConfigurationProvider> configurationProvider,
                                  std::shared_ptr<LevelTerrainLoader> levelTerrainLoader);
    OverridableLevelTerrainLoader(std::shared_ptr<ISceneBundles> sceneBundles,
                                  std::shared_ptr<LevelOverrideConfigurationProvider> configurationProvider,
                                  std::shared_ptr<LevelTerrainLoader> levelTerrainLoader);

    // The override bundle first when overrides are on, then the scene.
    Runtime::Task<> LoadAsync(std::string terrainName) override;
    // The scene only; override bundles stay loaded.
    Runtime::Task<> UnloadAsync(std::string terrainName) override;
    // Every recorded bundle once, then the record is emptied.
    Runtime::Task<> UnloadTerrainBundlesAsync() override;
    // Loads the first group's bundle that holds the terrain and records it
    // (an earlier record of the name stays).
    Runtime::Task<> LoadAvailableOverrideTerrainAsync(std::string terrainName);

    // "levels/" + group + "/" + the terrain name in lower case + the scene extension.
    static std::string GetOverrideSceneKey(const std::string& terrainKey, const std::string& overrideGroup);

    const std::map<std::string, std::string>& TerrainBundleMap() const { return m_terrainBundleMap; }

private:
    std::shared_ptr<ISceneBundles> m_sceneBundleLoader;
    std::shared_ptr<LevelOverrideConfigurationProvider> m_configurationProvider;
    std::map<std::string, std::string> m_terrainBundleMap;
    std::shared_ptr<LevelTerrainLoader> m_levelTerrainLoader;
};

}  // namespace Brask::Tezra::Level
