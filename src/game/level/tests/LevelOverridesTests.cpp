/*
 * Checks three pieces of level overriding: the downloader that requests override bundles, the
 * terrain loader that fetches a group's bundle before the scene, and the background code that
 * measures a width and spreads copies across the rooms. The fakes write down the calls they get,
 * and the tests compare those records, often including their order. The fake configuration is
 * shared by pointer and is changed after the object under test was built, so the tests depend on
 * its values being read at call time.
 */
#include <gtest/gtest.h>

#include <set>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/testing/FakeConfigurationDataProvider.h"
#include "commons/assets/IAssetDownloader.h"
#include "engine/EngineLoop.h"
#include "engine/rendering/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/level/Backdrops.h"
#include "game/level/LevelOverrides.h"
#include "player/sections/game/level/config/LevelOverrideConfiguration.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Level {
namespace {

using Brask::Tezra::Commons::Configuration::Testing::FakeConfigurationDataProvider;

// Only the multi-bundle method records its request and gives a settable answer. The two
// single-item methods return false and leave no trace, so code that took one of those paths would
// fail the tests on the result and on the request list.
class FakeDownloader final : public ::Brask::Frameworks::Assets::AssetBundles::IAssetDownloader {
public:
    Runtime::Task<bool> TryDownloadAssetAsync(std::string) override { co_return false; }
    Runtime::Task<bool> TryDownloadAssetBundlesAsync(std::vector<std::string> bundleNames) override {
        // Recorded before the answer is given, so a refused download still appears in the list.
        requests.push_back(bundleNames);
        co_return answer;
    }
    Runtime::Task<bool> TryDownloadAssetBundleAsync(std::string) override { co_return false; }
    std::vector<std::vector<std::string>> requests;
    bool answer = true;
};

// Stands in for the bundle store: `held` is what the lookup finds, and the other lists keep the
// keys in call order. `asked` is mutable because the lookup is const.
class FakeBundles final : public ISceneBundles {
public:
    bool IsSceneInBundle(const std::string& sceneKey) const override {
        asked.push_back(sceneKey);
        return held.count(sceneKey) > 0;
    }
    Runtime::Task<> LoadSceneBundleAsync(std::string sceneKey) override {
        // Noted before the possible throw, so a failed load is listed too.
        loaded.push_back(sceneKey);
        if (failLoads) throw Runtime::InvalidOperationException("bundle");
        co_return;
    }
    Runtime::Task<> UnloadSceneBundleAsync(std::string sceneKey) override {
        unloaded.push_back(sceneKey);
        co_return;
    }
    std::set<std::string> held;
    mutable std::vector<std::string> asked;
    std::vector<std::string> loaded;
    std::vector<std::string> unloaded;
    bool failLoads = false;
};

// Loads and unloads go into one list, which keeps their order relative to each other visible.
class FakeTerrains final : public LevelTerrainLoader {
public:
    Runtime::Task<> LoadAsync(std::string terrainName) override {
        events.push_back("load " + terrainName);
        co_return;
    }
    Runtime::Task<> UnloadAsync(std::string terrainName) override {
        events.push_back("unload " + terrainName);
        co_return;
    }
    std::vector<std::string> events;
};

TEST(LevelsDownloaderTest, AsksForTheGroupsAndTheRemoteTowersOnlyWhenOn) {
    auto configuration = std::make_shared<FakeConfigurationDataProvider<LevelOverrideConfiguration>>();
    auto downloader = std::make_shared<FakeDownloader>();
    LevelsDownloader levels(downloader, configuration);
    EXPECT_FALSE(levels.TryDownloadAsync().Result());
    EXPECT_TRUE(downloader->requests.empty());

    // The same downloader object now gives a different result, so the switch is read on each call.
    // With no groups set, the request still holds "remotetowers".
    configuration->value.IsOverrideEnabled = true;
    EXPECT_TRUE(levels.TryDownloadAsync().Result());
    configuration->value.TerrainOverrideGroups = {"A", "B"};
    // A refusal becomes the method's own false result, but the request has been made by then, with
    // the groups in their configured order and "remotetowers" last.
    downloader->answer = false;
    EXPECT_FALSE(levels.TryDownloadAsync().Result());
    EXPECT_EQ(downloader->requests,
              (std::vector<std::vector<std::string>>{{"remotetowers"}, {"A", "B", "remotetowers"}}));
}

class TerrainLoaderTest : public ::testing::Test {
protected:
    TerrainLoaderTest()
        : configuration(std::make_shared<FakeConfigurationDataProvider<LevelOverrideConfiguration>>()),
          bundles(std::make_shared<FakeBundles>()),
          terrains(std::make_shared<FakeTerrains>()),
          loader(bundles, configuration, terrains) {}

    std::shared_ptr<FakeConfigurationDataProvider<LevelOverrideConfiguration>> configuration;
    std::shared_ptr<FakeBundles> bundles;
    std::shared_ptr<FakeTerrains> terrains;
    // Declared last because members are initialised in declaration order and this one is built
    // from the three pointers above.
    OverridableLevelTerrainLoader loader;
};

TEST_F(TerrainLoaderTest, WithOverridesOffOnlyTheSceneLoads) {
    // A group is configured while the switch stays off, so the empty `asked` list shows that the
    // switch alone prevents the lookup.
    configuration->value.TerrainOverrideGroups = {"A"};
    loader.LoadAsync("Forest_01").Wait();
    EXPECT_TRUE(bundles->asked.empty());
    EXPECT_EQ(terrains->events, std::vector<std::string>{"load Forest_01"});
}

TEST_F(TerrainLoaderTest, TheFirstGroupHoldingTheTerrainLoadsItsBundle) {
    configuration->value.IsOverrideEnabled = true;
    configuration->value.TerrainOverrideGroups = {"A", "B"};
    // The terrain part of the key is in lower case while the group keeps its case: "Forest_01" in
    // group "B" gives "levels/B/forest_01.scene".
    const std::string keyB = "levels/B/forest_01" + std::string(".scene");
    bundles->held = {keyB};
    loader.LoadAsync("Forest_01").Wait();
    EXPECT_EQ(bundles->asked, (std::vector<std::string>{"levels/A/forest_01.scene", keyB}));
    EXPECT_EQ(bundles->loaded, std::vector<std::string>{keyB});
    // The map is keyed by the terrain name as the caller passed it, not by the lower-case form in
    // the scene key.
    EXPECT_EQ(loader.TerrainBundleMap().at("Forest_01"), keyB);
    EXPECT_EQ(terrains->events, std::vector<std::string>{"load Forest_01"});

    // A second load asks again and keeps the first record; unloading keeps the bundle.
    bundles->held.insert("levels/A/forest_01.scene");
    loader.LoadAsync("Forest_01").Wait();
    EXPECT_EQ(loader.TerrainBundleMap().at("Forest_01"), keyB);
    loader.UnloadAsync("Forest_01").Wait();
    EXPECT_TRUE(bundles->unloaded.empty());
    // This call, not the unloading of a terrain, gives the bundles back and empties the map.
    loader.UnloadTerrainBundlesAsync().Wait();
    EXPECT_EQ(bundles->unloaded, std::vector<std::string>{keyB});
    EXPECT_TRUE(loader.TerrainBundleMap().empty());
}

TEST_F(TerrainLoaderTest, ABundleFailureFaultsTheLoadBeforeTheScene) {
    configuration->value.IsOverrideEnabled = true;
    configuration->value.TerrainOverrideGroups = {"G"};
    bundles->held = {"levels/G/cave.scene"};
    bundles->failLoads = true;
    // The call itself does not throw. The bundle's exception is kept in the task, and Wait then
    // wraps it in an AggregateException. The scene load comes after the bundle, so the terrain
    // list stays empty.
    Runtime::Task<> load = loader.LoadAsync("Cave");
    EXPECT_TRUE(load.IsFaulted());
    EXPECT_THROW(load.Wait(), Runtime::AggregateException);
    EXPECT_TRUE(terrains->events.empty());
    EXPECT_EQ(OverridableLevelTerrainLoader::GetOverrideSceneKey("MiXed", "GrOup"), "levels/GrOup/mixed.scene");
}

TEST(BackgroundLoaderTest, MeasuresTheRightmostMeshRenderer) {
    Engine::EngineLoop loop;
    Engine::GameObject* background = Engine::GameObject::Create("Background");
    // Without a mesh renderer there is no width at all, which differs from a width of zero.
    EXPECT_FALSE(BackgroundLoader::MeasureWidth(*background).has_value());
    // The part furthest right is the second of three, so taking the first or last child would not
    // find it.
    for (float x : {120.0f, 800.0f, -50.0f}) {
        Engine::GameObject* part = Engine::GameObject::Create("Part");
        part->Transform()->SetParent(background->Transform());
        part->Transform()->SetLocalPosition(Engine::Vector3(x, 0.0f, 0.0f));
        part->AddComponent<Engine::MeshRenderer>();
    }
    EXPECT_EQ(BackgroundLoader::MeasureWidth(*background), 300.0f);
}

TEST(BackgroundLoaderTest, RepeatsTheBackgroundAcrossTheRooms) {
    EXPECT_TRUE(BackgroundLoader::FurtherCopyPositions(300.0f, 1).empty());
    // The positions are multiples of the width, starting at one width. The background already
    // standing at 0 is not in the list.
    EXPECT_EQ(BackgroundLoader::FurtherCopyPositions(300.0f, 3),
              (std::vector<Engine::Vector3>{{300.0f, 0.0f, 0.0f}, {600.0f, 0.0f, 0.0f}}));
    // 900 / 400 is 2.25, which rounds up to 3 backgrounds; the existing one is taken off, which
    // leaves 2.
    EXPECT_EQ(BackgroundLoader::FurtherCopyPositions(400.0f, 3).size(), 2u);  // 900 / 400 rounded up
    // A missing or negative width gives no copies, so a background that cannot be measured is
    // simply not repeated.
    EXPECT_TRUE(BackgroundLoader::FurtherCopyPositions(std::nullopt, 3).empty());
    EXPECT_TRUE(BackgroundLoader::FurtherCopyPositions(-100.0f, 3).empty());
}

}  // namespace
}  // namespace Brask::Tezra::Level
