/*
 * Tests how SpriteAssetDownloader turns collection maps into download requests, local paths,
 * textures and sprites. The pending loader keeps the callbacks of the latest request, so a test
 * starts a download, ends it through succeed or fail, and then looks at the task, the paths or the
 * log. For textures the test writes real files to a temporary folder and reports their paths as
 * the loader's answer. The last two tests cover the container registration and the JSON form of a
 * map.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "bootstrap/commons/helpers/HelpersInstallers.h"
#include "bootstrap/commons/helpers/SpriteAssetDownloader.h"
#include "bootstrap/commons/helpers/TextureSprite.h"
#include "bootstrap/commons/logging/IDebugLogger.h"
#include "bootstrap/ports/platform/CloudAssetLoader.h"
#include "bootstrap/testing/FakeDebugLogger.h"
#include "engine/tests/ImageTestSupport.h"
#include "engine/ui/Texture2D.h"
#include "runtime/Exception.h"
#include "runtime/File.h"
#include "runtime/Guid.h"
#include "runtime/di/ContainerBuilder.h"
#include "runtime/di/LifetimeScope.h"
#include "runtime/json/JsonFwd.h"
#include "runtime/tasks/Task.h"

namespace {

namespace SpriteAssetDownloaderTestsPlatform = Brask::Tezra::Platform;
using Brask::Tezra::Commons::Assets::ISpriteAssetDownloader;
using Brask::Tezra::Commons::Assets::SpriteAssetDownloader;
using Brask::Tezra::Commons::Assets::SpriteAssetMap;
using FileMap = std::unordered_map<std::string, std::string>;

using Brask::Tezra::Commons::Logging::Testing::FakeDebugLogger;

// Holds each DownloadAssets request until the test answers it.
class SpriteAssetDownloaderTestsPendingLoader final : public SpriteAssetDownloaderTestsPlatform::ICloudAssetLoader {
public:
    // Grows only when the downloader really calls the loader, so its size shows whether a download
    // was answered without a request.
    std::vector<std::vector<std::string>> requests;
    // Belongs to the latest request only, since each new one overwrites it. It is empty before the
    // first request, and calling it then throws std::bad_function_call.
    std::function<void(const FileMap&)> succeed;
    std::function<void(const SpriteAssetDownloaderTestsPlatform::CloudAssetError&)> fail;
    // Nothing is reported as cached, so the paths in these tests come from what is passed to
    // succeed.
    std::optional<std::string> GetCachedAssetPath(const std::string&) override { return std::nullopt; }
    void PrepareCache(const std::vector<std::string>&, std::function<void(bool)>,
                      std::function<void(const SpriteAssetDownloaderTestsPlatform::CloudAssetError&)>,
                      std::function<void(float)>) override {}
    // Stores both callbacks without calling them, which leaves the downloader's task pending until
    // the test acts.
    void DownloadAssets(const std::vector<std::string>& names, std::function<void(const FileMap&)> onSuccess,
                        std::function<void(const SpriteAssetDownloaderTestsPlatform::CloudAssetError&)> onError,
                        std::function<void(float)> onProgress) override {
        requests.push_back(names);
        succeed = std::move(onSuccess);
        fail = std::move(onError);
        // Called at once, while the request is still open: progress alone must not complete the
        // task. The downloader must pass a callable here, as an empty function would throw.
        onProgress(0.5f);
    }
};

// The keys of `assets` are the names used for lookups, such as "BackgroundTexture"; the values are
// the file names to download.
SpriteAssetMap Map(std::string collection, FileMap assets) {
    return SpriteAssetMap{std::move(collection), std::move(assets)};
}

class SpriteAssetDownloaderTests : public testing::Test {
protected:
    void SetUp() override {
        m_folder =
            (std::filesystem::temp_directory_path() / ("sprite-assets-" + Runtime::Guid::NewGuid().ToString("N")))
                .string();
        std::filesystem::create_directories(m_folder);
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }

    // Writing the same name again replaces the content under an unchanged path, which the texture
    // tests use to alter a file after its download.
    std::string WriteFile(const std::string& name, const std::vector<uint8_t>& bytes) {
        const std::string path = Runtime::File::Combine(m_folder, name);
        Runtime::File::WriteAllBytes(path, bytes);
        return path;
    }
    // Downloads the maps and answers with `reported`.
    void Download(std::vector<SpriteAssetMap> maps, const FileMap& reported) {
        // Suits only maps that name at least one file not downloaded yet. Otherwise the task is
        // complete at once and the first assertion stops the helper.
        auto task = downloader.DownloadAssets(std::move(maps));
        ASSERT_FALSE(task.IsCompleted());
        // The task must be complete as soon as this returns, so the downloader has to finish its
        // work inside the callback.
        loader->succeed(reported);
        ASSERT_TRUE(task.IsCompletedSuccessfully());
    }

    std::string m_folder;
    std::shared_ptr<SpriteAssetDownloaderTestsPendingLoader> loader =
        std::make_shared<SpriteAssetDownloaderTestsPendingLoader>();
    std::shared_ptr<FakeDebugLogger> logger = std::make_shared<FakeDebugLogger>();
    // Members are built in the order of declaration, so loader and logger have to stay above the
    // downloader that receives them.
    SpriteAssetDownloader downloader{loader, logger};
};

TEST_F(SpriteAssetDownloaderTests, ArtworkOfEarlierDownloadsStaysFindableAndOnlyNewFilesAreRequested) {
    Download({Map("eventA", {{"BackgroundTexture", "a_bg.png"}, {"HeroImageTexture", "a_hero.png"}})},
             {{"a_bg.png", "/cache/a_bg.png"}, {"a_hero.png", "/cache/a_hero.png"}});
    ASSERT_EQ(loader->requests.size(), 1u);

    // The second download names both collections; the loader reports the new file only.
    Download({Map("eventA", {{"BackgroundTexture", "a_bg.png"}}),
              Map("offerB", {{"BackgroundTexture", "b_bg.png"}, {"DecoLeftTexture", "a_bg.png"}})},
             {{"b_bg.png", "/cache/b_bg.png"}});
    ASSERT_EQ(loader->requests.size(), 2u);
    // Three entries were named, but a_bg.png is known from the first download, which leaves
    // b_bg.png as the only file to ask for.
    EXPECT_EQ(loader->requests[1], std::vector<std::string>{"b_bg.png"});

    EXPECT_EQ(downloader.GetLocalFilePath("eventA", "BackgroundTexture"),
              std::optional<std::string>("/cache/a_bg.png"));
    EXPECT_EQ(downloader.GetLocalFilePath("offerB", "BackgroundTexture"),
              std::optional<std::string>("/cache/b_bg.png"));
    // The second answer did not mention a_bg.png. Its path comes from the first download, where
    // the file belonged to another collection.
    EXPECT_EQ(downloader.GetLocalFilePath("offerB", "DecoLeftTexture"), std::optional<std::string>("/cache/a_bg.png"));
    // The maps were replaced: eventA's hero is no longer named by any map.
    EXPECT_EQ(downloader.GetLocalFilePath("eventA", "HeroImageTexture"), std::nullopt);

    // Everything named is downloaded already: no request, completed at once.
    auto again = downloader.DownloadAssets({Map("offerB", {{"BackgroundTexture", "b_bg.png"}})});
    EXPECT_TRUE(again.IsCompletedSuccessfully());
    EXPECT_EQ(loader->requests.size(), 2u);
}

TEST_F(SpriteAssetDownloaderTests, DuplicateNamesAreRequestedOnceAndUnsafeNamesNever) {
    // Of the four entries, two name x.png and two contain a path. That leaves one file to request
    // and one logged error for each of the two refused names.
    auto task =
        downloader.DownloadAssets({Map("e", {{"BackgroundTexture", "x.png"}, {"DecoLeftTexture", "../../x.png"}}),
                                   Map("f", {{"BackgroundTexture", "x.png"}, {"DecoRightTexture", "sub/y.png"}})});
    ASSERT_EQ(loader->requests.size(), 1u);
    EXPECT_EQ(loader->requests[0], std::vector<std::string>{"x.png"});
    EXPECT_EQ(logger->Errors().size(), 2u);
    // Refused names do not hold up the task: the answer for x.png alone completes it.
    loader->succeed({{"x.png", "/cache/x.png"}});
    EXPECT_TRUE(task.IsCompletedSuccessfully());
}

TEST_F(SpriteAssetDownloaderTests, FailedDownloadsCompleteAndOnlyMissingAssetsAreLogged) {
    auto missing =
        downloader.DownloadAssets({Map("e", {{"BackgroundTexture", "a.png"}, {"HeroImageTexture", "b.png"}})});
    // A failure completes the task successfully as well, so whoever awaits it sees no exception
    // and has to check for a missing path or texture.
    loader->fail(SpriteAssetDownloaderTestsPlatform::CloudAssetError{
        SpriteAssetDownloaderTestsPlatform::CloudAssetErrorCode::AssetNotFound, {"a.png", "b.png"}});
    EXPECT_TRUE(missing.IsCompletedSuccessfully());
    // Both names go into one message, with their count in front, rather than one message for each
    // file.
    EXPECT_EQ(logger->Errors(),
              std::vector<std::string>{"[EventAssetProvider] failed to load 2 event assets from cloud : a.png, b.png"});

    // a.png failed before, so it is not counted as downloaded and is requested again; the request
    // puts a new callback into `fail`.
    auto other = downloader.DownloadAssets({Map("e", {{"BackgroundTexture", "a.png"}})});
    loader->fail(SpriteAssetDownloaderTestsPlatform::CloudAssetError{
        SpriteAssetDownloaderTestsPlatform::CloudAssetErrorCode::Unknown, {"a.png"}});
    EXPECT_TRUE(other.IsCompletedSuccessfully());
    // The count is still 1 from the first failure, so the Unknown error added no message.
    EXPECT_EQ(logger->Errors().size(), 1u);
    EXPECT_EQ(downloader.GetLocalFilePath("e", "BackgroundTexture"), std::nullopt);
}

TEST_F(SpriteAssetDownloaderTests, LocalPathsComeFromTheFirstMapOfTheCollection) {
    Download({Map("e", {{"BackgroundTexture", "first.png"}}),
              Map("e", {{"BackgroundTexture", "second.png"}, {"HeroImageTexture", "hero.png"}})},
             {{"first.png", "/c/first.png"}, {"second.png", "/c/second.png"}, {"hero.png", "/c/hero.png"}});
    // Both maps are called "e" and both files were downloaded, but the search ends at the first
    // map.
    EXPECT_EQ(downloader.GetLocalFilePath("e", "BackgroundTexture"), std::optional<std::string>("/c/first.png"));
    // hero.png is on disk, yet only the second map names it. The search does not go on to that map
    // when the first lacks the name.
    EXPECT_EQ(downloader.GetLocalFilePath("e", "HeroImageTexture"), std::nullopt);
    // Collection ids are compared with regard to case.
    EXPECT_EQ(downloader.GetLocalFilePath("E", "BackgroundTexture"), std::nullopt);
    // An empty asset name is treated as a wrong call and throws, whereas an unknown name gives
    // nullopt.
    EXPECT_THROW((void)downloader.GetLocalFilePath("e", ""), Runtime::ArgumentNullException);
}

TEST_F(SpriteAssetDownloaderTests, TexturesAndSpritesAreMadeFromTheFileAndRememberedWeakly) {
    const std::string path = WriteFile("bg.png", ImageTestSupport::TwoByTwoRgbaPng());
    Download({Map("e", {{"BackgroundTexture", "bg.png"}})}, {{"bg.png", path}});

    auto texture = downloader.GetTexture("e", "BackgroundTexture");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Width(), 2);
    // While somebody holds the texture, asking again gives the same object instead of decoding the
    // file a second time.
    EXPECT_EQ(downloader.GetTexture("e", "BackgroundTexture"), texture);

    auto sprite = downloader.GetSprite("e", "BackgroundTexture");
    ASSERT_NE(sprite, nullptr);
    // The sprite is built on the texture that is already alive, not on a second copy of it.
    EXPECT_EQ(sprite->Texture, texture);
    // The sprite covers the whole 2 x 2 picture and has its pivot in the middle.
    EXPECT_FLOAT_EQ(sprite->Rect.width, 2.0f);
    EXPECT_FLOAT_EQ(sprite->Rect.height, 2.0f);
    EXPECT_FLOAT_EQ(sprite->Pivot.x, 0.5f);
    EXPECT_FLOAT_EQ(sprite->Pivot.y, 0.5f);
    EXPECT_EQ(downloader.GetSprite("e", "BackgroundTexture"), sprite);

    // Once nobody holds them they are made again, from the file as it is now.
    std::weak_ptr<Engine::Texture2D> old = texture;
    // Both pointers have to go, because the sprite holds the texture too. The weak pointer then
    // proves that the downloader keeps neither alive.
    sprite.reset();
    texture.reset();
    ASSERT_TRUE(old.expired());
    // The artwork may be a JPEG whatever the file is called.
    WriteFile("bg.png", ImageTestSupport::EncodeJpeg(3, 1, 3, std::vector<uint8_t>(9, 200)));
    auto remade = downloader.GetTexture("e", "BackgroundTexture");
    ASSERT_NE(remade, nullptr);
    // The old picture was 2 pixels wide and the new one is 3, so the file was read again and
    // nothing was left over from before.
    EXPECT_EQ(remade->Width(), 3);
}

TEST_F(SpriteAssetDownloaderTests, AFileThatIsNoImageGivesNothingAndIsReadAgainNextTime) {
    // Three letters of text stand in for a damaged picture. gone.png is never written, although
    // the loader reports a path for it.
    const std::string path = WriteFile("bg.png", {'n', 'o', 't'});
    Download({Map("e", {{"BackgroundTexture", "bg.png"}, {"HeroImageTexture", "gone.png"}})},
             {{"bg.png", path}, {"gone.png", Runtime::File::Combine(m_folder, "gone.png")}});
    EXPECT_EQ(downloader.GetTexture("e", "BackgroundTexture"), nullptr);
    EXPECT_EQ(downloader.GetSprite("e", "BackgroundTexture"), nullptr);
    EXPECT_EQ(downloader.GetTexture("e", "HeroImageTexture"), nullptr);
    // A collection that no map names gives null as well, without an exception.
    EXPECT_EQ(downloader.GetTexture("nobody", "BackgroundTexture"), nullptr);

    // The file is repaired without another download. The texture appears only if the failed
    // attempts above were not remembered.
    WriteFile("bg.png", ImageTestSupport::TwoByTwoRgbaPng());
    EXPECT_NE(downloader.GetTexture("e", "BackgroundTexture"), nullptr);
}

TEST(SpriteAssetInstaller, RegistersAFreshDownloaderPerResolve) {
    Runtime::DI::ContainerBuilder builder;
    // The loader and the logger are what the downloader is built from, so both are registered
    // before the scope is built.
    builder.RegisterInstance<SpriteAssetDownloaderTestsPlatform::ICloudAssetLoader>(
        std::make_shared<SpriteAssetDownloaderTestsPendingLoader>());
    builder.RegisterInstance<Brask::Tezra::Commons::Logging::IDebugLogger>(std::make_shared<FakeDebugLogger>());
    Brask::Tezra::Commons::Assets::Wirework::AssetsInstaller().Install(builder);
    auto scope = builder.Build();
    auto first = scope->Resolve<ISpriteAssetDownloader>();
    ASSERT_NE(dynamic_cast<SpriteAssetDownloader*>(first.get()), nullptr);
    // `first` is still held here, so the second object cannot have reused its address and unequal
    // pointers really mean two objects.
    EXPECT_NE(scope->Resolve<ISpriteAssetDownloader>(), first);
    scope->Dispose();
}

TEST(SpriteAssetMapJson, ReadsTheServerForm) {
    auto map = Runtime::Json::Deserialize<SpriteAssetMap>(
        R"({"CollectionId":"offer_7","CloudAssets":{"HeroImageTexture":"hero_7.png"}})");
    EXPECT_EQ(map.CollectionId, "offer_7");
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(map.CloudAssets, (FileMap{{"HeroImageTexture", "hero_7.png"}}));
}

}  // namespace
