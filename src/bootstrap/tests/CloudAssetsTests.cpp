/*
 * Covers fetching cloud assets and opening asset bundles. The downloader is tested against a
 * loader that holds its callbacks, so a test decides when and how a download ends and can look at
 * the state in between. The bundle loaders work on a real archive in a temporary folder: the
 * synchronous one returns tasks already completed, the asynchronous one needs engine frames.
 * Failures of the two differ in form: a failed download completes with false, a failed bundle load
 * faults its task.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <filesystem>

#include "bootstrap/commons/helpers/AssetDataDownloader.h"
#include "bootstrap/commons/helpers/AsyncAssetBundleLoader.h"
#include "bootstrap/commons/helpers/SyncAssetBundleLoader.h"
#include "bootstrap/testing/FakeDebugLogger.h"
#include "commons/assets/AssetBundle.h"
#include "engine/Application.h"
#include "engine/EngineLoop.h"
#include "runtime/File.h"
#include "runtime/Guid.h"
#include "bootstrap/commons/logging/IDebugLogger.h"
#include "bootstrap/ports/platform/CloudAssetLoader.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"
#include "testing/ExpectLoggedErrors.h"

namespace {

namespace Platform = Brask::Tezra::Platform;
using Brask::Tezra::Commons::Assets::AssetDataDownloader;

using Brask::Tezra::Commons::Logging::Testing::FakeDebugLogger;

// Holds each PrepareCache request until the test answers it.
class PendingLoader final : public Platform::ICloudAssetLoader {
public:
    int requests = 0;
    // Only the callbacks of the latest request are kept. The test calls one of the two to finish
    // the download, which until then stays in progress.
    std::function<void(bool)> succeed;
    std::function<void(const Platform::CloudAssetError&)> fail;
    // Nothing is ever cached here, so the downloader has no file from which it could read an
    // asset.
    std::optional<std::string> GetCachedAssetPath(const std::string&) override { return std::nullopt; }
    void PrepareCache(const std::vector<std::string>&, std::function<void(bool)> onSuccess,
                      std::function<void(const Platform::CloudAssetError&)> onError,
                      std::function<void(float)> onProgress) override {
        ++requests;
        succeed = std::move(onSuccess);
        fail = std::move(onError);
        // Progress is reported from inside the request itself, before PrepareCache returns. That
        // is why a 50% line directly follows each request line in the expected log.
        onProgress(0.5f);
    }
    void DownloadAssets(const std::vector<std::string>&,
                        std::function<void(const std::unordered_map<std::string, std::string>&)>,
                        std::function<void(const Platform::CloudAssetError&)>, std::function<void(float)>) override {}
};

TEST(CloudAssetsDataDownloader, OneDownloadAtATime) {
    auto loader = std::make_shared<PendingLoader>();
    auto logger = std::make_shared<FakeDebugLogger>();
    AssetDataDownloader downloader(loader, logger);

    auto first = downloader.DownloadAssets({"a.bundle", "b.bundle"});
    EXPECT_TRUE(downloader.IsDownloading());
    // The refusal is thrown by the call itself and not delivered through a task, and it comes
    // before the loader is reached: the request count stays at 1.
    try {
        (void)downloader.DownloadAssets({"c.bundle"});
        FAIL() << "a second download was accepted";
    } catch (const Runtime::InvalidOperationException& e) {
        EXPECT_EQ(e.Message(), "DownloadAssets task is still in progress, can't request a new one");
    }
    EXPECT_EQ(loader->requests, 1);

    // The flag says whether the cache was up to date, not whether the download worked. False is
    // therefore still a success, the task's result is true, and only the log line shows the flag.
    loader->succeed(false);
    ASSERT_TRUE(first.IsCompletedSuccessfully());
    EXPECT_TRUE(first.Result());
    EXPECT_FALSE(downloader.IsDownloading());

    auto second = downloader.DownloadAssets({"c.bundle"});
    // An error from the loader does not fault the task. It completes normally with false, so
    // callers have to read the result. The second request was accepted because the first had
    // ended.
    loader->fail(Platform::CloudAssetError{});
    ASSERT_TRUE(second.IsCompletedSuccessfully());
    EXPECT_FALSE(second.Result());

    // The whole log in order. The refused request for c.bundle leaves no line between the first
    // request's progress and its success.
    EXPECT_EQ(logger->Lines(), (std::vector<std::string>{
                                   "info Requesting download for 2 assets\na.bundle\nb.bundle",
                                   "info Downloading assets... 50%",
                                   "info Download succeeded, is cache up to date = False",
                                   "info Requesting download for 1 assets\nc.bundle",
                                   "info Downloading assets... 50%",
                                   "warning Assets download failed",
                               }));
}

TEST(CloudAssetsDataDownloader, EmptyListCompletesTrueWithoutTheLoaderAndMissingDataIsFalse) {
    auto loader = std::make_shared<PendingLoader>();
    AssetDataDownloader downloader(loader, std::make_shared<FakeDebugLogger>());
    // With nothing to fetch the task is complete on return, and its true result means that no
    // asset is outstanding.
    auto task = downloader.DownloadAssets({});
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_TRUE(task.Result());
    EXPECT_EQ(loader->requests, 0);
    // Starts out filled so that the last check proves something: a read that finds no data also
    // empties the caller's buffer.
    std::vector<uint8_t> data{1, 2};
    EXPECT_FALSE(downloader.TryGetDownloadedAssetData("x", data));
    EXPECT_TRUE(data.empty());
}

TEST(CloudAssetsDataDownloader, NamesThatLeadOutOfTheCacheAreRefused) {
    auto loader = std::make_shared<PendingLoader>();
    auto logger = std::make_shared<FakeDebugLogger>();
    AssetDataDownloader downloader(loader, logger);
    // One bad name refuses the entire list. The ordinary costume.bundle is not requested either,
    // and the loader sees no call at all.
    auto task = downloader.DownloadAssets({"costume.bundle", "../../secure/key"});
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_FALSE(task.Result());
    EXPECT_EQ(loader->requests, 0);
    std::vector<uint8_t> data;
    // Reading applies its own check on names: an absolute path yields no data, even though it was
    // never part of a download.
    EXPECT_FALSE(downloader.TryGetDownloadedAssetData("/etc/passwd", data));
}

namespace Bundles = Brask::Frameworks::Assets::AssetBundles;
using Brask::Tezra::Commons::AssetBundles::AsyncAssetBundleLoader;
using Brask::Tezra::Commons::AssetBundles::IAssetBundleLoader;
using Brask::Tezra::Commons::AssetBundles::SyncAssetBundleLoader;

// Each test gets its own folder with a real archive in it, and a cache path below that folder, so
// that files a loader writes along the way can be found and checked.
class CloudAssetsBundleLoaders : public testing::Test {
protected:
    void SetUp() override {
        m_folder =
            (std::filesystem::temp_directory_path() / ("bundle-loaders-" + Runtime::Guid::NewGuid().ToString("N")))
                .string();
        std::filesystem::create_directories(m_folder);
        Engine::Application::SetTemporaryCachePath(Runtime::File::Combine(m_folder, "cache"));
        m_archive = Runtime::File::Combine(m_folder, "towers");
        // The archive holds a single asset, level_01.json, whose content is the two characters {}.
        Bundles::AssetBundle::WriteArchive(m_archive, {{"level_01.json", {'{', '}'}}});
    }
    void TearDown() override {
        // Bundles stay registered beyond the test that loaded them, so they are unloaded first,
        // before the folder with their files is deleted.
        Bundles::AssetBundle::UnloadAllAssetBundles(true);
        Engine::Application::SetTemporaryCachePath("");
        std::filesystem::remove_all(m_folder);
    }
    // No temporary bundle file is left behind.
    void ExpectNoMemoryFiles() {
        // A folder that was never created counts as clean as well, since a test may not have
        // needed a temporary file.
        const auto folder = std::filesystem::path(m_folder) / "cache" / "memory-bundles";
        EXPECT_TRUE(!std::filesystem::exists(folder) || std::filesystem::is_empty(folder));
    }
    // The error arrives in two layers: the task's exception is an AggregateException, and the
    // single exception inside it carries the message. An exception of any other type is not caught
    // here and so fails the test.
    static void ExpectCouldNotLoad(const Runtime::Task<std::shared_ptr<Bundles::AssetBundle>>& task) {
        ASSERT_TRUE(task.IsFaulted());
        try {
            std::rethrow_exception(task.Exception());
        } catch (const Runtime::AggregateException& aggregate) {
            ASSERT_EQ(aggregate.InnerExceptions().size(), 1u);
            try {
                std::rethrow_exception(aggregate.InnerExceptions()[0]);
            } catch (const Runtime::InvalidOperationException& e) {
                EXPECT_EQ(e.Message(), "Could not load asset bundle");
            }
        }
    }

    std::string m_folder;
    std::string m_archive;
};

TEST_F(CloudAssetsBundleLoaders, SyncLoadsAreCompletedWhenReturned) {
    ::TestSupport::ExpectLoggedErrors expected;  // the test causes the errors it checks
    SyncAssetBundleLoader loader;
    auto fromFile = loader.LoadFromFile(m_archive);
    ASSERT_TRUE(fromFile.IsCompletedSuccessfully());
    // An asset can be asked for with or without its extension: "level_01" here and "level_01.json"
    // below find the same entry.
    EXPECT_TRUE(fromFile.Result()->Contains("level_01"));

    auto fromMemory = loader.LoadFromMemory(Runtime::File::ReadAllBytes(m_archive));
    ASSERT_TRUE(fromMemory.IsCompletedSuccessfully());
    EXPECT_TRUE(fromMemory.Result()->Contains("level_01.json"));
    ExpectNoMemoryFiles();

    ExpectCouldNotLoad(loader.LoadFromFile(Runtime::File::Combine(m_folder, "missing")));
    // Two bytes that form no archive. A load that fails must remove its temporary file just as a
    // successful one does, hence the second look at the folder.
    ExpectCouldNotLoad(loader.LoadFromMemory({'n', 'o'}));
    ExpectNoMemoryFiles();
}

TEST_F(CloudAssetsBundleLoaders, AsyncLoadsCompleteOnALaterFrame) {
    ::TestSupport::ExpectLoggedErrors expected;  // the test causes the errors it checks
    Engine::EngineLoop loop;
    AsyncAssetBundleLoader loader;
    // Four loads are started together, two that work and two that fail, so the same frames must
    // finish them all.
    auto fromFile = loader.LoadFromFile(m_archive);
    auto fromMemory = loader.LoadFromMemory(Runtime::File::ReadAllBytes(m_archive));
    auto broken = loader.LoadFromMemory({'n', 'o'});
    auto missing = loader.LoadFromFile(Runtime::File::Combine(m_folder, "missing"));
    // Not complete before a frame has run, even though the file is local and the bytes are already
    // in memory.
    EXPECT_FALSE(fromFile.IsCompleted());
    EXPECT_FALSE(fromMemory.IsCompleted());
    // Two steps are enough for all four tasks, the failing ones included.
    loop.Step(0.02);
    loop.Step(0.02);
    ASSERT_TRUE(fromFile.IsCompletedSuccessfully());
    // The bundle takes its name from the last part of the path, here the archive "towers".
    EXPECT_EQ(fromFile.Result()->Name(), "towers");
    ASSERT_TRUE(fromMemory.IsCompletedSuccessfully());
    EXPECT_TRUE(fromMemory.Result()->Contains("level_01"));
    ExpectCouldNotLoad(broken);
    ExpectCouldNotLoad(missing);
    ExpectNoMemoryFiles();
}

}  // namespace
