// The costume loader over a bundle model fed from test assets: a look-up that answers by key and
// by name in a bundle (each asynchronous answer completed by the test or at once), the bundles on
// the device, and an asset drive whose download fails.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

#include "commons/assets/IAssetDownloader.h"
#include "commons/assets/IBundledAssetLookup.h"
#include "commons/assets/IRemoteRepositoryFilePathProvider.h"
#include "costumes/assets/CloudCostumeLoader.h"
#include "costumes/assets/CostumeAssetController.h"
#include "costumes/tests/CostumeTestSupport.h"
#include "engine/rendering/Material.h"
#include "engine/ui/ImageEncoding.h"
#include "engine/ui/Texture2D.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "runtime/text/StringUtil.h"
#include "runtime/json/JsonRecord.h"
#include "testing/ExpectLoggedErrors.h"

namespace Brask::Tezra::Costumes::Assets {
namespace {

namespace Bundles = Brask::Frameworks::Assets::AssetBundles;
using Brask::Frameworks::Assets::AssetType;
using Testing::CostumeEvolutionTier;

// Stands in for both the asset look-up and the check for bundles on the device. The asynchronous
// look-ups note the request and then use the synchronous ones, so byNameLookups counts both kinds,
// while asked lists asynchronous look-ups and presence checks.
class BundleModel final : public Bundles::IBundledAssetLookup, public ICostumeBundlePresence {
public:
    Runtime::Task<Bundles::AssetLookupResult> TryGetAssetOfTypeAsync(std::string assetKey, AssetType type) override {
        asked.push_back(assetKey);
        std::shared_ptr<Brask::Frameworks::Assets::Asset> asset;
        const bool found = TryGetAssetOfType(assetKey, type, asset);
        return Answer(assetKey, Bundles::AssetLookupResult(found, asset));
    }
    Runtime::Task<Bundles::AssetLookupResult> TryGetAssetOfTypeAsync(std::string assetName, std::string bundleId,
                                                                     AssetType type) override {
        // The bundle id is lowered but the asset name keeps its case, which gives names such as
        // pirate:Manifest.json. A test that holds an answer back has to use this exact form.
        const std::string at = Runtime::ToLowerInvariant(bundleId) + ":" + assetName;
        asked.push_back(at);
        std::shared_ptr<Brask::Frameworks::Assets::Asset> asset;
        const bool found = TryGetAssetOfType(assetName, bundleId, type, asset);
        return Answer(at, Bundles::AssetLookupResult(found, asset));
    }
    bool TryGetAssetOfType(const std::string& assetKey, AssetType type,
                           std::shared_ptr<Brask::Frameworks::Assets::Asset>& asset) override {
        return Find(byKey, assetKey, type, asset);
    }
    bool TryGetAssetOfType(const std::string& assetName, const std::string& bundleId, AssetType type,
                           std::shared_ptr<Brask::Frameworks::Assets::Asset>& asset) override {
        ++byNameLookups;
        return Find(byName, Runtime::ToLowerInvariant(bundleId) + ":" + assetName, type, asset);
    }
    bool IsBundlePresent(const std::string& bundleId) override {
        asked.push_back("present?" + bundleId);
        return present.count(Runtime::ToLowerInvariant(bundleId)) > 0;
    }

    // A shipped bundle (found by name in the bundle of the lower-case set id).
    void Ship(const std::string& bundleId, const std::map<std::string, std::string>& files) {
        // Ids are stored as given, while look-ups lower the id they receive. Callers must
        // therefore pass lower case: files shipped under Pirate would be stored as
        // Pirate:Manifest.json and never be found.
        present.insert(bundleId);
        for (const auto& [name, content] : files) byName[bundleId + ":" + name] = content;
    }

    std::map<std::string, std::string> byKey;
    std::map<std::string, std::string> byName;
    std::set<std::string> present;
    std::vector<std::string> asked;
    int byNameLookups = 0;
    // Asynchronous look-ups whose answer the test gives, by what was asked.
    std::set<std::string> held;
    std::map<std::string, Runtime::TaskCompletionSource<Bundles::AssetLookupResult>> pending;

private:
    static bool Find(const std::map<std::string, std::string>& files, const std::string& at, AssetType type,
                     std::shared_ptr<Brask::Frameworks::Assets::Asset>& asset) {
        // Cleared first, so a miss leaves the caller with null and not with an earlier asset.
        asset = nullptr;
        auto found = files.find(at);
        if (found == files.end()) return false;
        // The content is handed over as raw bytes, so the same string map can hold JSON, CSV and
        // encoded PNG data.
        asset = type.Create(found->first, std::vector<uint8_t>(found->second.begin(), found->second.end()));
        return true;
    }
    // An answer that is not held is complete on return. For a held one the result is worked out
    // now and stored, and Release later hands over that stored result, so changing the files in
    // between makes no difference.
    Runtime::Task<Bundles::AssetLookupResult> Answer(const std::string& what, Bundles::AssetLookupResult result) {
        if (held.count(what) == 0) return Runtime::FromResult(std::move(result));
        auto& source = pending[what];
        heldResults[what] = std::move(result);
        return source.Task();
    }

public:
    // Call this after the look-up has been made. Called earlier, it would complete a new source
    // with an empty result, and the later look-up would receive that instead of its asset.
    void Release(const std::string& what) { pending[what].SetResult(heldResults[what]); }

private:
    std::map<std::string, Bundles::AssetLookupResult> heldResults;
};

// Each download completes at once with false. Just the call for several bundles keeps its names,
// one list per call, so a test can see how requests were grouped.
class FailingDrive final : public Bundles::IAssetDownloader {
public:
    Runtime::Task<bool> TryDownloadAssetAsync(std::string) override { return Runtime::FromResult(false); }
    Runtime::Task<bool> TryDownloadAssetBundlesAsync(std::vector<std::string> names) override {
        asked.push_back(names);
        return Runtime::FromResult(false);
    }
    Runtime::Task<bool> TryDownloadAssetBundleAsync(std::string) override { return Runtime::FromResult(false); }
    std::vector<std::vector<std::string>> asked;
};

// The set id is written inside the manifest and need not match the bundle it is placed in, which
// lets two bundles claim one set.
std::string Manifest(const std::string& setId, const std::string& bird = "DarEzid") {
    return Runtime::Json::Serialize(Testing::MakeSet(setId, {bird}));
}

struct Loading {
    Loading() {
        // Build comes first because the loader below is given assets and released costumes that
        // belong to this fixture. The bundle model is passed twice, once as the look-up and once
        // as the presence check.
        costumes.Build();
        controller = std::make_shared<CostumeAssetController>(bundles, bundles);
        loader = std::make_shared<CloudCostumeLoader>(costumes.assets, drive, controller, costumes.released, nullptr);
    }
    // Meant for tests that hold no answer back. With held answers the task has to be kept, so that
    // Release can run between the start and the reading of the result.
    bool Load() {
        Runtime::Task<bool> loading = loader->LoadCostumes();
        return loading.Result();
    }

    Testing::Costumes costumes;
    std::shared_ptr<BundleModel> bundles = std::make_shared<BundleModel>();
    std::shared_ptr<FailingDrive> drive = std::make_shared<FailingDrive>();
    std::shared_ptr<CostumeAssetController> controller;
    std::shared_ptr<CloudCostumeLoader> loader;
};

// The download fails for both sets, yet the load still succeeds with what is on the device. Party
// has no bundle there, so it is left out before any file is looked up and without an error.
TEST(CloudCostumeLoaderTests, OfflineTheShippedSetsLoadAndASetWithNoBundleOnTheDeviceIsNoError) {
    Loading f;
    f.costumes.released->SetCostumes({Testing::Released("Pirate"), Testing::Released("Party")});
    f.bundles->Ship("pirate", {{"Manifest.json", Manifest("Pirate")}});
    EXPECT_TRUE(f.Load());
    ASSERT_EQ(f.drive->asked.size(), 1u);
    EXPECT_EQ(f.drive->asked[0], (std::vector<std::string>{"Pirate", "Party"}));
    EXPECT_EQ(f.loader->ListAvailableSets(), std::vector<std::string>{"Pirate"});
    EXPECT_EQ(f.bundles->byNameLookups, 2) << "the manifest and line-up of Pirate; nothing of Party";

    // A copy: changing it leaves the loader's table.
    CostumeSetMap sets = f.loader->GetAvailableCostumeSets();
    sets.clear();
    EXPECT_EQ(f.loader->GetAvailableCostumeSets().size(), 1u);
}

TEST(CloudCostumeLoaderTests, NoReleasedCostumesCompleteWithTrueAndEmptyTables) {
    Loading f;
    f.costumes.released->SetCostumes({});
    EXPECT_TRUE(f.Load());
    EXPECT_TRUE(f.loader->ListAvailableSets().empty());
    EXPECT_TRUE(f.loader->GetLatestCostumesLoaded().empty());
}

TEST(CloudCostumeLoaderTests, AFailedSetIsLoggedOnceAndTheOthersStayLoaded) {
    Loading f;
    f.costumes.released->SetCostumes({Testing::Released("Pirate"), Testing::Released("Broken"),
                                      Testing::Released("NoBasic"), Testing::Released("Royal")});
    f.bundles->Ship("pirate", {{"Manifest.json", Manifest("Pirate")}});
    // The manifest parses as JSON, but BirdParts is a number where an object belongs, so this set
    // fails while being read. NoBasic has a bundle without a manifest and is left out. Royal has
    // no bundle at all and loads because its manifest is found by key.
    f.bundles->Ship("broken", {{"Manifest.json", R"({"Evolutions": {"Basic": {"BirdParts": 3}}})"}});
    f.bundles->Ship("nobasic", {{"Localization.csv", "KEY,English\n"}});
    f.bundles->byKey["costumes/royal/manifest.json"] = Manifest("Royal");
    // The error names the failed bundle by its lower-case id. Load still returns true, so a caller
    // cannot tell from the result that a set is missing.
    TestSupport::ExpectLoggedErrors failed("Failed to load costume bundles: Couldn't load costume bundle: broken");
    EXPECT_TRUE(f.Load());
    EXPECT_EQ(failed.Count(), 1u);
    EXPECT_EQ(f.loader->ListAvailableSets(), (std::vector<std::string>{"Pirate", "Royal"}));
}

// Both manifests carry the id Pirate and differ in their bird. PirateA is released first in the
// list but B's manifest is completed first, so FromB must win: the order of finishing decides, not
// the order of the list.
TEST(CloudCostumeLoaderTests, TwoBundlesOfOneSetIdKeepTheOneThatFinishedFirst) {
    Loading f;
    f.costumes.released->SetCostumes({Testing::Released("PirateA"), Testing::Released("PirateB")});
    f.bundles->byKey["costumes/piratea/manifest.json"] = Manifest("Pirate", "FromA");
    f.bundles->byKey["costumes/pirateb/manifest.json"] = Manifest("Pirate", "FromB");
    // Set before the load starts, since a look-up checks this list at the moment it is made. The
    // test also relies on LoadCostumes asking for both manifests before it waits for either one.
    f.bundles->held = {"costumes/piratea/manifest.json", "costumes/pirateb/manifest.json"};
    Runtime::Task<bool> loading = f.loader->LoadCostumes();
    f.bundles->Release("costumes/pirateb/manifest.json");
    f.bundles->Release("costumes/piratea/manifest.json");
    ASSERT_TRUE(loading.Result());
    const CostumeSetMap sets = f.loader->GetAvailableCostumeSets();
    ASSERT_EQ(sets.size(), 1u);
    EXPECT_EQ(sets.begin()->second.Evolutions.at("Basic").BirdParts.begin()->first, "FromB");
}

// Ids become part of file names and asset keys, so one holding a path separator or a parent step
// must be dropped before that happens. The good id comes last, to show that the refused ones do
// not stop the rest.
TEST(CloudCostumeLoaderTests, AReleasedIdThatIsNoPlainNameIsSkippedBeforeAnyNameOrKeyIsFormed) {
    Loading f;
    f.costumes.released->SetCostumes(
        {Testing::Released("../x"), Testing::Released("a/b"), Testing::Released("c\\d"), Testing::Released("Pirate")});
    f.bundles->Ship("pirate", {{"Manifest.json", Manifest("Pirate")}});
    TestSupport::ExpectLoggedErrors refused("is not a plain name");
    EXPECT_TRUE(f.Load());
    EXPECT_EQ(refused.Count(), 3u);
    EXPECT_EQ(f.drive->asked[0], std::vector<std::string>{"Pirate"});
    // Checks every recorded request, presence checks included, and not just the resulting sets: a
    // refused id must not have been asked for in any form.
    for (const std::string& asked : f.bundles->asked) {
        EXPECT_EQ(asked.find(".."), std::string::npos) << asked;
        EXPECT_EQ(asked.find("a/b"), std::string::npos) << asked;
        EXPECT_EQ(asked.find('\\'), std::string::npos) << asked;
    }
    EXPECT_EQ(f.loader->ListAvailableSets(), std::vector<std::string>{"Pirate"});
    EXPECT_FALSE(f.loader->GetTexture("../x", "DarEzid", CostumeEvolutionTier::Basic));
}

TEST(CloudCostumeLoaderTests, ServesTexturesMaterialsTextsAndLineUpsByKeyThenByNameWithTheirFallbacks) {
    Loading f;
    Engine::Texture2D picture(2, 2, "hat");
    // A real encoded image is needed, because GetTexture has to turn the bytes back into a
    // texture.
    const std::vector<uint8_t> png = Engine::ImageEncoding::EncodeToPNG(picture);
    f.bundles->Ship("pirate", {{"Manifest.json", Manifest("Pirate")},
                               {"Pirate-DarEzid-Upgraded.png", std::string(png.begin(), png.end())},
                               {"HatSetLineUpConfiguration.asset", R"({"m_adventureTab": {"BirdOnTiles": "Own"}})"}});
    // The material lies under a key and the other files in the bundle by name, so the test passes
    // through both ways of finding an asset. This key holds no tier, and the request at Basic
    // finds it.
    f.bundles->byKey["costumes/pirate/pirate-darezid.mat"] = R"({"Shader": "Costume/Basic", "RenderQueue": 3001})";
    f.costumes.released->SetCostumes({Testing::Released("Pirate")});
    ASSERT_TRUE(f.Load());

    EXPECT_TRUE(f.loader->GetTexture("Pirate", "DarEzid", CostumeEvolutionTier::Upgraded));
    // The loader does not fall back to another tier for textures, though Upgraded exists. A caller
    // that wants a fallback has to ask again with another tier.
    EXPECT_FALSE(f.loader->GetTexture("Pirate", "DarEzid", CostumeEvolutionTier::Final)) << "none, no log line";
    auto material = f.loader->GetMaterial("Pirate", "DarEzid", CostumeEvolutionTier::Basic);
    ASSERT_TRUE(material);
    EXPECT_EQ(material->RenderQueue(), 3001);
    EXPECT_TRUE(f.loader->GetMaterialAsync("Pirate", "DarEzid", CostumeEvolutionTier::Basic).Result());

    EXPECT_EQ(f.loader->GetLineUpConfiguration("Pirate").AdventureTab().BirdOnTiles, "Own");
    // This text is added after the load, so the fallback is read when it is asked for. The
    // controller below answers with nothing for the same set, which shows that the fallback
    // belongs to the loader.
    f.costumes.assets->texts["FallbackHatSetLineUpConfiguration"] = R"({"m_adventureTab": {"BirdOnTiles": "Fall"}})";
    EXPECT_EQ(f.loader->GetLineUpConfiguration("Royal").AdventureTab().BirdOnTiles, "Fall");
    EXPECT_FALSE(f.controller->GetLineUpConfiguration("Royal"));

    EXPECT_FALSE(f.loader->GetLocalization("Pirate")) << "none, with a warning";
    // The file is added after a failed request for it, and the next request finds it, so the miss
    // is not remembered.
    f.bundles->byName["pirate:Localization.csv"] = "KEY,English\n";
    EXPECT_TRUE(f.loader->GetLocalizationAsync("Pirate").Result());
}

}  // namespace
}  // namespace Brask::Tezra::Costumes::Assets

namespace Brask::Tezra::Costumes::Assets {
namespace {

// The asset drive answers where a file would lie whether or not it was downloaded.
class DrivePaths final : public Brask::Frameworks::FileSystem::IRemoteRepositoryFilePathProvider {
public:
    // Gives the same path for any id and notes the id first, so a test can see both what name was
    // formed and whether the drive was asked at all.
    std::string GetRemoteAssetPath(const std::string& bundleId) override {
        asked.push_back(bundleId);
        return path;
    }
    std::string path;
    std::vector<std::string> asked;
};

// Having a path is no proof of a download, so the presence check has to look at the disk as well.
// The id is lowered and given a platform ending to form the name: Party becomes
// party_android.asset.
TEST(CostumeBundlePresenceTests, ADownloadedBundleCountsOnlyWhenItsFileIsThere) {
    auto drive = std::make_shared<DrivePaths>();
    DeviceCostumeBundlePresence presence(drive);
    drive->path = (std::filesystem::temp_directory_path() / "tezra-no-such-bundle_android.asset").string();
    EXPECT_FALSE(presence.IsBundlePresent("Party"));
    EXPECT_EQ(drive->asked, std::vector<std::string>{"party_android.asset"});
    // The temporary directory stands in for a downloaded bundle, as it is a path that exists
    // without the test having to write anything.
    drive->path = std::filesystem::temp_directory_path().string();
    EXPECT_TRUE(presence.IsBundlePresent("Party"));
    EXPECT_FALSE(presence.IsBundlePresent("../Party")) << "never asked";
    // Two requests for Party and none for the id with a path in it, which was refused before a
    // name was formed.
    EXPECT_EQ(drive->asked.size(), 2u);
}

}  // namespace
}  // namespace Brask::Tezra::Costumes::Assets
