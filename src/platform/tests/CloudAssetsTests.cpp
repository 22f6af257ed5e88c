/*
 * Checks how cloud assets are read from a cache, downloaded, and found on disk. A scripted loader
 * stands in for the cloud and answers within the call, so no test waits. The first tests read
 * configuration records from cached text and tell silent defaults from logged errors. The
 * downloader tests follow its two flags through success and failure, and the path tests use real
 * temporary folders to check which source wins and which names are refused.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bootstrap/commons/helpers/AssetsConfiguration.h"
#include "bootstrap/testing/FakeConfigurationDataProvider.h"
#include "engine/Application.h"
#include "platform/assets/CloudAssets.h"
#include "runtime/Exception.h"
#include "runtime/File.h"
#include "testing/ExpectLoggedErrors.h"

namespace {

using namespace Brask::Tezra;
using Commons::Assets::AssetsConfiguration;
using Platform::CloudAssetError;
using Platform::CloudAssetErrorCode;
using Platform::Assets::FakeCloudAssetLoaderThatAlwaysFailsToLoad;
using Platform::Assets::GameAssetDownloader;
using TestSupport::ExpectLoggedErrors;

// A cache of texts by name; PrepareCache answers as told.
class ScriptedLoader final : public Platform::ICloudAssetLoader {
public:
    std::map<std::string, std::string> texts;
    std::map<std::string, std::string> cachedPaths;
    // Three states: true is a success with current assets, false a success with outdated ones, and
    // an empty optional an error.
    std::optional<bool> prepareAnswer;  // up-to-date flag, or nothing for an error

    // An empty optional means the asset is not cached. The path is handed back as set, without a
    // look at the disk.
    std::optional<std::string> GetCachedAssetPath(const std::string& name) override {
        const auto found = cachedPaths.find(name);
        if (found == cachedPaths.end()) return std::nullopt;
        return found->second;
    }
    // Runs entirely inside the call: progress 0.25 first, then either success or error, once. The
    // callbacks are not checked, so each one that is reached must be set.
    void PrepareCache(const std::vector<std::string>& names, std::function<void(bool)> onSuccess,
                      std::function<void(const CloudAssetError&)> onError,
                      std::function<void(float)> onProgress) override {
        prepared = names;
        onProgress(0.25f);
        if (prepareAnswer) {
            onSuccess(*prepareAnswer);
        } else {
            // Reports all requested names as failed, not a part of them.
            onError({CloudAssetErrorCode::ErrorOther, names});
        }
    }
    // Calls none of its callbacks, so a caller that waited for an answer would not get one.
    void DownloadAssets(const std::vector<std::string>&, LoadSuccessDelegate, LoadErrorDelegate,
                        std::function<void(float)>) override {}
    // A missing name gives the same empty text as an empty asset, so the two cannot be told apart
    // by the reader.
    std::string LoadTextFromCachedAsset(const std::string& name) override {
        const auto found = texts.find(name);
        return found == texts.end() ? std::string() : found->second;
    }

    std::vector<std::string> prepared;
};

using Brask::Tezra::Commons::Configuration::Testing::FakeConfigurationDataProvider;

TEST(CloudAssetCacheTest, EmptyTextIsSilentAndBrokenTextOrALoaderErrorLogsOneLine) {
    ScriptedLoader loader;
    loader.texts["empty.json"] = "";
    loader.texts["good.json"] = R"({"DisableLoadingOptimizations": true})";
    // Ends right after the colon, so it is not valid JSON.
    loader.texts["broken.json"] = "{\"DisableLoadingOptimizations\": ";

    // The default for the flag is false, which an empty or missing text gives without an error.
    // The true from good.json shows that a text is really read.
    EXPECT_FALSE(loader.LoadFromCache<AssetsConfiguration>("empty.json").DisableLoadingOptimizations);
    EXPECT_FALSE(loader.LoadFromCache<AssetsConfiguration>("missing.json").DisableLoadingOptimizations);
    EXPECT_TRUE(loader.LoadFromCache<AssetsConfiguration>("good.json").DisableLoadingOptimizations);
    {
        ExpectLoggedErrors expected("Failed to deserialize type ");
        EXPECT_FALSE(loader.LoadFromCache<AssetsConfiguration>("broken.json").DisableLoadingOptimizations);
        // One failure gives one logged line, and the caller still gets a default record instead of
        // an exception.
        EXPECT_EQ(expected.Count(), 1u);
    }
    // Text that reads as JSON null gives no record: an error, as broken text is.
    loader.texts["null.json"] = " null ";
    // Just white space is not empty text: it takes the error path, unlike empty.json.
    loader.texts["blank.json"] = "\n ";
    for (const std::string name : {"null.json", "blank.json"}) {
        // The message quotes the text unchanged, spaces and line break included, so the expected
        // string is built from the same entry.
        ExpectLoggedErrors expected(" from asset " + name +
                                    " with error 'Unable to deserialize json string: " + loader.texts[name] + "'");
        EXPECT_FALSE(loader.LoadFromCache<AssetsConfiguration>(name).DisableLoadingOptimizations);
        EXPECT_EQ(expected.Count(), 1u) << name;
    }
    {
        // A loader that cannot deliver the text ends like broken text does: one logged line and a
        // default record.
        FakeCloudAssetLoaderThatAlwaysFailsToLoad failing;
        ExpectLoggedErrors expected("Failed to deserialize type ");
        EXPECT_FALSE(failing.LoadFromCache<AssetsConfiguration>("any.json").DisableLoadingOptimizations);
        EXPECT_EQ(expected.Count(), 1u);
    }
}

TEST(CloudAssetCacheTest, TheFailingFakeFailsLoadsAndRefusesCacheOperations) {
    FakeCloudAssetLoaderThatAlwaysFailsToLoad failing;
    std::vector<CloudAssetError> errors;
    bool succeeded = false;
    failing.Load(
        std::vector<std::string>{"a", "b"}, [&](const auto&) { succeeded = true; },
        [&](const CloudAssetError& e) { errors.push_back(e); });
    failing.Download(
        "c", [&](const std::string&) { succeeded = true; }, [&](const CloudAssetError& e) { errors.push_back(e); });
    // Two calls, two errors: Load reports both of its names in a single error and not one error
    // per name.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_FALSE(succeeded);
    EXPECT_EQ(errors[0].Code, CloudAssetErrorCode::ErrorOther);
    EXPECT_EQ(errors[0].FailedAssets, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(errors[1].FailedAssets, (std::vector<std::string>{"c"}));
    EXPECT_THROW(failing.IsAssetInCache("a"), Runtime::NotImplementedException);
    EXPECT_THROW(failing.GetLocalPathToCachedAsset("a"), Runtime::NotImplementedException);
    // The callbacks are null, which is fine here because the fake throws instead of answering
    // through them.
    EXPECT_THROW(failing.PrepareCache({"a"}, nullptr, nullptr, nullptr), Runtime::NotImplementedException);
    // Starts empty, so a 0 below proves that the callback ran with an empty list, not that it was
    // never called. The error callback is an empty function, which would throw if it were called.
    std::optional<size_t> downloadable;
    failing.GetDownloadableAssets({"a"},
                                  std::function<void(const std::vector<Platform::CloudAssetInfo>&)>(
                                      [&](const auto& l) { downloadable = l.size(); }),
                                  std::function<void(const std::string&)>());
    EXPECT_EQ(downloadable, 0u);
}

TEST(GameAssetDownloaderTest, DownloadSetsTheFlagsAndAnswersOnce) {
    auto loader = std::make_shared<ScriptedLoader>();
    GameAssetDownloader downloader(loader, std::make_shared<FakeConfigurationDataProvider<AssetsConfiguration>>());
    // Collects each answer, so a download that answered twice would show as an extra entry in the
    // final comparison.
    std::vector<bool> done;
    std::vector<float> progress;
    auto onDone = [&](bool ok) { done.push_back(ok); };
    auto onProgress = [&](float p) { progress.push_back(p); };

    // Sets the optional to hold false, which is still a success: the assets are available, but not
    // up to date.
    loader->prepareAnswer = false;
    downloader.Download({"levels", "audio"}, onDone, onProgress);
    EXPECT_EQ(loader->prepared, (std::vector<std::string>{"levels", "audio"}));
    EXPECT_TRUE(downloader.RequiredAssetsAreAvailable());
    EXPECT_FALSE(downloader.RequiredAssetsAreUpToDate());

    loader->prepareAnswer = true;
    downloader.Download({"levels"}, onDone, onProgress);
    EXPECT_TRUE(downloader.RequiredAssetsAreUpToDate());

    // Empties the optional, so the loader now reports an error. The up-to-date flag stays true
    // from the download before.
    loader->prepareAnswer.reset();
    downloader.Download({"levels"}, onDone, onProgress);
    EXPECT_FALSE(downloader.RequiredAssetsAreAvailable());
    EXPECT_TRUE(downloader.RequiredAssetsAreUpToDate()) << "a failure keeps the up-to-date flag";
    EXPECT_EQ(done, (std::vector<bool>{true, true, false}));
    EXPECT_EQ(progress, (std::vector<float>{0.25f, 0.25f, 0.25f}));
}

class GameAssetPathsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name are part of the folder, so tests running at the same time do
        // not share files. Whatever an aborted run left there is removed first.
        root =
            std::filesystem::temp_directory_path() / ("tezra-asset-paths-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "packaged");
        std::filesystem::create_directories(root / "persistent");
        std::filesystem::create_directories(root / "cloud");
        const char* previous = std::getenv("TEZRA_ASSETS_DIR");
        // Copied into a string before the variable is set, as setting it can invalidate the
        // pointer. The optional keeps "was not set" apart from "was set to nothing", so TearDown
        // can restore either.
        previousAssets = previous != nullptr ? std::optional<std::string>(previous) : std::nullopt;
        ::setenv("TEZRA_ASSETS_DIR", (root / "packaged").c_str(), 1);
        Engine::Application::SetPersistentDataPath((root / "persistent").string());
        loader = std::make_shared<ScriptedLoader>();
        configuration = std::make_shared<FakeConfigurationDataProvider<AssetsConfiguration>>();
        // Built last, when the package folder, the persistent path and the loader are all in
        // place.
        downloader = std::make_unique<GameAssetDownloader>(loader, configuration);
    }
    void TearDown() override {
        if (previousAssets) {
            ::setenv("TEZRA_ASSETS_DIR", previousAssets->c_str(), 1);
        } else {
            ::unsetenv("TEZRA_ASSETS_DIR");
        }
        Engine::Application::SetPersistentDataPath("");
        std::filesystem::remove_all(root);
    }
    // Returns the path in the form the tests compare with. An empty folder name puts the file
    // directly in the root. The content is no archive, so an attempt to open it as a bundle logs
    // an error.
    std::string Put(const std::string& folder, const std::string& name) {
        const std::string path = (root / folder / name).string();
        Runtime::File::WriteAllText(path, "not a bundle");
        return path;
    }

    std::filesystem::path root;
    std::optional<std::string> previousAssets;
    std::shared_ptr<ScriptedLoader> loader;
    std::shared_ptr<FakeConfigurationDataProvider<AssetsConfiguration>> configuration;
    std::unique_ptr<GameAssetDownloader> downloader;
};

TEST_F(GameAssetPathsTest, LocalPathsComeFromThePackageThenTheCloudCacheWithoutWaiting) {
    const std::string packaged = Put("packaged", "audio.bundle");
    // audio.bundle exists in both places and props.bundle in the cloud folder alone, so the first
    // lookup shows the order and the second the fallback.
    loader->cachedPaths["audio.bundle"] = Put("cloud", "audio.bundle");
    loader->cachedPaths["props.bundle"] = Put("cloud", "props.bundle");
    EXPECT_EQ(downloader->GetLocalPathTo("audio.bundle"), packaged);
    EXPECT_EQ(downloader->GetLocalPathTo("props.bundle"), loader->cachedPaths["props.bundle"]);

    // Caught by hand to compare the message text; the failure line is reached only if nothing was
    // thrown.
    try {
        downloader->GetLocalPathTo("X");
        ADD_FAILURE() << "a missing asset has no local path";
    } catch (const Runtime::InvalidOperationException& error) {
        EXPECT_STREQ(error.what(),
                     "Attempted to retrieve local path to asset X but it doesn't exist. You should've made sure "
                     "that it existed in the cache before calling this.");
    }
    // A name that leaves the folder is not found, whatever the cache answers for it.
    Put("", "x");
    // The file really exists and the cache names it, so the refusal below comes from the asset's
    // name and not from a missing file.
    loader->cachedPaths["../x"] = (root / "x").string();
    std::string path = "untouched";
    EXPECT_FALSE(downloader->TryGetLocalPathTo("../x", path));
    // A failed lookup empties the output, so a caller does not go on with an old path.
    EXPECT_TRUE(path.empty());
    // Joining a folder with an absolute name drops the folder, so such a name has to be refused as
    // well.
    EXPECT_FALSE(downloader->TryGetLocalPathTo("/etc/hostname", path));
    GameAssetDownloader::AssetBundlePtr bundle;
    // This one leads back to an existing file in the package folder, and is refused all the same
    // for going through "..".
    EXPECT_FALSE(downloader->TryGetBundleContentOrLocalPathTo("../packaged/audio.bundle", path, bundle));
}

TEST_F(GameAssetPathsTest, BundlesComeFromThePackageThenThePersistentFolder) {
    const std::string packaged = Put("packaged", "level.bundle");
    // level.bundle is in both folders and late.bundle in the persistent one only, to show the
    // order and then the fallback.
    Put("persistent", "level.bundle");
    const std::string persistent = Put("persistent", "late.bundle");
    GameAssetDownloader::AssetBundlePtr bundle;
    std::string path;
    {
        // The files are no archives: opening them is tried and logged.
        ExpectLoggedErrors unreadable;
        // True although the bundle cannot be opened: a path was found, and that is a valid answer.
        EXPECT_TRUE(downloader->TryGetBundleContentOrLocalPathTo("level.bundle", path, bundle));
        EXPECT_EQ(path, packaged);
        EXPECT_TRUE(downloader->TryGetBundleContentOrLocalPathTo("late.bundle", path, bundle));
        EXPECT_EQ(path, persistent);
        // One error for each of the two files tried; the copy of level.bundle in the persistent
        // folder is not opened.
        EXPECT_EQ(unreadable.Count(), 2u);
    }
    EXPECT_FALSE(downloader->TryGetBundleContentOrLocalPathTo("none.bundle", path, bundle));
    // A miss leaves the place in the package folder where the file would have been, unlike
    // TryGetLocalPathTo, which empties the path. Nothing is opened, so no error is expected.
    EXPECT_EQ(path, (root / "packaged" / "none.bundle").string());
    EXPECT_EQ(bundle, nullptr);
}

TEST_F(GameAssetPathsTest, WithoutLoadingOptimizationsNoBundleIsOpened) {
    // Changed after the downloader was built, so the setting has to be read at the time of the
    // call.
    configuration->value.DisableLoadingOptimizations = true;
    const std::string packaged = Put("packaged", "level.bundle");
    loader->cachedPaths["cached.bundle"] = Put("cloud", "cached.bundle");
    GameAssetDownloader::AssetBundlePtr bundle;
    // Opening a file that is no archive would log an error and fail the test.
    EXPECT_EQ(downloader->GetBundleContentOrLocalPathTo("level.bundle", bundle), packaged);
    EXPECT_EQ(bundle, nullptr);
    // Not in the package, so the path comes from the cloud cache, again without opening the file.
    EXPECT_EQ(downloader->GetBundleContentOrLocalPathTo("cached.bundle", bundle), loader->cachedPaths["cached.bundle"]);
    // Found in no folder and not in the cache. This variant returns the path itself, so it throws
    // where the Try form gives false.
    EXPECT_THROW(downloader->GetBundleContentOrLocalPathTo("none.bundle", bundle), Runtime::InvalidOperationException);
}

}  // namespace
