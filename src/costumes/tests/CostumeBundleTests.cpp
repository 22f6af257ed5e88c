// The bundle reader and the asset-drive loader over real folder bundles written to a temporary
// directory.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

#include "bootstrap/commons/helpers/AssetDataDownloader.h"
#include "bootstrap/commons/helpers/IAssetBundleLoader.h"
#include "commons/assets/AssetBundle.h"
#include "costumes/assets/AssetBundleCostumeReader.h"
#include "costumes/assets/CostumeAssetController.h"
#include "costumes/assets/VantorCostumeLoader.h"
#include "costumes/tests/CostumeTestSupport.h"
#include "engine/ui/ImageEncoding.h"
#include "engine/ui/Texture2D.h"
#include "runtime/json/JsonRecord.h"
#include "testing/ExpectLoggedErrors.h"

namespace Brask::Tezra::Costumes::Assets {
namespace {

namespace fs = std::filesystem;
using Brask::Frameworks::Assets::AssetBundles::AssetBundle;
using Testing::CostumeEvolutionTier;

// Encodes a real texture of two by two pixels, so the reader's decoding step runs on a valid
// picture.
std::string Png() {
    Engine::Texture2D texture(2, 2, "hat");
    const std::vector<uint8_t> bytes = Engine::ImageEncoding::EncodeToPNG(texture);
    return std::string(bytes.begin(), bytes.end());
}

// Declares one bird and the Basic tier only. Tests rely on the other tiers being absent from the
// manifest.
std::string CostumeBundleTestsManifest(const std::string& setId) {
    return Runtime::Json::Serialize(Testing::MakeSet(setId, {"DarEzid"}, {CostumeEvolutionTier::Basic}));
}

// Folder bundles under one temporary directory; every bundle is unloaded at the end.
class CostumeBundleTestsBundles {
public:
    CostumeBundleTestsBundles() {
        // mkdtemp replaces the X characters in place, so the pattern has to be a writable string
        // and not a literal.
        std::string pattern = (fs::temp_directory_path() / "tezra-costume-bundles-XXXXXX").string();
        m_root = ::mkdtemp(pattern.data());
    }
    ~CostumeBundleTestsBundles() {
        // The bundles are unloaded before their folders are removed. The overload with an error
        // code keeps a failed removal from throwing out of the destructor.
        AssetBundle::UnloadAllAssetBundles(true);
        std::error_code ignored;
        fs::remove_all(m_root, ignored);
    }

    // Returns the folder's path, which serves both as the path to open and, in the loader tests,
    // as the downloaded "bytes".
    std::string Write(const std::string& name, const std::map<std::string, std::string>& files) {
        const fs::path folder = m_root / name;
        fs::create_directories(folder);
        // Each stream is a temporary that closes at the end of its statement, so the content is on
        // disk before the path is returned. Binary mode keeps the picture bytes unchanged.
        for (const auto& [file, content] : files) std::ofstream(folder / file, std::ios::binary) << content;
        return folder.string();
    }
    std::shared_ptr<AssetBundle> Open(const std::string& name, const std::map<std::string, std::string>& files) {
        return AssetBundle::LoadFromFile(Write(name, files));
    }
    fs::path Root() const { return m_root; }

private:
    fs::path m_root;
};

TEST(CostumeBundleNamesTests, TheReaderLowerCasesTheTierAndTheAssetControllerKeepsItAndLowerCasesTheKey) {
    EXPECT_EQ(AssetBundleCostumeReader::GetAssetBundleName("Pirate", Engine::RuntimePlatform::Android),
              "pirate_android.asset");
    EXPECT_EQ(AssetBundleCostumeReader::GetAssetBundleName("Pirate", Engine::RuntimePlatform::IPhonePlayer),
              "pirate_ios.asset");
    EXPECT_EQ(AssetBundleCostumeReader::GetAssetBundleName("Pirate"), "pirate_android.asset") << "this platform";

    struct Case {
        CostumeEvolutionTier tier;
        std::string reader;
        std::string controller;
    };
    // Basic adds no suffix in either class. For the other tiers the two names differ only in the
    // case of the suffix, which matters wherever names are compared exactly.
    const Case cases[] = {
        {CostumeEvolutionTier::Basic, "Pirate-DarEzid.png", "Pirate-DarEzid.png"},
        {CostumeEvolutionTier::Upgraded, "Pirate-DarEzid-upgraded.png", "Pirate-DarEzid-Upgraded.png"},
        {CostumeEvolutionTier::Final, "Pirate-DarEzid-final.png", "Pirate-DarEzid-Final.png"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AssetBundleCostumeReader::GetAssetName("Pirate", "DarEzid", c.tier, "png"), c.reader);
        EXPECT_EQ(CostumeAssetController::GetAssetName("Pirate", "DarEzid", c.tier, "png"), c.controller);
    }
    // The controller's name "Pirate-DarEzid-Upgraded.png" becomes a key by lower-casing both the
    // set and the name and joining them under "costumes/".
    EXPECT_EQ(
        CostumeAssetController::GetAssetKey(
            "Pirate", CostumeAssetController::GetAssetName("Pirate", "DarEzid", CostumeEvolutionTier::Upgraded, "png")),
        "costumes/pirate/pirate-darezid-upgraded.png");
}

TEST(AssetBundleCostumeReaderTests, ServesAHeldSetCachesWhatItLookedUpAndKeepsTheManifestsAfterUnloading) {
    CostumeBundleTestsBundles bundles;
    AssetBundleCostumeReader reader;
    // Each tier's picture stands for a different case: Basic is valid, Final is present but cannot
    // be decoded, and Upgraded is missing.
    const std::string folder = bundles.Write(
        "pirate", {{"Manifest.json", CostumeBundleTestsManifest("Pirate")},
                   {"Localization.csv", "KEY,English\nSetName-Pirate,Pirate\n"},
                   {"Pirate-DarEzid.png", Png()},
                   {"Pirate-DarEzid-final.png", "not a picture"},
                   {"HatSetLineUpConfiguration.asset", R"({"m_adventureTab": {"BirdOnTiles": "DarEzid"}})"}});
    reader.AddAssetBundle(AssetBundle::LoadFromFile(folder));

    EXPECT_TRUE(reader.HasSets());
    EXPECT_EQ(reader.ListAvailableSets(), std::vector<std::string>{"Pirate"});
    EXPECT_TRUE(reader.ContainsCostumeEvolution("Pirate", CostumeEvolutionTier::Basic));
    // The evolutions come from the manifest and not from the pictures: the bundle holds a file for
    // Final, yet the manifest declares Basic alone.
    EXPECT_FALSE(reader.ContainsCostumeEvolution("Pirate", CostumeEvolutionTier::Final));
    ASSERT_TRUE(reader.GetTexture("Pirate", "DarEzid", CostumeEvolutionTier::Basic));
    EXPECT_FALSE(reader.GetTexture("Pirate", "DarEzid", CostumeEvolutionTier::Upgraded)) << "not in the bundle";
    ASSERT_TRUE(reader.GetLocalization("Pirate"));
    EXPECT_NE(reader.GetLocalization("Pirate")->Text().find("SetName-Pirate"), std::string::npos);
    ASSERT_TRUE(reader.GetLineUpConfiguration("Pirate"));
    EXPECT_EQ(reader.GetLineUpConfiguration("Pirate")->AdventureTab().BirdOnTiles, "DarEzid");

    {
        // The scope covers this single lookup, so the one counted error belongs to the Final
        // picture.
        TestSupport::ExpectLoggedErrors unreadable("does not decode");
        EXPECT_FALSE(reader.GetTexture("Pirate", "DarEzid", CostumeEvolutionTier::Final));
        EXPECT_EQ(unreadable.Count(), 1u);
    }
    // The bundle reads a file when its asset is loaded: a fixed file now would be seen if the
    // reader asked the bundle again.
    std::ofstream(fs::path(folder) / "Pirate-DarEzid-final.png", std::ios::binary) << Png();
    EXPECT_FALSE(reader.GetTexture("Pirate", "DarEzid", CostumeEvolutionTier::Final)) << "cached as none";

    // Clearing the returned sets must not reach the reader's own.
    auto copy = reader.GetAvailableCostumeSets();
    copy.clear();
    EXPECT_EQ(reader.ListAvailableSets().size(), 1u) << "a copy";

    // Unloading splits the reader's state. The set is no longer held, and its pictures and
    // localization are gone, but the set list and the line-up configuration read from the bundle
    // are still answered.
    reader.UnloadAll();
    EXPECT_FALSE(reader.ContainsCostumeSet("Pirate"));
    EXPECT_EQ(reader.ListAvailableSets(), std::vector<std::string>{"Pirate"});
    EXPECT_TRUE(reader.GetLineUpConfiguration("Pirate"));
    // This picture was found earlier in the test, so an empty answer shows that unloading also
    // drops cached pictures.
    EXPECT_FALSE(reader.GetTexture("Pirate", "DarEzid", CostumeEvolutionTier::Basic)) << "the cache went too";
    EXPECT_FALSE(reader.GetLocalization("Pirate"));
}

TEST(AssetBundleCostumeReaderTests, ABundleWithoutAUsableManifestIsRefusedWholeAndNothingIsKept) {
    CostumeBundleTestsBundles bundles;
    AssetBundleCostumeReader reader;
    // Each row breaks the manifest in one way: none at all, an id that is a number, no Basic
    // evolution, cut-off JSON, a sub-part that is a number, an offset given as text, and an
    // unknown tier name.
    const std::map<std::string, std::string> broken[] = {
        {{"Pirate-DarEzid.png", Png()}},
        {{"Manifest.json", R"({"Evolutions": {"Basic": {"Id": 5}}})"}},
        {{"Manifest.json", R"({"Evolutions": {"Final": {"Id": "Pirate"}}})"}},
        {{"Manifest.json", "{\"Evolutions\": "}},
        {{"Manifest.json", R"({"Evolutions": {"Basic": {"Id": "P", "BirdParts": {"DarEzid": {"SubParts": [1]}}}}})"}},
        {{"Manifest.json", R"({"Evolutions": {"Basic": {"Id": "P", "BirdParts": {"D": {"MannequinOffset": "up"}}}}})"}},
        {{"Manifest.json", R"({"Evolutions": {"Basic": {"Id": "P", "EvolutionTier": "Shiny"}}})"}},
    };
    int index = 0;
    for (const auto& files : broken) {
        // Every row gets its own folder, "broken0" to "broken6", and the name in the failure
        // message tells which row failed.
        const std::string name = "broken" + std::to_string(index++);
        EXPECT_THROW(reader.AddAssetBundle(bundles.Open(name, files)), Runtime::InvalidOperationException) << name;
    }
    // Checked after all the rows with one shared reader, so a refused bundle that left anything
    // behind would show here.
    EXPECT_FALSE(reader.HasSets());
    EXPECT_FALSE(reader.ContainsCostumeSet("Pirate"));
}

// Plays the download service from memory. The success flag and the files are independent, so a
// download can succeed and still have no data for one of the names asked for.
class DataDownloader final : public Commons::Assets::IAssetDataDownloader {
public:
    Runtime::Task<bool> DownloadAssets(std::vector<std::string> assetNames) override {
        // Recorded before the answer is given, so a download set to fail is journaled too.
        asked.push_back(assetNames);
        return Runtime::FromResult(succeeds);
    }
    // A name without an entry returns false and leaves the caller's buffer as it was.
    bool TryGetDownloadedAssetData(const std::string& assetName, std::vector<uint8_t>& data) override {
        auto found = files.find(assetName);
        if (found == files.end()) return false;
        data.assign(found->second.begin(), found->second.end());
        return true;
    }
    bool succeeds = true;
    std::vector<std::vector<std::string>> asked;
    // Bundle file name to the bytes handed to the bundle loader.
    std::map<std::string, std::string> files;
};

// "Opens" bundles whose bytes are the path of a folder bundle.
class FolderBundleLoader final : public Commons::AssetBundles::IAssetBundleLoader {
public:
    Runtime::Task<std::shared_ptr<AssetBundle>> LoadFromFile(std::string path) override {
        std::shared_ptr<AssetBundle> bundle = AssetBundle::LoadFromFile(path);
        // A null bundle is turned into an exception. The method is not a coroutine, so it throws
        // at the call itself and not through the returned task.
        if (!bundle) throw Runtime::InvalidOperationException("Could not load asset bundle");
        return Runtime::FromResult(bundle);
    }
    Runtime::Task<std::shared_ptr<AssetBundle>> LoadFromMemory(std::vector<uint8_t> bytes) override {
        // The bytes are read back as text and used as a folder path, which lets the in-memory
        // route open a folder bundle.
        return LoadFromFile(std::string(bytes.begin(), bytes.end()));
    }
};

// Wires a loader to the fake downloader, a real reader and the folder bundle loader. Build has to
// run before the loader is made, because the loader takes the assets, released costumes and logger
// from it.
struct CloudLoad {
    CloudLoad() {
        costumes.Build();
        loader = std::make_shared<VantorCostumeLoader>(costumes.assets, downloader, reader, costumes.released,
                                                       std::make_shared<FolderBundleLoader>(), costumes.logger);
    }
    bool Load() {
        // The task is kept in a variable so that it outlives the reading of its result.
        Runtime::Task<bool> loading = loader->LoadCostumes();
        return loading.Result();
    }

    Testing::Costumes costumes;
    // Declared before the reader and the loader, so it is destroyed after them: they let go of
    // their bundles before all bundles are unloaded and the folders deleted.
    CostumeBundleTestsBundles bundles;
    std::shared_ptr<DataDownloader> downloader = std::make_shared<DataDownloader>();
    std::shared_ptr<AssetBundleCostumeReader> reader = std::make_shared<AssetBundleCostumeReader>();
    std::shared_ptr<VantorCostumeLoader> loader;
};

TEST(VantorCostumeLoaderTests, LoadsTheMissingReleasedSetsAndSkipsOneThatFailsWithItsErrorLine) {
    CloudLoad f;
    f.costumes.released->SetCostumes(
        {Testing::Released("Pirate"), Testing::Released("Royal"), Testing::Released("Chef")});
    // Only two of the three released sets get a file. Pirate's bundle is complete, Royal's opens
    // but has no manifest, and Chef has no data at all.
    f.downloader->files["pirate_android.asset"] =
        f.bundles.Write("pirate", {{"Manifest.json", CostumeBundleTestsManifest("Pirate")}});
    f.downloader->files["royal_android.asset"] = f.bundles.Write("royal", {{"Localization.csv", "KEY,English\n"}});
    {
        TestSupport::ExpectLoggedErrors failed("royal_android.asset Id: Royal");
        // One loaded set is enough for true, although Royal failed and Chef was missing.
        EXPECT_TRUE(f.Load());
        EXPECT_EQ(failed.Count(), 1u);
    }
    ASSERT_EQ(f.downloader->asked.size(), 1u);
    // All missing sets go out in a single request, in the order of the released list.
    EXPECT_EQ(f.downloader->asked[0],
              (std::vector<std::string>{"pirate_android.asset", "royal_android.asset", "chef_android.asset"}));
    EXPECT_EQ(f.loader->GetLatestCostumesLoaded(), std::vector<std::string>{"Pirate"}) << "Chef had no data";
    EXPECT_EQ(f.loader->ListAvailableSets(), std::vector<std::string>{"Pirate"});
    EXPECT_EQ(f.costumes.logger->Infos().size(), 1u);

    // Everything released is held now (Royal and Chef stay missing and are asked for again).
    f.costumes.released->SetCostumes(
        {Testing::Released("Pirate", Testing::CostumeTierId::Common, CostumeEvolutionTier::Basic)});
    // Pirate is the only released set now and the reader already holds it, so the load ends with
    // false before the downloader is asked; the count of requests stays at one.
    EXPECT_FALSE(f.Load()) << "nothing new";
    EXPECT_EQ(f.downloader->asked.size(), 1u) << "no download";
}

TEST(VantorCostumeLoaderTests, AFailedDownloadReportsFalseWithNoLatestCostumes) {
    CloudLoad f;
    f.costumes.released->SetCostumes({Testing::Released("Pirate")});
    // The file is provided although the download fails, so the false result can come only from the
    // failed download and not from missing data.
    f.downloader->files["pirate_android.asset"] =
        f.bundles.Write("pirate", {{"Manifest.json", CostumeBundleTestsManifest("Pirate")}});
    f.downloader->succeeds = false;
    EXPECT_FALSE(f.Load());
    EXPECT_TRUE(f.loader->GetLatestCostumesLoaded().empty());
    EXPECT_FALSE(f.reader->HasSets());
}

TEST(VantorCostumeLoaderTests, AnIdThatIsNoPlainNameNeverBecomesAFileName) {
    CloudLoad f;
    TestSupport::ExpectLoggedErrors refused("is not a plain name");
    // The ids cover a parent path, a separator and an embedded null character. The last one passes
    // its length of 4, because a string built from the literal alone would end after "n".
    EXPECT_FALSE(f.loader->LoadCloudCostumes({"../x", "a/b", std::string("n\0ul", 4)}).Result());
    EXPECT_EQ(refused.Count(), 3u);
    // All three ids are refused before any request is made.
    EXPECT_TRUE(f.downloader->asked.empty());
}

TEST(VantorCostumeLoaderTests, ASetWithoutALineUpGetsTheBuiltInFallback) {
    CloudLoad f;
    // No bundle is added for Pirate, so the reader has no line-up for it and the answer has to
    // come from this text asset.
    f.costumes.assets->texts["FallbackHatSetLineUpConfiguration"] = R"({"m_adventureTab": {"BirdOnTiles": "Fall"}})";
    EXPECT_EQ(f.loader->GetLineUpConfiguration("Pirate").AdventureTab().BirdOnTiles, "Fall");
}

}  // namespace
}  // namespace Brask::Tezra::Costumes::Assets
