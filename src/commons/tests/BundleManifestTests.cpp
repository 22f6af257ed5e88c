#include "commons/assets/Asset.h"
#include "commons/assets/AssetBundle.h"
#include "commons/assets/AssetBundleLoader.h"
#include "commons/assets/BundleManifestInitializer.h"
#include "commons/assets/BundleManifestLoader.h"
#include "commons/assets/BundleNameTransformer.h"
#include "commons/assets/BundledAssetLocator.h"
#include "commons/assets/BundledAssetProvider.h"
#include "commons/assets/IManifestPathProvider.h"
#include "commons/assets/IRemoteBundledAssetProvider.h"
#include "commons/assets/OverridableAssetProvider.h"
#include "commons/assets/StreamingAssetsBundleAssetProvider.h"
#include "commons/tests/AssetTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Brask::Frameworks::Assets::AssetBundles {
namespace {

class FixedManifestPath final : public IManifestPathProvider {
public:
    explicit FixedManifestPath(std::string path) : m_path(std::move(path)) {}
    std::string GetManifestPath() override { return m_path; }

private:
    std::string m_path;
};

// Answers every look-up with `asset` (found when it is not null) and counts them.
class FakeRemoteProvider final : public IRemoteBundledAssetProvider {
public:
    Runtime::Task<AssetLookupResult> TryGetAssetOfTypeAsync(std::string, AssetType) override { return Answer(); }
    Runtime::Task<AssetLookupResult> TryGetAssetOfTypeAsync(std::string, std::string, AssetType) override {
        return Answer();
    }
    bool TryGetAssetOfType(const std::string&, AssetType, std::shared_ptr<Asset>& found) override {
        ++asked;
        found = asset;
        return asset != nullptr;
    }
    bool TryGetAssetOfType(const std::string& key, const std::string&, AssetType type,
                           std::shared_ptr<Asset>& found) override {
        return TryGetAssetOfType(key, type, found);
    }
    Runtime::Task<> UnloadBundledAssetAsync(std::string) override { return Runtime::CompletedTask(); }

    std::shared_ptr<Asset> asset;
    int asked = 0;

private:
    Runtime::Task<AssetLookupResult> Answer() {
        ++asked;
        return Runtime::FromResult(AssetLookupResult(asset != nullptr, asset));
    }
};

class BundleManifestTests : public AssetTests::AssetTest {
protected:
    BundleManifestTests()
        : locator(std::make_shared<BundledAssetLocator>(std::make_shared<BundleManifestLoader>(),
                                                        std::make_shared<FixedManifestPath>(PathOf("manifest.json")))),
          bundles(std::make_shared<BundledAssetProvider>(std::make_shared<AssetBundleLoader>())),
          shipped(std::make_shared<StreamingAssetsBundleAssetProvider>(bundles, locator)) {}

    void WriteManifest(const std::string& entries) { Write("manifest.json", "{\"BundleEntries\": {" + entries + "}}"); }

    std::shared_ptr<BundledAssetLocator> locator;
    std::shared_ptr<BundledAssetProvider> bundles;
    std::shared_ptr<StreamingAssetsBundleAssetProvider> shipped;
};

TEST(BundleNameTransformerTests, ABundleIdBecomesALowerCaseFileNameForThePlatform) {
    EXPECT_EQ(BundleNameTransformer::Transform("StartScreen_Winter"), "startscreen_winter_android.asset");
    for (const char* unsafe : {"../towers", "a/b", "a\\b", "/towers", "..", "C:towers"}) {
        EXPECT_FALSE(BundleNameTransformer::IsPlainBundleId(unsafe)) << unsafe;
    }
    EXPECT_TRUE(BundleNameTransformer::IsPlainBundleId("Towers.v2"));
}

TEST_F(BundleManifestTests, TheTwoLookUpsTreatTheCaseOfTheKeyDifferently) {
    WriteManifest(
        R"("towers/level_01": {"bundleid": "Towers", "ASSETPATH": "assets/towers/level_01.json", "Size": 3})");
    ASSERT_TRUE(locator->TryLoadManifest());

    std::string bundle;
    std::string path;
    EXPECT_TRUE(locator->TryGetBundleNameForAssetKey("towers/level_01", bundle));
    EXPECT_EQ(bundle, "towers_android.asset");
    EXPECT_TRUE(locator->TryGetAssetPathInBundle("TOWERS/Level_01", path));
    EXPECT_EQ(path, "assets/towers/level_01.json");
    EXPECT_FALSE(locator->TryGetBundleNameForAssetKey("TOWERS/Level_01", bundle));
    EXPECT_EQ(bundle, "");
}

TEST_F(BundleManifestTests, AMissingManifestKeepsThePreviousOneAndAMalformedOneFailsTheInitializer) {
    std::string bundle;
    EXPECT_FALSE(locator->TryGetBundleNameForAssetKey("a", bundle));
    EXPECT_FALSE(locator->TryLoadManifest());
    EXPECT_TRUE(Logged(Engine::LogType::Warning, "Could not find manifest file at path: " + PathOf("manifest.json")));
    BundleManifestInitializer initializer(nullptr, locator);
    EXPECT_TRUE(initializer.Initialize().IsCompletedSuccessfully());

    WriteManifest(R"("a": {"BundleId": "A", "AssetPath": "a.txt"})");
    ASSERT_TRUE(locator->TryLoadManifest());
    Runtime::File::Delete(PathOf("manifest.json"));
    EXPECT_FALSE(locator->TryLoadManifest());
    EXPECT_TRUE(locator->TryGetBundleNameForAssetKey("a", bundle));

    Write("manifest.json", "{\"BundleEntries\": ");
    EXPECT_NE(FaultOf(initializer.Initialize()), "");
    EXPECT_TRUE(locator->TryGetBundleNameForAssetKey("a", bundle));
}

TEST_F(BundleManifestTests, ABundleIdThatIsNotAPlainNameIsNotFound) {
    Write("outside_android.asset/a.txt", "outside");
    WriteManifest(R"("escape": {"BundleId": "../outside", "AssetPath": "a.txt"},
                     "nested": {"BundleId": "sub/outside", "AssetPath": "a.txt"})");
    ASSERT_TRUE(locator->TryLoadManifest());
    std::string bundle;
    EXPECT_FALSE(locator->TryGetBundleNameForAssetKey("escape", bundle));
    EXPECT_FALSE(locator->TryGetBundleNameForAssetKey("nested", bundle));
    EXPECT_TRUE(Logged(Engine::LogType::Error, "'../outside', which is not a plain name"));

    std::shared_ptr<TextAsset> asset;
    EXPECT_FALSE(shipped->TryGetAsset("a.txt", "../Outside", asset));
    EXPECT_TRUE(shipped->TryGetAsset("a.txt", "Outside", asset));
}

TEST_F(BundleManifestTests, TheShippedProviderFindsOnlyAssetsTheBundleHas) {
    Write("towers_android.asset/assets/towers/level_01.json", "tower");
    WriteManifest(R"("towers/level_01": {"BundleId": "Towers", "AssetPath": "assets/towers/level_01.json"},
                     "towers/level_02": {"BundleId": "Towers", "AssetPath": "assets/towers/level_02.json"},
                     "hats/red": {"BundleId": "Hats", "AssetPath": "red.txt"})");
    ASSERT_TRUE(locator->TryLoadManifest());

    std::shared_ptr<TextAsset> asset;
    ASSERT_TRUE(shipped->TryGetAsset("towers/level_01", asset));
    EXPECT_EQ(asset->Text(), "tower");
    EXPECT_FALSE(shipped->TryGetAsset("towers/level_02", asset));
    EXPECT_FALSE(shipped->TryGetAsset("hats/red", asset));
    EXPECT_FALSE(shipped->TryGetAsset("unknown", asset));

    auto present = shipped->TryGetAssetAsync<TextAsset>("towers/level_01");
    auto absent = shipped->TryGetAssetAsync<TextAsset>("towers/level_02");
    auto noBundle = shipped->TryGetAssetAsync<TextAsset>("hats/red");
    Pump();
    ASSERT_TRUE(present.IsCompletedSuccessfully());
    EXPECT_TRUE(present.Result().first);
    EXPECT_EQ(present.Result().second->Text(), "tower");
    EXPECT_FALSE(absent.Result().first);
    EXPECT_FALSE(noBundle.Result().first);
}

// Counts the look-ups that reach the shipped bundles.
class CountingShippedProvider final : public StreamingAssetsBundleAssetProvider {
public:
    using StreamingAssetsBundleAssetProvider::StreamingAssetsBundleAssetProvider;
    Runtime::Task<AssetLookupResult> TryGetAssetOfTypeAsync(std::string key, AssetType type) override {
        ++asked;
        return StreamingAssetsBundleAssetProvider::TryGetAssetOfTypeAsync(std::move(key), type);
    }
    Runtime::Task<AssetLookupResult> TryGetAssetOfTypeAsync(std::string name, std::string bundleId,
                                                            AssetType type) override {
        ++asked;
        return StreamingAssetsBundleAssetProvider::TryGetAssetOfTypeAsync(std::move(name), std::move(bundleId), type);
    }
    bool TryGetAssetOfType(const std::string& key, AssetType type, std::shared_ptr<Asset>& asset) override {
        ++asked;
        return StreamingAssetsBundleAssetProvider::TryGetAssetOfType(key, type, asset);
    }
    bool TryGetAssetOfType(const std::string& name, const std::string& bundleId, AssetType type,
                           std::shared_ptr<Asset>& asset) override {
        ++asked;
        return StreamingAssetsBundleAssetProvider::TryGetAssetOfType(name, bundleId, type, asset);
    }
    int asked = 0;
};

TEST_F(BundleManifestTests, TheDownloadedCopyWinsAndTheShippedOneIsTheFallback) {
    Write("towers_android.asset/assets/level.json", "shipped");
    WriteManifest(R"("level": {"BundleId": "Towers", "AssetPath": "assets/level.json"})");
    ASSERT_TRUE(locator->TryLoadManifest());
    auto remote = std::make_shared<FakeRemoteProvider>();
    auto counted = std::make_shared<CountingShippedProvider>(bundles, locator);
    OverridableAssetProvider provider(counted, remote);

    std::shared_ptr<TextAsset> asset;
    ASSERT_TRUE(provider.TryGetAsset("level", asset));
    EXPECT_EQ(asset->Text(), "shipped");
    auto fallback = provider.TryGetAssetAsync<TextAsset>("level.json", "Towers");
    Pump();
    ASSERT_TRUE(fallback.Result().first);
    EXPECT_EQ(fallback.Result().second->Text(), "shipped");
    EXPECT_EQ(counted->asked, 2);

    remote->asset = TextAsset::Create("level", AssetTests::AssetTest::Bytes("downloaded"));
    ASSERT_TRUE(provider.TryGetAsset("level", "Towers", asset));
    EXPECT_EQ(asset->Text(), "downloaded");
    auto downloaded = provider.TryGetAssetAsync<TextAsset>("level");
    ASSERT_TRUE(downloaded.IsCompletedSuccessfully());
    EXPECT_EQ(downloaded.Result().second->Text(), "downloaded");
    EXPECT_EQ(remote->asked, 4);
    EXPECT_EQ(counted->asked, 2);
}

}  // namespace
}  // namespace Brask::Frameworks::Assets::AssetBundles
