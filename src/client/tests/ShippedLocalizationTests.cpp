// The shipped localisation table against the shipped content: every key that a template or a
// content file names, and each key below that a screen sets in code, has a text in every shipped
// language (English and Simplified Chinese), so no player sees a key as written.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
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
    {"PowerGrind-Advisory-Bird-FTUE1", "the tower climb's introduction"},
    {"PowerGrind-FTUE-AdvisoryBird-Select-Bird", "the tower climb's introduction"},
    {"PowerGrind-Advisory-Change-Flock", "the tower climb's introduction"},
    {"PowerGrind-Advisory-Bird-FTUE3", "the tower climb's introduction"},
    {"PowerGrind-Advisory-Powered-Up-Ability-Korrin", "the tower climb's tip on the bird's power"},
    {"PowerGrind-Advisory-Powered-Up-Ability-Trivo", "the tower climb's tip on the bird's power"},
    {"PowerGrind-Advisory-Powered-Up-Ability-Zipp", "the tower climb's tip on the bird's power"},
    {"PowerGrind-Advisory-Powered-Up-Ability-Wrenna", "the tower climb's tip on the bird's power"},
    {"PowerGrind-Advisory-Powered-Up-Ability-Dunmor", "the tower climb's tip on the bird's power"},
    {"PowerGrind-Advisory-Powered-Up-Ability-Pinka", "the tower climb's tip on the bird's power"},
    {"PowerGrind-Advisory-Powered-Up-Ability-Pellow", "the tower climb's tip on the bird's power"},
    {"PowerGrind-State-Label-Finished", "the tower climb's screen"},
    {"PowerGrind-Speech-Bubble-Finished", "the tower climb's screen"},
    {"PowerGrind-State-Label-Partially-Finished", "the tower climb's screen"},
    {"PowerGrind-Speech-Bubble-Partially-Finished", "the tower climb's screen"},
    {"PowerGrind-State-Label-Locked", "the tower climb's screen"},
    {"PowerGrind-Speech-Bubble-Locked", "the tower climb's screen"},
    {"PowerGrind-State-Label-Cooldown", "the tower climb's screen"},
    {"PowerGrind-Speech-Bubble-Cooldown", "the tower climb's screen"},
    {"PowerGrind-Advisory-Finished", "the tower climb's screen"},
    {"PowerGrind-Advisory-Locked", "the tower climb's screen"},
    {"PowerGrind-Advisory-Cooldown", "the tower climb's screen"},
    {"Event-Information-Header", "the tower climb's information popup"},
    {"PowerGrind-All-Challenges-Complete-Header", "the tower climb's celebration"},
    {"PowerGrind-All-Challenges-Complete-Subheader", "the tower climb's celebration"},
    {"PowerGrind-Challenge-Completed-Header", "the tower climb's celebration"},
    {"PowerGrind-Challenge-Completed-Subheader2", "the tower climb's celebration"},
    {"PowerGrind-Cashed-Out-Stash-Header", "the tower climb's celebration"},
    {"PowerGrind-Cashed-Out-Stash-Subheader1", "the tower climb's celebration"},
    {"PowerGrind-Cashed-Out-Stash-Subheader2", "the tower climb's celebration"},
    {"PowerGrind-Popup-Time-Left", "the tower climb's announcement"},
    {"PowerGrind-OOB-Popup-Footer", "the tower climb's out-of-birds popup"},
    {"PowerGrind-OOB-Popup-Confirmation-SubHeader", "the tower climb's out-of-birds popup"},
    {"RezidEdUrereruTutorial-AdvisoryBird1", "the Tower of Fortune's tutorial run"},
    {"RezidEdUrereruTutorial-AdvisoryBird2", "the Tower of Fortune's tutorial run"},
    {"RezidEdUrereruTutorial-AdvisoryBird4", "the Tower of Fortune's tutorial run"},
    {"TOF-FTUE-Advisory-Bird", "the Tower of Fortune's bad card tutorials"},
    {"Advisory-Bird-Next-Level", "the start screen's return from the bird tutorial"},
    {"Start-Screen-Advisor-Tutorial2", "the start screen's return from the bird tutorial"},
    {"Start-Screen-DC-Unlock-Tutorial-Bird", "the feature unlock tutorial"},
    {"Start-Screen-Arena-Unlock-Tutorial-Bird", "the feature unlock tutorial"},
    {"Start-Screen-AQB-Unlock-Tutorial-Bird", "the feature unlock tutorial"},
    {"Start-Screen-Clans-Unlock-Tutorial-Bird", "the feature unlock tutorial"},
    {"Replace-Spell-Advisor-Message", "the spell tutorial"},
    {"Tip-Abilities-Tutorial", "the tutorial's ability tip"},
    {"Tutorial-Highlight-Room-Indicator", "the tutorial's advisor"},
    {"Tutorial-Highlight-ZIV-202", "the tutorial screen's remote hint"},
    {"Tutorial-ZIV-S2", "the aiming tutorial's remote hints"},
    {"Tutorial-ZIV-S3", "the aiming tutorial's remote hints"},
    {"Tutorial-ZIV-S4", "the aiming tutorial's remote hints"},
    {"Tutorial-ZIV-S6", "the world map's remote hint"},
    {"Tutorial-ZIV-S7", "the world map's remote hint"},
    {"Tutorial-ZIV-WM1", "the world map's remote hint"},
    {"Tutorial-ZIV-WM2", "the world map's remote hint"},
    {"Tutorial-ZIV-WM3", "the card tutorial's remote hint"},
    {"HardCurrency", "the rewards' names"},
    {"Bird-Key-PYF-Advisory2", "the deck popup's advisor"},
    {"Hat-Shop-FTUE2", "the hat shop's tutorials"},
    {"Hat-Shop-FTUE3", "the hat shop's tutorials"},
    {"Hat-Shop-FTUE4", "the hat shop's tutorials"},
    {"Hat-Shop-FTUE5", "the hat shop's tutorials"},
    {"Hat-Shop-FTUE6", "the hat shop's tutorials"},
    {"Hat-Shop-FTUE7", "the hat shop's tutorials"},
    {"HatShop-FTUE-BrowseSets", "the hat shop's tutorials"},
    {"HatShop-FTUE-EnterHatSet", "the hat shop's tutorials"},
    {"HatShop-FTUE-HatPurpose", "the hat shop's tutorials"},
    {"HatShop-FTUE-HatsByRarity", "the hat shop's tutorials"},
    {"HatShop-FTUE-BuyHat", "the hat shop's tutorials"},
    {"HatShop-FTUE-EquippingsHats2", "the hat shop's tutorials"},
    {"HatShop-FTUE-EquippingsHats3", "the hat shop's tutorials"},
    {"HatShop-FTUE-EquippingsHats4", "the hat shop's tutorials"},
    {"HatShop-FTUE-EquippingsHats5", "the hat shop's tutorials"},
    {"BYD-Equipping-Hats-FTUE-Old", "the hat shop's tutorials"},
    {"BYD-Equipping-Hats-FTUE-Old2", "the hat shop's tutorials"},
    {"BYD-Equipping-Hats-FTUE-Old3", "the hat shop's tutorials"},
    {"BYD-Equipping-Hats-FTUE-Old4", "the hat shop's tutorials"},
    {"BYD-Equipping-Hats-FTUE-New", "the hat shop's tutorials"},
    {"BYD-Equipping-Hats-FTUE-New2", "the hat shop's tutorials"},
    {"Flappy-Hatchling-Tutorial1", "the jetpack run's tutorial"},
    {"Flappy-Hatchling-Tutorial2", "the jetpack run's tutorial"},
    {"Flappy-Hatchling-Tutorial4", "the jetpack run's tutorial"},
    {"Flappy-Hatchling-Tutorial5", "the jetpack run's tutorial"},
    {"Flappy-Hatchling-Tutorial7", "the jetpack run's tutorial"},
    {"Flappy-Hatchling-Tutorial8", "the jetpack run's tutorial"},
    {"Gacha-Tutorial-Message", "the chests' tutorial"},
    {"Gacha-Tutorial-Message2", "the chests' tutorial"},
    {"Gacha-Tutorial-Message3", "the chests' tutorial"},
    {"SeasonalGacha-Chest-SubTitle", "the costume chest's screen"},
    {"SeasonalGacha-Rarity-Featured", "the costume chest's drop chances and card reveal"},
    {"Free-Gacha-Button-Label", "the gacha shop's free chest"},
    {"Maintenance-Popup-Title", "the maintenance popups"},
    {"Maintenance-Popup-Message", "the upcoming maintenance popup"}};

// Gives the file's whole content as a string. Nothing checks that the file opened: one that cannot
// be read gives an empty string, so it is up to the caller to notice. For JSON, parsing the empty
// text yields a discarded value, which both tests look for.
std::string ShippedLocalizationRead(const ShippedLocalizationFs::path& path) {
    // Binary mode keeps the bytes as they are on disk, without the line-ending translation that
    // text mode does on Windows.
    std::ifstream in(path, std::ios::binary);
    // The stream buffer iterators copy raw characters, whitespace included; the formatted
    // istream_iterator would drop spaces and line breaks. The default-constructed iterator marks
    // the end.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Where each key is named: key -> the files that name it.
using ShippedLocalizationUses = std::map<std::string, std::set<std::string>>;

// Walks one parsed document depth first and records in uses the keys it names, under the given
// file. The map is added to and not cleared, so one map gathers the keys of many documents. For
// example, {"m_textKeys": ["A", "B"]} in a file F adds F to the sets of both A and B.
void ShippedLocalizationCollect(const nlohmann::json& node, const std::string& file, ShippedLocalizationUses& uses) {
    auto add = [&](const nlohmann::json& value) {
        // A value that is not a string, or is an empty one, counts as no key, so a key field left
        // blank in a template asks for no text. The subscript creates the key's set on its first
        // use, and the set drops a repeat from the same file.
        if (value.is_string() && !value.get<std::string>().empty()) uses[value.get<std::string>()].insert(file);
    };
    if (node.is_array()) {
        for (const nlohmann::json& item : node) ShippedLocalizationCollect(item, file, uses);
        return;
    }
    // Strings, numbers and booleans have to stop here: items() on such a value yields the value
    // itself once, so the recursion at the end would go on without end.
    if (!node.is_object()) return;
    // A template component: {"type": ..., "fields": {...}}.
    const auto type = node.find("type");
    const auto fields = node.find("fields");
    // The order of the checks matters: the iterators are compared with end() before they are
    // followed, and is_string() comes before get(), which throws on another type. With {"type":
    // "Widgets.Localize", "fields": {"key": "Button-OK"}} the key is taken; the same fields under
    // another type add nothing here.
    if (type != node.end() && type->is_string() && type->get<std::string>() == "Widgets.Localize" &&
        fields != node.end() && fields->is_object() && fields->contains("key")) {
        // The node is const, and the const subscript requires that the member exists; the
        // contains() check above ensures it.
        add((*fields)["key"]);
    }
    for (const auto& [member, value] : node.items()) {
        // A listed member may hold one key or a list of them. Both forms go through add, so a list
        // item that is not a string is passed over.
        if (kShippedLocalizationKeyMembers.count(member) != 0) {
            if (value.is_array()) {
                for (const nlohmann::json& item : value) add(item);
            } else {
                add(value);
            }
        }
        // Goes down into the members just matched as well, since such a value may itself hold
        // objects that name keys. A plain string ends at once in the call, so nothing is recorded
        // twice.
        ShippedLocalizationCollect(value, file, uses);
    }
}

// Builds the table by key, works out which columns count as shipped languages, gathers the keys
// from the content and from the code list, and then looks up each gathered key. The preconditions
// are fatal assertions, but a missing text is not, so one run reports all the gaps together.
TEST(ShippedLocalizationTests, EveryKeyTheShippedContentNamesHasAnEnglishAndASimplifiedChineseText) {
    const ShippedLocalizationFs::path assets = TEZRA_SOURCE_DIR "/assets";
    const std::string csv = ShippedLocalizationRead(assets / "Localization.csv");
    Engine::Widgets::CsvReader reader(csv);
    // The first read takes the header row, so the reads further down start at the first row of
    // data. A table without any row becomes an empty header, which the next assertion stops before
    // header[0] is read.
    const std::vector<std::string> header = reader.ReadRow().value_or(std::vector<std::string>{});
    ASSERT_FALSE(header.empty());
    ASSERT_EQ(header[0], "KEY");
    // Gives the index of a language's column, or header.size() when the header lacks it. With the
    // header KEY, English, Simplified Chinese, "English" gives 1 and an unknown name gives 3,
    // which is why the results are compared with header.size() before use.
    const auto column = [&](const std::string& language) {
        return static_cast<size_t>(std::find(header.begin(), header.end(), language) - header.begin());
    };
    const size_t english = column("English");
    const size_t chinese = column("Simplified Chinese");
    ASSERT_LT(english, header.size());
    ASSERT_LT(chinese, header.size());
    std::map<std::string, std::vector<std::string>> table;
    while (auto row = reader.ReadRow()) {
        // An empty row has no first cell to take as its key. When a key occurs in two rows, the
        // later row replaces the earlier one.
        if (!row->empty()) table[(*row)[0]] = *row;
    }
    // A language is shipped once the table gives any text in it: English and Simplified Chinese
    // at least.
    std::set<size_t> shipped = {english, chinese};
    // Starts at the English column, so the key column and whatever else stands to its left are not
    // taken for languages.
    for (size_t language = column("English"); language < header.size(); ++language) {
        // These two columns may hold text without being languages; counted as shipped, they would
        // have to be filled in for every key the content names.
        if (header[language] == "Status" || header[language] == "Notes") continue;
        // A single text is enough to make a language shipped, and from then on every gathered key
        // needs a text in it. A row may be shorter than the header, hence the size check before
        // the cell is read.
        for (const auto& [key, row] : table)
            if (language < row.size() && !row[language].empty()) shipped.insert(language);
    }

    ShippedLocalizationUses uses;
    size_t files = 0;
    for (const auto& entry : ShippedLocalizationFs::recursive_directory_iterator(assets)) {
        const std::string extension = entry.path().extension().string();
        // Files with the .txt extension are tried too, as they can hold JSON; the parse below
        // tells which of them do.
        if (!entry.is_regular_file() || (extension != ".json" && extension != ".txt")) continue;
        // The last argument turns exceptions off: text that is not JSON gives a discarded value
        // instead of ending the test.
        const nlohmann::json content = nlohmann::json::parse(ShippedLocalizationRead(entry.path()), nullptr, false);
        if (content.is_discarded()) continue;  // a plain text file
        ++files;
        // The path is stored relative to the assets folder, so a failure message names the file
        // without the build machine's directories.
        ShippedLocalizationCollect(content, ShippedLocalizationFs::relative(entry.path(), assets).string(), uses);
    }
    // From here on the keys set in code are treated like the others, with the description of the
    // place standing where a file name would. A key named in both ways keeps both in its set.
    for (const auto& [key, where] : kShippedLocalizationCodeKeys) uses[key].insert(where);
    // The content is there to be checked: the templates, the chapters and the loading tips.
    EXPECT_GT(files, 100u);
    // Samples that the walk must have found. If a member name stopped matching, its keys would
    // drop out of uses and the checks below would pass on fewer keys without a sign of it. count()
    // is used because a subscript would insert the key it asks for.
    for (const char* named :
         {"Button-OK", "GiveUp-Confirmation-Default", "Loading-Tip1", "Meadow", "PigFight-Quest-KillPigs"})
        EXPECT_EQ(uses.count(named), 1u) << named;

    for (const auto& [key, where] : uses) {
        // Joins the places that name the key, each after a space, for the failure messages below.
        std::ostringstream named;
        for (const std::string& file : where) named << " " << file;
        const auto row = table.find(key);
        if (row == table.end()) {
            ADD_FAILURE() << "'" << key << "' is not in the table; named by" << named.str();
            // There is no row to read the languages from, so the loop goes on with the next key
            // after reporting this one.
            continue;
        }
        // A row that ends before the language's column counts as having no text, the same as an
        // empty cell. With languages in columns 1 and 2, a row of two cells passes for 1 and fails
        // for 2.
        for (size_t language : shipped) {
            EXPECT_TRUE(language < row->second.size() && !row->second[language].empty())
                << "'" << key << "' has no " << header[language] << " text; named by" << named.str();
        }
    }
}

// The tower climb's popups: every label either names its text's key through its localise
// component or is one the popup's code fills in (by the template's object path).
TEST(ShippedLocalizationTests, EveryLabelOfTheTowerClimbsPopupsShowsAText) {
    const ShippedLocalizationFs::path assets = TEZRA_SOURCE_DIR "/assets";
    const std::string csv = ShippedLocalizationRead(assets / "Localization.csv");
    Engine::Widgets::CsvReader reader(csv);
    const std::vector<std::string> header = reader.ReadRow().value_or(std::vector<std::string>{});
    // A missing English column gives header.size(), and so does an empty header, where both sides
    // are 0; the assertion after it stops the test in either case.
    const size_t english = static_cast<size_t>(std::find(header.begin(), header.end(), "English") - header.begin());
    ASSERT_LT(english, header.size());
    // Key -> its English text. Rows too short to reach the English column are left out; the size
    // check also ensures that the row has a first cell.
    std::map<std::string, std::string> texts;
    while (auto row = reader.ReadRow())
        if (row->size() > english) texts[(*row)[0]] = (*row)[english];

    // Full object paths, starting with the popup's own name. A label at one of these is left out
    // of the check, so renaming or moving the object in its template means changing its path here
    // too.
    const std::set<std::string> filledByCode = {
        "PowerGrindEventCelebrationView/Content/Header", "PowerGrindEventCelebrationView/Content/SubHeader",
        "PowerGrindEventCelebrationView/Content/Close/Footer", "PowerGrindEventAnnouncementView/Content/TimeLeft",
        "PowerGrindBossEncounterView/Content/Multiplier/Label"};
    // Label path -> the English text its key gives ("" for none).
    std::map<std::string, std::string> shown;
    // A std::function, since the lambda has to call itself by name. It carries the path of the
    // enclosing object down the tree: a root CashOutConfirmationView holding Content, which holds
    // Header, gives "CashOutConfirmationView/Content/Header".
    std::function<void(const nlohmann::json&, const std::string&)> visit = [&](const nlohmann::json& node,
                                                                               const std::string& parent) {
        if (node.is_array()) {
            for (const nlohmann::json& item : node) visit(item, parent);
            return;
        }
        if (!node.is_object()) return;
        std::string path = parent;
        // Only a node with both a name and components adds a part to the path. Other objects, and
        // arrays, hand their parent's path on unchanged, so the containers between two objects do
        // not show in it.
        if (node.contains("name") && node.contains("components")) {
            path = parent.empty() ? node["name"].get<std::string>() : parent + "/" + node["name"].get<std::string>();
            bool label = false;
            std::string key;
            // Looks through all the components before deciding, because the localise component may
            // stand before or after the label it serves.
            for (const nlohmann::json& component : node["components"]) {
                const std::string type = component.value("type", "");
                if (type == "Widgets.Label") label = true;
                if (type == "Widgets.Localize" && component.contains("fields"))
                    key = component["fields"].value("key", "");
            }
            // A label without a key and one whose key the table lacks both end up with an empty
            // text: the subscript on texts gives "" for an unknown key. The final loop reports
            // either of them by path.
            if (label && filledByCode.count(path) == 0) shown[path] = key.empty() ? "" : texts[key];
        }
        // Visits every member whatever its name, so child objects are found without knowing which
        // member holds them.
        for (const auto& [member, value] : node.items()) visit(value, path);
    };
    for (const char* name :
         {"CashOutConfirmationView", "PowerGrindEventClaimRewardsView", "PowerGrindRewardView",
          "PowerGrindBossEncounterView", "PowerGrindEventAnnouncementView", "PowerGrindEventCelebrationView"}) {
        const nlohmann::json content = nlohmann::json::parse(
            ShippedLocalizationRead(assets / "UI" / "Events" / (std::string(name) + ".json")), nullptr, false);
        // A template that is missing or malformed fails here with its name; skipped instead, its
        // labels would go unchecked.
        ASSERT_FALSE(content.is_discarded()) << name;
        visit(content, "");
    }
    // The cash-out question asks its question above the rewards it names.
    ASSERT_EQ(shown.count("CashOutConfirmationView/Content/Header"), 1u);
    // The loop below sees just the labels that were found, so a header or body gone from the
    // template would pass it unnoticed; these two assertions require that both are there.
    ASSERT_EQ(shown.count("CashOutConfirmationView/Content/Body"), 1u);
    for (const auto& [path, text] : shown) EXPECT_FALSE(text.empty()) << path << " shows no text";
}

}  // namespace
