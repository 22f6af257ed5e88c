/*
 * Checks the parsing of three-part app versions and the loading of scene bundles from downloaded
 * archives. The fixture writes a manifest with two scenes into a temporary directory but supplies
 * an archive for just one, so a scene can be downloaded, merely listed, or unknown. The loader
 * under test combines the manifest, the paths of the downloaded files and the archive loader. A
 * first load or unload is checked after the main-thread dispatcher has been pumped.
 */
#include "bootstrap/AppVersion.h"
#include "bootstrap/SceneBundleLoader.h"
#include "commons/assets/AssetBundle.h"
#include "commons/assets/AssetBundleLoader.h"
#include "commons/assets/BundleManifestLoader.h"
#include "commons/assets/BundledAssetLocator.h"
#include "commons/assets/IManifestPathProvider.h"
#include "commons/assets/IRemoteRepositoryFilePathProvider.h"
#include "runtime/File.h"
#include "runtime/Guid.h"
#include "runtime/tasks/MainThreadDispatcher.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace Brask::Tezra::Bootstrap {
namespace {

using ::Brask::Frameworks::Assets::AssetBundles::AssetBundle;
using ::Brask::Frameworks::Assets::AssetBundles::AssetBundleLoader;
using ::Brask::Frameworks::Assets::AssetBundles::BundledAssetLocator;
using ::Brask::Frameworks::Assets::AssetBundles::BundleManifestLoader;
using ::Brask::Frameworks::Assets::AssetBundles::IManifestPathProvider;
using ::Brask::Frameworks::FileSystem::IRemoteRepositoryFilePathProvider;

TEST(SceneBundleVersions, OnlyThreeIntegerFieldsMakeAVersion) {
    struct Case {
        const char* text;
        bool parses;
        AppVersion expected;
    };
    // Leading zeros are accepted (01 gives 1), while an empty field, a letter or a wrong number of
    // fields fails. 4294967296 is 2^32, one more than 32 unsigned bits can hold, so it fails
    // instead of wrapping to 0.
    const Case cases[] = {
        {"1.2", false, {}},
        {"1.2.3.4", false, {}},
        {"1..3", false, {}},
        {"1.2.x", false, {}},
        {"01.2.3", true, {1, 2, 3}},
        {"10.20.30", true, {10, 20, 30}},
        {"4294967296.0.0", false, {}},
    };
    for (const Case& c : cases) {
        // Starts from 9.9.9 to show that a failed parse resets the output to the default version
        // and does not leave the old value in place.
        AppVersion version{9, 9, 9};
        EXPECT_EQ(AppVersionFactory::TryParseAppVersion(c.text, version), c.parses) << c.text;
        EXPECT_EQ(version, c.expected) << c.text;
    }
    EXPECT_FALSE(AppVersion({1, 2, 3}) != AppVersion({1, 2, 3}));
    EXPECT_TRUE(AppVersion({1, 2, 3}) != AppVersion({1, 2, 4}));
}

class FixedManifestPath final : public IManifestPathProvider {
public:
    explicit FixedManifestPath(std::string path) : m_path(std::move(path)) {}
    std::string GetManifestPath() override { return m_path; }

private:
    std::string m_path;
};

class DownloadedFiles final : public IRemoteRepositoryFilePathProvider {
public:
    // An empty string means that the bundle was not downloaded.
    std::string GetRemoteAssetPath(const std::string& bundleId) override {
        auto found = paths.find(bundleId);
        return found != paths.end() ? found->second : std::string();
    }
    std::map<std::string, std::string> paths;
};

class SceneBundleTests : public ::testing::Test {
protected:
    // The new Guid in the directory name keeps test runs from sharing files. `files` can be used
    // in the body because its default initializer has run by then.
    SceneBundleTests()
        : m_root((std::filesystem::temp_directory_path() / ("tezra-scenes-" + Runtime::Guid::NewGuid().ToString()))
                     .string()) {
        Runtime::File::CreateDirectory(m_root);
        Runtime::File::WriteAllText(
            Runtime::File::Combine(m_root, "manifest.json"),
            R"({"BundleEntries": {"terrain/forest": {"BundleId": "Forest", "AssetPath": "forest"},
                                                          "terrain/desert": {"BundleId": "Desert", "AssetPath": "desert"}}})");
        AssetBundle::WriteArchive(Runtime::File::Combine(m_root, "forest_android.asset"), {{"forest", {1, 2, 3}}});
        // The key must equal the name GetBundleName gives for the scene, or the archive would not
        // be found. The desert bundle gets no entry on purpose.
        files->paths["forest_android.asset"] = Runtime::File::Combine(m_root, "forest_android.asset");
        auto locator = std::make_shared<BundledAssetLocator>(
            std::make_shared<BundleManifestLoader>(),
            std::make_shared<FixedManifestPath>(Runtime::File::Combine(m_root, "manifest.json")));
        locator->TryLoadManifest();
        scenes = std::make_unique<SceneBundleLoader>(locator, std::make_shared<AssetBundleLoader>(), files);
    }
    ~SceneBundleTests() override {
        // Loaded bundles are static state that would reach into the next test, so they are
        // released here, before their files are deleted.
        AssetBundle::UnloadAllAssetBundles(true);
        std::error_code ignored;
        // The overload with an error code reports a file-system error through it, where the other
        // one would throw out of the destructor.
        std::filesystem::remove_all(m_root, ignored);
    }

    std::string m_root;
    std::shared_ptr<DownloadedFiles> files = std::make_shared<DownloadedFiles>();
    std::unique_ptr<SceneBundleLoader> scenes;
};

TEST_F(SceneBundleTests, ADownloadedSceneBundleIsLoadedAndUnloadedByTheScenesKey) {
    EXPECT_EQ(scenes->GetBundleName("terrain/forest"), "forest_android.asset");
    EXPECT_EQ(scenes->GetBundleName("terrain/unknown"), std::nullopt);
    EXPECT_TRUE(scenes->IsSceneInBundle("terrain/forest"));
    // Being listed in the manifest is not enough: without a downloaded archive the answer is the
    // same as for an unknown scene.
    EXPECT_FALSE(scenes->IsSceneInBundle("terrain/desert"));
    EXPECT_FALSE(scenes->IsSceneInBundle("terrain/unknown"));

    Runtime::Task<> load = scenes->LoadSceneBundleAsync("terrain/forest");
    Runtime::MainThreadDispatcher::RunPending();
    ASSERT_TRUE(load.IsCompletedSuccessfully());
    EXPECT_TRUE(scenes->IsSceneBundleLoaded("terrain/forest"));
    // A bundle that is already loaded needs no second pump; the returned task is complete at once.
    // Unloading one that is already gone behaves the same way below.
    EXPECT_TRUE(scenes->LoadSceneBundleAsync("terrain/forest").IsCompletedSuccessfully());

    Runtime::Task<> unload = scenes->UnloadSceneBundleAsync("terrain/forest");
    Runtime::MainThreadDispatcher::RunPending();
    ASSERT_TRUE(unload.IsCompletedSuccessfully());
    EXPECT_FALSE(scenes->IsSceneBundleLoaded("terrain/forest"));
    EXPECT_TRUE(scenes->UnloadSceneBundleAsync("terrain/forest").IsCompletedSuccessfully());
}

TEST_F(SceneBundleTests, ASceneWithoutADownloadedBundleFaultsItsLoad) {
    // Neither call throws. The missing archive and the missing manifest entry are both reported
    // through the returned tasks, and one pump settles the two.
    Runtime::Task<> notDownloaded = scenes->LoadSceneBundleAsync("terrain/desert");
    Runtime::Task<> unknown = scenes->LoadSceneBundleAsync("terrain/unknown");
    Runtime::MainThreadDispatcher::RunPending();
    EXPECT_TRUE(notDownloaded.IsFaulted());
    EXPECT_TRUE(unknown.IsFaulted());
    // Observe the errors.
    (void)notDownloaded.Exception();
    (void)unknown.Exception();
}

}  // namespace
}  // namespace Brask::Tezra::Bootstrap
