/*
 * Exercises asset loading from plain resources, from bundles on disk and through the provider that
 * combines bundle loading with asset lookup. Each test writes its files into the fixture's scratch
 * folder, loads them, and compares the results or the captured log. Asynchronous bundle work
 * finishes on the main-thread queue, so tests start the tasks, check what is already complete, and
 * then call Pump to let the rest finish. Loaded bundles are shared state found by name, which the
 * fixture clears after each test.
 */
#include "commons/assets/Asset.h"
#include "commons/assets/AssetBundle.h"
#include "commons/assets/AssetBundleCache.h"
#include "commons/assets/AssetBundleLoader.h"
#include "commons/assets/AssetLoader.h"
#include "commons/assets/BundledAssetProvider.h"
#include "commons/tests/AssetTestSupport.h"
#include "runtime/Exception.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Brask::Frameworks::Assets {
namespace {

using AssetBundles::AssetBundle;
using AssetBundles::AssetBundleCache;
using AssetBundles::AssetBundleLoader;
using AssetBundles::BundledAssetProvider;

// Reads only texts that start with '{'.
class JsonAsset final : public Asset {
public:
    using Asset::Asset;
    // The exception marks the bytes as unfit for this type. Loads that ask for a JsonAsset over
    // other content are expected to turn it into a null result, not to pass it on.
    static std::shared_ptr<JsonAsset> Create(std::string name, std::vector<uint8_t> bytes) {
        if (bytes.empty() || bytes.front() != '{') throw Runtime::FormatException("not a JSON object");
        return std::make_shared<JsonAsset>(std::move(name), std::move(bytes));
    }
};

using AssetLoaderTests = AssetTests::AssetTest;

TEST_F(AssetLoaderTests, ResourceKeysLoseTheirExtensionExceptForLoadAll) {
    Write("Localization.csv", "key,value");
    Write("Levels.json/first.txt", "1");
    Write("Levels/second.txt", "2");
    AssetLoader loader;

    auto table = loader.Load<TextAsset>("Localization.csv");
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->Text(), "key,value");
    EXPECT_EQ(table->Name(), "Localization");

    // LoadAll takes its key as a literal folder name. Were ".json" dropped here as Load drops
    // ".csv", the key would name the Levels folder and give "second" instead of "first".
    auto literal = loader.LoadAll<TextAsset>("Levels.json");
    ASSERT_EQ(literal.size(), 1u);
    EXPECT_EQ(literal[0]->Name(), "first");
    // The empty key covers the whole resource root, subfolders included: Localization, first and
    // second.
    EXPECT_EQ(loader.LoadAll<TextAsset>("").size(), 3u);
}

TEST_F(AssetLoaderTests, MissingOrMistypedResourcesGiveNothingAndTheAsynchronousFormSaysSo) {
    Write("Notes.txt", "plain text");
    AssetLoader loader;
    EXPECT_EQ(loader.Load<TextAsset>("Missing"), nullptr);
    // The file exists, but its text does not start with a brace, so the result is the same null as
    // for a missing file.
    EXPECT_EQ(loader.Load<JsonAsset>("Notes"), nullptr);
    // Keys that climb out of the resource root find nothing, for single loads and for LoadAll
    // alike.
    EXPECT_EQ(loader.Load<TextAsset>("../Notes"), nullptr);
    EXPECT_TRUE(loader.LoadAll<TextAsset>("../").empty());

    Runtime::Task<std::shared_ptr<JsonAsset>> mistyped = loader.LoadAsync<JsonAsset>("Notes.txt");
    // No Pump is needed: the resource form is complete on return, and a mistyped asset is a
    // successful null with a logged error, not a fault.
    ASSERT_TRUE(mistyped.IsCompletedSuccessfully());
    EXPECT_EQ(mistyped.Result(), nullptr);
    EXPECT_TRUE(Logged(Engine::LogType::Error, "Cannot load resource 'Notes'."));
    ASSERT_TRUE(loader.LoadAsync<TextAsset>("Notes.txt").IsCompletedSuccessfully());
}

TEST_F(AssetLoaderTests, ABundleIsAFolderOrAnArchiveWhoseAssetsAreFoundByFullOrShortName) {
    Write("Towers_Android.asset/assets/towers/level_01.json", "{\"tower\": 1}");
    AssetBundle::WriteArchive(PathOf("costumes_android.asset"),
                              {{"assets/hats/red.txt", Bytes("red")}, {"assets/hats/blue.txt", Bytes("blue")}});

    auto folder = AssetBundle::LoadFromFile(PathOf("Towers_Android.asset"));
    auto archive = AssetBundle::LoadFromFile(PathOf("costumes_android.asset"));
    ASSERT_NE(folder, nullptr);
    ASSERT_NE(archive, nullptr);
    EXPECT_EQ(folder->Name(), "Towers_Android.asset");
    // Bundle names are compared without regard to letter case, here in lower case and below in
    // upper case against the mixed-case folder name.
    EXPECT_TRUE(AssetBundleCache::IsBundleLoadedAlready("towers_android.asset"));
    EXPECT_EQ(AssetBundleCache::GetLoadedAssetBundle("TOWERS_ANDROID.ASSET"), folder);
    EXPECT_THROW(AssetBundleCache::GetLoadedAssetBundle("other.asset"), Runtime::InvalidOperationException);

    struct Case {
        std::shared_ptr<AssetBundle> bundle;
        std::string name;
        std::string text;  // empty: not found
    };
    // An asset answers to its full path in any letter case, or to its file name with or without
    // the extension. A partial path such as "towers/level_01" is neither, so it finds nothing.
    const Case cases[] = {
        {folder, "assets/towers/level_01.json", "{\"tower\": 1}"},
        {folder, "ASSETS/Towers/Level_01.json", "{\"tower\": 1}"},
        {folder, "level_01", "{\"tower\": 1}"},
        {folder, "towers/level_01", ""},
        {archive, "blue", "blue"},
        {archive, "red.txt", "red"},
        {archive, "green", ""},
    };
    for (const Case& c : cases) {
        auto asset = std::dynamic_pointer_cast<TextAsset>(c.bundle->LoadAsset(c.name, AssetType::Of<TextAsset>()));
        // A missing asset is read as the empty text, which matches the cases that expect nothing
        // to be found.
        EXPECT_EQ(asset ? asset->Text() : "", c.text) << c.name;
    }
    // The name exists but its content does not fit the type, so the lookup gives null.
    EXPECT_EQ(archive->LoadAsset("blue", AssetType::Of<JsonAsset>()), nullptr);

    // A second bundle of the same name cannot be loaded.
    Write("other/TOWERS_ANDROID.ASSET/a.txt", "a");
    // It lies in another folder and differs in letter case, yet counts as the same name as the
    // folder bundle, which is still loaded.
    EXPECT_EQ(AssetBundle::LoadFromFile(PathOf("other/TOWERS_ANDROID.ASSET")), nullptr);
}

TEST_F(AssetLoaderTests, ADamagedArchiveIsRefused) {
    AssetBundle::WriteArchive(PathOf("good.asset"), {{"a.txt", Bytes("abc")}});
    std::vector<uint8_t> bytes = Runtime::File::ReadAllBytes(PathOf("good.asset"));
    // The first two are a valid archive with its last byte cut off and one with a byte too many,
    // so the size has to match exactly in both directions.
    const std::vector<std::vector<uint8_t>> damaged = {
        std::vector<uint8_t>(bytes.begin(), bytes.end() - 1),
        [&] {
            std::vector<uint8_t> longer = bytes;
            longer.push_back(0);
            return longer;
        }(),
        Bytes("TZBUNDL1\xff\xff\xff\xff"),
        Bytes("not a bundle at all"),
    };
    for (size_t i = 0; i < damaged.size(); ++i) {
        const std::string path = PathOf("damaged" + std::to_string(i) + ".asset");
        Runtime::File::WriteAllBytes(path, damaged[i]);
        // Damage gives a null bundle and a logged error that names the file; no exception reaches
        // the caller.
        EXPECT_EQ(AssetBundle::LoadFromFile(path), nullptr) << i;
    }
    EXPECT_TRUE(Logged(Engine::LogType::Error, "damaged0.asset"));
}

TEST_F(AssetLoaderTests, AnArchiveMayHoldAnEmptyAsset) {
    // Once copied through a null buffer (undefined behaviour under the sanitizers).
    AssetBundle::WriteArchive(PathOf("with_empty.asset"),
                              {{"assets/towers/level_01.json", Bytes("{\"pigs\":3}")}, {"empty", {}}});
    auto bundle = AssetBundle::LoadFromFile(PathOf("with_empty.asset"));
    ASSERT_NE(bundle, nullptr);
    auto empty = bundle->LoadAsset("empty", AssetType::Of<Asset>());
    // An asset of zero bytes is still found, so a caller can tell it from a missing one, which
    // gives null.
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->Bytes().empty());
    auto tower = std::dynamic_pointer_cast<TextAsset>(bundle->LoadAsset("level_01", AssetType::Of<TextAsset>()));
    ASSERT_NE(tower, nullptr);
    EXPECT_EQ(tower->Text(), "{\"pigs\":3}");
}

TEST_F(AssetLoaderTests, ConcurrentLoadsOfOnePathShareOneLoad) {
    Write("shared.asset/a.txt", "a");
    AssetBundleLoader loader;
    auto first = loader.LoadBundleAsync(PathOf("shared.asset"));
    auto second = loader.LoadBundleAsync(PathOf("shared.asset"));
    // Both requests are made before the queue runs, so the second arrives while the first is still
    // in progress.
    EXPECT_FALSE(first.IsCompleted());
    Pump();
    ASSERT_TRUE(first.IsCompletedSuccessfully());
    ASSERT_TRUE(second.IsCompletedSuccessfully());
    EXPECT_NE(first.Result(), nullptr);
    // A separate second load would have been refused because the name was taken; getting the same
    // bundle shows that the two requests were joined.
    EXPECT_EQ(first.Result(), second.Result());
    EXPECT_TRUE(Logged(Engine::LogType::Log, "[ABL] Successed to load asset bundle at path:"));
}

TEST_F(AssetLoaderTests, AFailedLoadIsRememberedForItsPath) {
    AssetBundleLoader loader;
    const std::string path = PathOf("late.asset");
    // Nothing exists at this path yet, so the load faults once the queue has run.
    auto failed = loader.LoadBundleAsync(path);
    Pump();
    EXPECT_EQ(FaultOf(failed), "Could not load asset bundle at path: `" + path + "`");

    Write("late.asset/a.txt", "a");
    auto again = loader.LoadBundleAsync(path);
    // The file is there now, but the loader repeats the stored failure. No Pump comes in between,
    // and FaultOf gives an empty text for an unfinished task, so equality also shows that the
    // second task faulted at once.
    EXPECT_EQ(FaultOf(again), FaultOf(failed));

    // An empty path is rejected before any work is queued, so this task has faulted without a
    // Pump.
    auto unstartable = loader.LoadBundleAsync("");
    EXPECT_EQ(FaultOf(unstartable), "The bundle path is empty.");
    EXPECT_TRUE(Logged(Engine::LogType::Warning, "[LoadBundleError]: Failed to load bundle at path "));
}

TEST_F(AssetLoaderTests, ABundleIsUnloadedOnceAndASecondRequestMeanwhileIsRefused) {
    Write("level.asset/a.txt", "a");
    // Loaded directly and not through the loader, which shows that unloading by name also works
    // for bundles the loader did not load itself.
    ASSERT_NE(AssetBundle::LoadFromFile(PathOf("level.asset")), nullptr);
    AssetBundleLoader loader;
    Runtime::Task<bool> first = loader.UnloadBundleAsync("level.asset");
    Runtime::Task<bool> second = loader.UnloadBundleAsync("level.asset");
    ASSERT_TRUE(second.IsCompletedSuccessfully());
    // While the first unload is pending, a second request is answered at once with false; it
    // neither waits for the first nor shares its result.
    EXPECT_FALSE(second.Result());
    EXPECT_FALSE(first.IsCompleted());
    Pump();
    ASSERT_TRUE(first.IsCompletedSuccessfully());
    EXPECT_TRUE(first.Result());
    EXPECT_FALSE(loader.IsBundleLoaded("level.asset"));
    // The bundle is gone by now, so there is nothing to unload and the answer is false.
    EXPECT_FALSE(loader.UnloadBundleAsync("level.asset").Result());
}

TEST_F(AssetLoaderTests, TheBundledAssetProviderLoadsTheBundleWhenNeeded) {
    AssetBundle::WriteArchive(PathOf("hats.asset"), {{"assets/red.txt", Bytes("red")}});
    Runtime::File::WriteAllBytes(PathOf("broken.asset"), Bytes("broken"));
    auto loader = std::make_shared<AssetBundleLoader>();
    BundledAssetProvider provider(loader);

    // The synchronous form loads the bundle within the call, so no Pump is needed; the next
    // request names the same path and misses only the asset.
    auto red = provider.LoadAssetFromBundle<TextAsset>(PathOf("hats.asset"), "assets/red.txt");
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(red->Text(), "red");
    EXPECT_EQ(provider.LoadAssetFromBundle<TextAsset>(PathOf("hats.asset"), "assets/blue.txt"), nullptr);
    // A bundle file that does not exist gives null and a warning, whereas one that exists but
    // cannot be read raises an error, as the broken bundle below does.
    EXPECT_EQ(provider.LoadAssetFromBundle<TextAsset>(PathOf("none.asset"), "a"), nullptr);
    EXPECT_TRUE(Logged(Engine::LogType::Warning, "[BAP] LAFB err path :" + PathOf("none.asset")));
    EXPECT_THROW(provider.LoadAssetFromBundle<TextAsset>(PathOf("broken.asset"), "a"),
                 Runtime::InvalidOperationException);

    AssetBundle::WriteArchive(PathOf("later.asset"), {{"x.txt", Bytes("x")}});
    auto later = provider.LoadAssetFromBundleAsync(PathOf("later.asset"), "x", AssetType::Of<TextAsset>());
    auto broken = provider.LoadAssetFromBundleAsync(PathOf("broken.asset"), "x", AssetType::Of<TextAsset>());
    auto empty = provider.LoadAssetFromBundleAsync("", "x", AssetType::Of<TextAsset>());
    // The second pass gives work queued during the first one a chance to run, as a following frame
    // would.
    Pump();
    Pump();
    ASSERT_TRUE(later.IsCompletedSuccessfully());
    EXPECT_EQ(std::dynamic_pointer_cast<TextAsset>(later.Result())->Text(), "x");
    // The asynchronous form passes on the loader's own error for a bundle that cannot be read.
    EXPECT_EQ(FaultOf(broken), "Could not load asset bundle at path: `" + PathOf("broken.asset") + "`");
    ASSERT_TRUE(empty.IsCompletedSuccessfully());
    // Unlike the loader, which faults on an empty path, the provider completes normally with null.
    EXPECT_EQ(empty.Result(), nullptr);
}

}  // namespace
}  // namespace Brask::Frameworks::Assets
