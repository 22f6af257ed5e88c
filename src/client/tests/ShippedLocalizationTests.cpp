// The shipped localisation table against the shipped content: every key that a template or a
// content file names, and each key below that a screen sets in code, has a text in every shipped
// language (English and Simplified Chinese), so no player sees a key as written.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/widgets/CsvReader.h"
#include "tezra/BuildPaths.h"

namespace {

namespace ShippedLocalizationFs = std::filesystem;

// The members whose values are localisation keys: the screens' key fields, the popups' key lists
// and the content records' name and text keys (the pig fight's quest rows name theirs "Locale").
// The label's localise component is read apart: its "key" is a common name.
const std::set<std::string> kShippedLocalizationKeyMembers = {"SpeechBubbleLocalizationKey",
                                                              "m_headerKey",
                                                              "m_topMessageKey",
                                                              "m_bottomMessageKey",
                                                              "m_buttonKeys",
                                                              "m_textKeys",
                                                              "m_dynamicContentTextKeys",
                                                              "ZIV_WorldMap_Key",
                                                              "nameKey",
                                                              "possessiveKey",
                                                              "LocaName",
                                                              "LoadingTipId",
                                                              "ChapterName",
                                                              "Locale"};

// Keys that screens set in code rather than in their templates, and where.
const std::vector<std::pair<std::string, std::string>> kShippedLocalizationCodeKeys = {
    {"Run-Out-Of-Birds-Screen-Title", "the run's end screens"},
    {"Run-Failed-Screen-Title", "the run's end screens"},
    {"PigFight-Quest-Number", "the pig fight's event popup"},
    {"Brackets-No-Score", "the bracket tournament's duel tab"},
    {"Clan-Event-Battle-Highscore", "the bracket tournament's duel tab and the bootcamp's lobby"},
    {"PigFight-AdvisoryBird", "the pig fight's restricted level advisor"},
    {"PowerGrind-Levels-Reached-Counter", "the tower climb's screen"},
    {"IDFA-Popup-Description", "the tracking consent popup"},
    {"SeasonalGacha-Chest-SubTitle", "the costume chest's screen"},
    {"SeasonalGacha-Rarity-Featured", "the costume chest's drop chances and card reveal"},
    {"Free-Gacha-Button-Label", "the gacha shop's free chest"},
    {"Maintenance-Popup-Title", "the maintenance popups"},
    {"Maintenance-Popup-Message", "the upcoming maintenance popup"}};

std::string ShippedLocalizationRead(const ShippedLocalizationFs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Where each key is named: key -> the files that name it.
using ShippedLocalizationUses = std::map<std::string, std::set<std::string>>;

void ShippedLocalizationCollect(const nlohmann::json& node, const std::string& file, ShippedLocalizationUses& uses) {
    auto add = [&](const nlohmann::json& value) {
        if (value.is_string() && !value.get<std::string>().empty()) uses[value.get<std::string>()].insert(file);
    };
    if (node.is_array()) {
        for (const nlohmann::json& item : node) ShippedLocalizationCollect(item, file, uses);
        return;
    }
    if (!node.is_object()) return;
    // A template component: {"type": ..., "fields": {...}}.
    const auto type = node.find("type");
    const auto fields = node.find("fields");
    if (type != node.end() && type->is_string() && type->get<std::string>() == "Widgets.Localize" &&
        fields != node.end() && fields->is_object() && fields->contains("key")) {
        add((*fields)["key"]);
    }
    for (const auto& [member, value] : node.items()) {
        if (kShippedLocalizationKeyMembers.count(member) != 0) {
            if (value.is_array()) {
                for (const nlohmann::json& item : value) add(item);
            } else {
                add(value);
            }
        }
        ShippedLocalizationCollect(value, file, uses);
    }
}

TEST(ShippedLocalizationTests, EveryKeyTheShippedContentNamesHasAnEnglishAndASimplifiedChineseText) {
    const ShippedLocalizationFs::path assets = TEZRA_SOURCE_DIR "/assets";
    const std::string csv = ShippedLocalizationRead(assets / "Localization.csv");
    Engine::Widgets::CsvReader reader(csv);
    const std::vector<std::string> header = reader.ReadRow().value_or(std::vector<std::string>{});
    ASSERT_FALSE(header.empty());
    ASSERT_EQ(header[0], "KEY");
    const auto column = [&](const std::string& language) {
        return static_cast<size_t>(std::find(header.begin(), header.end(), language) - header.begin());
    };
    const size_t english = column("English");
    const size_t chinese = column("Simplified Chinese");
    ASSERT_LT(english, header.size());
    ASSERT_LT(chinese, header.size());
    std::map<std::string, std::vector<std::string>> table;
    while (auto row = reader.ReadRow()) {
        if (!row->empty()) table[(*row)[0]] = *row;
    }
    // A language is shipped once the table gives any text in it: English and Simplified Chinese
    // at least.
    std::set<size_t> shipped = {english, chinese};
    for (size_t language = column("English"); language < header.size(); ++language) {
        if (header[language] == "Status" || header[language] == "Notes") continue;
        for (const auto& [key, row] : table)
            if (language < row.size() && !row[language].empty()) shipped.insert(language);
    }

    ShippedLocalizationUses uses;
    size_t files = 0;
    for (const auto& entry : ShippedLocalizationFs::recursive_directory_iterator(assets)) {
        const std::string extension = entry.path().extension().string();
        if (!entry.is_regular_file() || (extension != ".json" && extension != ".txt")) continue;
        const nlohmann::json content = nlohmann::json::parse(ShippedLocalizationRead(entry.path()), nullptr, false);
        if (content.is_discarded()) continue;  // a plain text file
        ++files;
        ShippedLocalizationCollect(content, ShippedLocalizationFs::relative(entry.path(), assets).string(), uses);
    }
    for (const auto& [key, where] : kShippedLocalizationCodeKeys) uses[key].insert(where);
    // The content is there to be checked: the templates, the chapters and the loading tips.
    EXPECT_GT(files, 100u);
    for (const char* named :
         {"Button-OK", "GiveUp-Confirmation-Default", "Loading-Tip1", "Meadow", "PigFight-Quest-KillPigs"})
        EXPECT_EQ(uses.count(named), 1u) << named;

    for (const auto& [key, where] : uses) {
        std::ostringstream named;
        for (const std::string& file : where) named << " " << file;
        const auto row = table.find(key);
        if (row == table.end()) {
            ADD_FAILURE() << "'" << key << "' is not in the table; named by" << named.str();
            continue;
        }
        for (size_t language : shipped) {
            EXPECT_TRUE(language < row->second.size() && !row->second[language].empty())
                << "'" << key << "' has no " << header[language] << " text; named by" << named.str();
        }
    }
}

}  // namespace
