// The localisation overrides through the real localisation modifier over the process's table (put
// back after each test), with a cloud cache holding the general override file.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "bootstrap/localization/LocalizationAdapter.h"
#include "bootstrap/localization/LocalizationHelper.h"
#include "bootstrap/ports/platform/CloudAssetLoader.h"
#include "costumes/tests/CostumeTestSupport.h"
#include "costumes/texts/LocalizationOverrideController.h"
#include "player/config/TweakDataConfiguration.h"

namespace Brask::Tezra::Costumes::Texts {
namespace {

namespace fs = std::filesystem;
using Brask::Frameworks::Assets::TextAsset;

// Builds the asset in memory from the bytes of the text, so a costume's table needs no file.
std::shared_ptr<TextAsset> Table(const std::string& text) {
    return std::make_shared<TextAsset>("Localization.csv", std::vector<uint8_t>(text.begin(), text.end()));
}

// Answers lookups from a real temporary folder of its own, because the controller is given a path
// and reads the file itself. The folder lives as long as the object.
class CloudCache final : public Platform::ICloudAssetLoader {
public:
    CloudCache() {
        // mkdtemp replaces the six X's in the buffer it is given, which is why the pattern is a
        // writable string. The unique name keeps test processes that run side by side apart.
        std::string pattern = (fs::temp_directory_path() / "tezra-loca-override-XXXXXX").string();
        m_folder = ::mkdtemp(pattern.data());
    }
    ~CloudCache() override {
        // The overload with an error code does not throw on a file system error; an exception
        // leaving a destructor would end the process.
        std::error_code ignored;
        fs::remove_all(m_folder, ignored);
    }
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // file is complete before anyone reads it.
    void Cache(const std::string& text) { std::ofstream(m_folder / "LocalizationOverride.csv") << text; }

    std::optional<std::string> GetCachedAssetPath(const std::string& assetName) override {
        // Recorded before the possible throw, so `asked` also counts lookups that fail. An empty
        // list then proves that the loader was not consulted.
        asked.push_back(assetName);
        if (fail) throw std::runtime_error("drive offline");
        if (!fs::exists(m_folder / assetName)) return std::nullopt;
        return (m_folder / assetName).string();
    }
    // Neither this nor DownloadAssets calls any of its callbacks; the overrides work from the
    // cached path alone.
    void PrepareCache(const std::vector<std::string>&, std::function<void(bool)>,
                      std::function<void(const Platform::CloudAssetError&)>, std::function<void(float)>) override {}
    void DownloadAssets(const std::vector<std::string>&,
                        std::function<void(const std::unordered_map<std::string, std::string>&)>,
                        std::function<void(const Platform::CloudAssetError&)>, std::function<void(float)>) override {}

    std::vector<std::string> asked;
    bool fail = false;

private:
    fs::path m_folder;
};

class Overrides : public ::testing::Test {
protected:
    void SetUp() override {
        // The copy has to be taken before the table is emptied, or TearDown would put back the
        // test's own texts.
        m_saved = m_adapter->Dictionary();
        // `Shared` is the key that both Pirate's table and the general file rewrite, so its final
        // value tells which of them was applied last.
        const std::string main = "KEY,English\nSetName-Pirate,Pirate\nSetName-Haunted,Haunted\nShared,Main\n";
        // Starting from an empty table means that a key missing from the main text is really
        // absent, as SetName-Royal is.
        m_adapter->SetDictionary({});
        m_helper->OverrideKeysFromCSVInBytes(
            std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(main.data()), main.size()));
        m_costumes.Build();
        m_controller = std::make_shared<CostumeLocalizationOverrideController>(m_helper, m_cloud, m_costumes.gameData,
                                                                               m_costumes.logger, m_costumes.loader);
    }
    void TearDown() override { m_adapter->SetDictionary(m_saved); }

    std::string Text(const std::string& key) {
        auto found = m_adapter->Dictionary().find(key);
        // Index 0 is the first language column, English in these tables. A missing key and a key
        // without texts both give "(none)", so neither is read out of range.
        return found == m_adapter->Dictionary().end() || found->second.empty() ? "(none)" : found->second[0];
    }

    std::shared_ptr<Frameworks::Localization::LocalizationAdapter> m_adapter =
        std::make_shared<Frameworks::Localization::LocalizationAdapter>();
    std::shared_ptr<Frameworks::Localization::LocalizationHelper> m_helper =
        std::make_shared<Frameworks::Localization::LocalizationHelper>(m_adapter);
    std::shared_ptr<CloudCache> m_cloud = std::make_shared<CloudCache>();
    Testing::Costumes m_costumes;
    std::shared_ptr<CostumeLocalizationOverrideController> m_controller;
    Frameworks::Localization::LocalizationDictionary m_saved;
};

TEST_F(Overrides, EveryCostumeTableAppliesThenTheGeneralFileWinsAndHauntedKeepsTheMainText) {
    m_costumes.loader->sets["Haunted"] = Testing::MakeSet("Haunted", {"DarEzid"});
    m_costumes.loader->sets["Pirate"] = Testing::MakeSet("Pirate", {"DarEzid"});
    m_costumes.loader->sets["Royal"] = Testing::MakeSet("Royal", {"DarEzid"});
    m_costumes.loader->localizations["Haunted"] = Table("KEY,English\nSetName-Haunted,Spooky\n");
    m_costumes.loader->localizations["Pirate"] = Table("KEY,English\nSetName-Pirate,Arr\nShared,FromPirate\n");
    m_costumes.loader->localizations["Royal"] = Table("KEY,English\nSetName-Royal,Crown\n");
    m_cloud->Cache("KEY,English\nShared,General\n");

    m_controller->ApplyOverrideForCostumes();
    EXPECT_EQ(Text("SetName-Pirate"), "Arr");
    EXPECT_EQ(Text("SetName-Royal"), "Crown") << "applied after Pirate succeeded";
    // The value goes from Main to FromPirate to General, which fixes the order: costume tables
    // first, general file last.
    EXPECT_EQ(Text("Shared"), "General") << "the general file wins";
    EXPECT_EQ(Text("SetName-Haunted"), "Haunted") << "ignored by default";
    // Haunted has a table and is still refused, whereas Chef is refused for want of one. The
    // result is false in both cases.
    EXPECT_FALSE(m_controller->ApplyOverrideForCostume("Haunted"));
    EXPECT_FALSE(m_controller->ApplyOverrideForCostume("Chef")) << "no table";
}

TEST_F(Overrides, WithTheFlagOffTheGeneralFileIsNeverReadAndCostumeTablesStillApply) {
    m_costumes.gameData->tweak->UseLocalizationOverride = false;
    m_costumes.loader->sets["Pirate"] = Testing::MakeSet("Pirate", {"DarEzid"});
    m_costumes.loader->localizations["Pirate"] = Table("KEY,English\nShared,FromPirate\n");
    m_cloud->Cache("KEY,English\nShared,General\n");

    m_controller->ApplyOverrideForCostumes();
    // Called directly as well, since the flag must hold for this entry point and not only for the
    // pass over the costumes.
    m_controller->ApplyBasicLocalizationOverride();
    EXPECT_EQ(Text("Shared"), "FromPirate");
    EXPECT_TRUE(m_cloud->asked.empty());
}

TEST_F(Overrides, AHeaderOnlyFileReportsTrueAndEmptyOrOneCellHeadersReportFalse) {
    // True means that the header could be used, not that a text changed; there are no rows here to
    // apply.
    EXPECT_TRUE(m_controller->ApplyOverrideFromText("KEY,English\n"));
    EXPECT_EQ(Text("Shared"), "Main");
    EXPECT_FALSE(m_controller->ApplyOverrideFromText(""));
    // A header with a single cell names no language, so the row below it is not applied although
    // it has a value.
    EXPECT_FALSE(m_controller->ApplyOverrideFromText("KEY\nShared,Other\n"));
    EXPECT_EQ(Text("Shared"), "Main");

    // Nothing cached: an empty text, which changes nothing.
    std::string text = "stale";
    // Having no cached file counts as success with an empty text. The old content is cleared, so a
    // caller cannot apply a leftover.
    EXPECT_TRUE(m_controller->TryLoadTextFromCachedAsset(text));
    EXPECT_EQ(text, "");
    m_controller->ApplyBasicLocalizationOverride();
    EXPECT_EQ(Text("Shared"), "Main");
}

TEST_F(Overrides, AFailingCloudLoaderLeavesTheTextsAsTheyAreWithAWarning) {
    m_cloud->Cache("KEY,English\nShared,General\n");
    m_cloud->fail = true;
    std::string text = "stale";
    // Unlike a missing file, a loader that throws gives false. The exception is caught on the way
    // and the text is cleared here too.
    EXPECT_FALSE(m_controller->TryLoadTextFromCachedAsset(text));
    EXPECT_EQ(text, "");
    m_controller->ApplyBasicLocalizationOverride();
    EXPECT_EQ(Text("Shared"), "Main");
    // Has to stop the test if it fails, because back() on an empty list is undefined.
    ASSERT_FALSE(m_costumes.logger->WarningsAndErrors().empty());
    EXPECT_EQ(m_costumes.logger->WarningsAndErrors().back(),
              "Failed to fetch loca override asset from cloud asset loader: drive offline");
}

}  // namespace
}  // namespace Brask::Tezra::Costumes::Texts
