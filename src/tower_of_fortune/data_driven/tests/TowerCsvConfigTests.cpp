// The tower table's parser, its mappers into the tower model, and the model's JSON form.
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "runtime/Exception.h"
#include "runtime/json/JsonRecord.h"
#include "tower_of_fortune/data_driven/commons/mapping/TowerConfigMappers.h"
#include "tower_of_fortune/data_driven/commons/parsing/CsvConfig.h"

namespace Brask::Tezra::RezidEdUrereru::Commons {
namespace {

using Mapping::TowerConfigMapper;
using Parsing::CsvConfig;
using Parsing::CsvConfigFactory;

// Row 1 names the columns, row 2 holds an extra cell per column, and each later row is one floor.
// Regular and lucky columns are interleaved on purpose of grouping, and the gaps matter: floor 0
// has no jackpot, floor 1 has no chance for its regular card.
const std::string kExample =
    "Pig.Chance,LuckyDraw.Chance,RegularDraw.Gems,RegularDraw.Gems.Chance,LuckyDraw.Gems,JackpotReward.Gems,"
    "JackpotReward.Gems.Card\n"
    ",,Gems,,Gems,Gems,\n"
    "10,25,50,60,150,,\n"
    "15,25,80,,240,500,3\n";

// Plain copy of a parsed column. The defaulted equality lets a test compare a whole field set, its
// order included, in one expectation.
struct FieldView {
    std::string header;
    std::string extra;
    std::vector<std::string> records;
    bool operator==(const FieldView&) const = default;
};

// The prefix must match the set's own prefix exactly. A missing set is recorded as a failure and
// gives an empty list, so the calling test carries on with its other checks.
std::vector<FieldView> FieldsOf(const CsvConfig& config, const std::string& prefix) {
    for (const auto& set : config.FieldSets) {
        if (set.Prefix != prefix) continue;
        std::vector<FieldView> views;
        for (const auto& field : set.Fields) views.push_back({field.Header(), field.ExtraHeader(), field.Records});
        return views;
    }
    ADD_FAILURE() << "no set " << prefix;
    return {};
}

// Checks the error's type through the catch clause, so callers that ignore the returned message
// still test something. An exception of an unrelated type passes through to the test framework,
// which fails the test; a table that is accepted fails at the end of the function.
template <class E>
std::string TowerCsvConfigTestsMessageOf(const std::optional<std::string>& text) {
    try {
        CsvConfigFactory().Create(text);
    } catch (const E& error) {
        return error.what();
    }
    ADD_FAILURE() << "no error of the kind expected";
    return {};
}

// Sets appear in the order in which their prefix is first seen: LuckyDraw comes before RegularDraw
// because LuckyDraw.Chance is the second column, although RegularDraw.Gems precedes
// LuckyDraw.Gems.
TEST(TowerCsvParserTest, TheExampleGivesItsFourFieldSetsInOrderAndTwoRecords) {
    const CsvConfig config = CsvConfigFactory().Create(kExample);
    ASSERT_EQ(config.FieldSets.size(), 4u);
    std::vector<std::string> prefixes;
    for (const auto& set : config.FieldSets) prefixes.push_back(set.Prefix);
    EXPECT_EQ(prefixes, (std::vector<std::string>{"Pig", "LuckyDraw", "RegularDraw", "JackpotReward"}));
    EXPECT_EQ(config.RecordCount, 2);
    EXPECT_EQ(FieldsOf(config, "Pig"), (std::vector<FieldView>{{"Pig.Chance", "", {"10", "15"}}}));
    EXPECT_EQ(FieldsOf(config, "LuckyDraw"), (std::vector<FieldView>{{"LuckyDraw.Chance", "", {"25", "25"}},
                                                                     {"LuckyDraw.Gems", "Gems", {"150", "240"}}}));
    // An empty cell stays in the column as an empty string, so the index into Records remains the
    // floor number: "60" belongs to floor 0 and "" to floor 1.
    EXPECT_EQ(FieldsOf(config, "RegularDraw"), (std::vector<FieldView>{{"RegularDraw.Gems", "Gems", {"50", "80"}},
                                                                       {"RegularDraw.Gems.Chance", "", {"60", ""}}}));
    EXPECT_EQ(FieldsOf(config, "JackpotReward"), (std::vector<FieldView>{{"JackpotReward.Gems", "Gems", {"", "500"}},
                                                                         {"JackpotReward.Gems.Card", "", {"", "3"}}}));
}

// PigBonus.Chance lands in two sets, since its text also begins with "Pig"; the dot does not limit
// the match. The lower-case header gets a set of its own and does not count as a duplicate of
// Pig.Chance.
TEST(TowerCsvParserTest, PrefixMembershipIsByTextAndHeadersCompareExactly) {
    const CsvConfig config = CsvConfigFactory().Create("Pig.Chance,PigBonus.Chance,pig.chance\n,,\n1,2,3\n");
    EXPECT_EQ(FieldsOf(config, "Pig"),
              (std::vector<FieldView>{{"Pig.Chance", "", {"1"}}, {"PigBonus.Chance", "", {"2"}}}));
    EXPECT_EQ(FieldsOf(config, "PigBonus"), (std::vector<FieldView>{{"PigBonus.Chance", "", {"2"}}}));
    EXPECT_EQ(FieldsOf(config, "pig"), (std::vector<FieldView>{{"pig.chance", "", {"3"}}}));
}

TEST(TowerCsvParserTest, QuotedCellsAndExtraCellsAreReadAsTheTableWritesThem) {
    // A comma inside quotes stays in its cell and a doubled quote becomes a single one. The record
    // has four cells for two headers, and the surplus "extra" and "more" are dropped without an
    // error.
    const CsvConfig config = CsvConfigFactory().Create("A.x,B.y\n\"q,1\",\n\"say \"\"hi\"\"\",2,extra,more\n");
    EXPECT_EQ(FieldsOf(config, "A"), (std::vector<FieldView>{{"A.x", "q,1", {"say \"hi\""}}}));
    EXPECT_EQ(FieldsOf(config, "B"), (std::vector<FieldView>{{"B.y", "", {"2"}}}));
}

TEST(TowerCsvParserTest, RejectedTablesRaiseTheirErrors) {
    // Only the exception type is checked here and in the last two calls; the message is left open.
    TowerCsvConfigTestsMessageOf<Runtime::ArgumentNullException>(std::nullopt);
    EXPECT_EQ(TowerCsvConfigTestsMessageOf<Runtime::ArgumentException>(std::string()), "csvData cannot be empty.");
    EXPECT_EQ(TowerCsvConfigTestsMessageOf<Runtime::ArgumentException>("Pig.Chance,,X.y\n,,\n1,2,3\n"),
              "Null or empty headers aren't supported");
    EXPECT_EQ(TowerCsvConfigTestsMessageOf<Runtime::ArgumentException>("Pig.Chance,X.y,Pig.Chance\n,,\n1,2,3\n"),
              "Duplicate header names aren't supported: Pig.Chance,X.y,Pig.Chance");
    // Cutting before the first record keeps both header rows, so the failure comes from the absent
    // records alone. The message then lists every column as "index: header".
    const std::string headersOnly = kExample.substr(0, kExample.find("10,25"));
    EXPECT_EQ(TowerCsvConfigTestsMessageOf<Runtime::ArgumentException>(headersOnly),
              "Fields without records aren't supported: 0: Pig.Chance,1: LuckyDraw.Chance,2: RegularDraw.Gems,"
              "3: RegularDraw.Gems.Chance,4: LuckyDraw.Gems,5: JackpotReward.Gems,6: JackpotReward.Gems.Card");
    // Short rows fail differently by position: two cells for three headers raise
    // IndexOutOfRangeException in row 2, but MissingFieldException in a record.
    TowerCsvConfigTestsMessageOf<Runtime::IndexOutOfRangeException>("A.x,B.y,C.z\n,\n1,2,3\n");
    TowerCsvConfigTestsMessageOf<Runtime::MissingFieldException>("A.x,B.y,C.z\n,,\n1,2,3\n4,5\n");
}

TEST(TowerCsvParserTest, TheErrorsNameTheirParameters) {
    // The null text is caught here too, which relies on ArgumentNullException deriving from
    // ArgumentException. A table that parses gives "none".
    const auto paramOf = [](const std::optional<std::string>& text) {
        try {
            CsvConfigFactory().Create(text);
        } catch (const Runtime::ArgumentException& error) {
            return error.ParamName();
        }
        return std::string("none");
    };
    EXPECT_EQ(paramOf("A.x,\n,\n1,2\n"), "headerRecord");
    EXPECT_EQ(paramOf("A.x\n\n"), "fields");
    EXPECT_EQ(paramOf(""), "csvData");
    EXPECT_EQ(paramOf(std::nullopt), "csvData");
}

// Parses and maps in one go, so an exception from either step reaches the caller.
std::shared_ptr<TowerConfig> MapTable(const std::string& text) {
    return TowerConfigMapper::CreateDefault().Map(CsvConfigFactory().Create(text));
}

// Builds an expected reward. Cap and ReplacementSpec keep the struct's defaults, while
// ReplacementAmount is 1, the value the mapper gives a reward without a replacement.
TowerRewardConfig TowerCsvConfigTestsReward(std::string id, std::string type, std::string spec, int32_t amount,
                                            std::string tier = "") {
    TowerRewardConfig reward;
    reward.Id = std::move(id);
    reward.Type = std::move(type);
    reward.Spec = std::move(spec);
    reward.Amount = amount;
    reward.Tier = std::move(tier);
    reward.ReplacementAmount = 1;
    return reward;
}

TEST(TowerConfigMapperTest, TheExampleGivesItsFloorsAndCardsWithTheJackpotCardsFirst) {
    const auto tower = MapTable(kExample);
    ASSERT_EQ(tower->Floors.size(), 2u);
    TowerFloorConfig floor0;
    floor0.Number = 0;
    floor0.PigChance = 10;
    floor0.LuckDrawChance = 25;
    // The regular and lucky rewards share one card because both headers end in ".Gems". Its chance
    // is the 60 from RegularDraw.Gems.Chance, and the empty jackpot cell adds no card.
    floor0.Cards = {{60,
                     {TowerCsvConfigTestsReward("0_RegularDraw.Gems", "RegularDraw", "gems", 50),
                      TowerCsvConfigTestsReward("0_LuckyDraw.Gems", "LuckyDraw", "gems", 150)}}};
    EXPECT_EQ(tower->Floors[0], floor0);
    TowerFloorConfig floor1;
    floor1.Number = 1;
    floor1.PigChance = 15;
    floor1.LuckDrawChance = 25;
    // The jackpot card comes first and takes its tier "3" from the JackpotReward.Gems.Card column.
    // The regular card has an empty chance cell and gets 100 / 1 = 100, so the jackpot card is not
    // counted in that division.
    floor1.Cards = {{100, {TowerCsvConfigTestsReward("1_JackpotReward.Gems", "JackpotReward", "gems", 500, "3")}},
                    {100,
                     {TowerCsvConfigTestsReward("1_RegularDraw.Gems", "RegularDraw", "gems", 80),
                      TowerCsvConfigTestsReward("1_LuckyDraw.Gems", "LuckyDraw", "gems", 240)}}};
    EXPECT_EQ(tower->Floors[1], floor1);
    EXPECT_EQ(tower->Floors[0].Cards[0].Rewards[0].Cap, std::numeric_limits<int32_t>::max());
}

// One regular card whose main column holds `cell` under the row-2 cell `header`.
TowerRewardConfig RegularRewardFor(const std::string& header, const std::string& cell) {
    // LuckyDraw.X has to be present because each regular column is paired with a lucky one of the
    // same ending. The jackpot cell is left empty so that card 0 is the regular card. Neither
    // argument may contain a comma, which would shift the columns.
    const std::string table = "Pig.Chance,LuckyDraw.Chance,RegularDraw.X,LuckyDraw.X,JackpotReward.J\n,," + header +
                              ",Gems,Gems\n0,0," + cell + ",1,\n";
    return MapTable(table)->Floors.at(0).Cards.at(0).Rewards.at(0);
}

TEST(TowerConfigMapperTest, CellsGiveTheirResourceIdsAndAmounts) {
    struct Case {
        std::string header;
        std::string cell;
        std::string spec;
        int32_t amount;
    };
    // A number is the amount and row 2 gives the spec; a word names the reward itself and counts
    // as 1. With a colon the cell is kept whole as the spec and its second part is the amount, so
    // "Gold:40:7" gives 40. Under "Any" the row-2 cell adds no prefix: "a.b_c.d" becomes
    // "a-b-c-d", whereas "fire_ball" under "Spells" becomes "spells-fire-ball".
    const Case cases[] = {
        {"Gems", "25", "gems", 25},
        {"Costume", "RandomCostume", "costume-random-costume", 1},
        {"Gold", "Gold:40", "Gold:40", 40},
        {"Any", "JackpotEgg", "JackpotEgg", 1},
        {"Costume.Hat", "1", "costume-hat", 1},
        {"Any", "a.b_c.d", "a-b-c-d", 1},
        {"Spells", "fire_ball", "spells-fire-ball", 1},
        {"Spells", "RandomSpell", "spells-random-spell", 1},
        {"Gold", "Gold:40:7", "Gold:40:7", 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell);
        const TowerRewardConfig reward = RegularRewardFor(c.header, c.cell);
        EXPECT_EQ(reward.Spec, c.spec);
        EXPECT_EQ(reward.Amount, c.amount);
    }
}

TEST(TowerConfigMapperTest, ExtraColumnsGiveChanceCapTierAndEachDrawItsOwnReplacement) {
    // Two cards, A and B. Row 2 names the replacement resource separately for each draw:
    // BlackPearl for the regular A, Gold for the lucky A. The jackpot cells are empty, so the card
    // indexes below start at A.
    const std::string table =
        "Pig.Chance,LuckyDraw.Chance,RegularDraw.A,RegularDraw.A.Cap,RegularDraw.A.Replacement,RegularDraw.B,"
        "RegularDraw.B.Chance,LuckyDraw.A,LuckyDraw.A.Replacement,LuckyDraw.B,JackpotReward.J\n"
        ",,Gems,,BlackPearl,Gems,,Gems,Gold,Gems,Gems\n"
        "0,0,1,abc,500,2,,3,x,4,\n"
        "0,0,1,0,,2,70,3,9,4,\n";
    const auto tower = MapTable(table);
    const auto& floor0 = tower->Floors.at(0).Cards;
    ASSERT_EQ(floor0.size(), 2u);
    EXPECT_EQ(floor0[0].Chance, 50);  // no chance cells: 100 / 2 cards
    EXPECT_EQ(floor0[1].Chance, 50);
    // "abc" is no integer, so the reward falls back to the same cap as one without a Cap column.
    EXPECT_EQ(floor0[0].Rewards[0].Cap, std::numeric_limits<int32_t>::max());
    EXPECT_EQ(floor0[0].Rewards[0].ReplacementSpec, "blackpearl");
    EXPECT_EQ(floor0[0].Rewards[0].ReplacementAmount, 500);
    EXPECT_EQ(floor0[0].Rewards[1].ReplacementSpec, "");  // the lucky draw's own column is not an integer
    EXPECT_EQ(floor0[0].Rewards[1].ReplacementAmount, 1);
    const auto& floor1 = tower->Floors.at(1).Cards;
    // A cap of 0 is a real value and is not treated as missing.
    EXPECT_EQ(floor1[0].Rewards[0].Cap, 0);
    EXPECT_EQ(floor1[0].Rewards[0].ReplacementSpec, "");
    EXPECT_EQ(floor1[0].Rewards[1].ReplacementSpec, "gold");
    EXPECT_EQ(floor1[0].Rewards[1].ReplacementAmount, 9);
    EXPECT_EQ(floor1[1].Chance, 70);
    // Card A has no chance column and still gets 100 / 2 = 50, not the 30 left over by card B's
    // 70. The chances of a floor can therefore add up to more than 100, here 120.
    EXPECT_EQ(floor1[0].Chance, 50);
}

TEST(TowerConfigMapperTest, MalformedTablesFailWithTheirErrors) {
    // Puts the type name in front of the message, so one comparison pins both.
    const auto messageOf = [](const std::string& table) -> std::string {
        try {
            MapTable(table);
        } catch (const Runtime::Exception& error) {
            return std::string(error.TypeName()) + ": " + error.what();
        }
        return "no error";
    };
    // Without a jackpot column only three sets reach the mapper.
    EXPECT_EQ(messageOf("Pig.Chance,LuckyDraw.Chance,RegularDraw.A\n,,Gems\n1,2,3\n"), "ArgumentException: fieldSets");
    // All four sets exist here, but LuckyDraw has no Chance column to find.
    EXPECT_EQ(messageOf("Pig.Chance,LuckyDraw.X,RegularDraw.A,JackpotReward.J\n,,Gems,\n1,2,3,\n"),
              "InvalidOperationException: Sequence contains no matching element");
    // RegularDraw.A looks for a lucky column ending in ".A" and finds only ".B".
    EXPECT_EQ(messageOf("Pig.Chance,LuckyDraw.Chance,RegularDraw.A,LuckyDraw.B,JackpotReward.J\n,,Gems,Gems,\n"
                        "1,2,3,4,\n"),
              "KeyNotFoundException: The given key '.A' was not present in the dictionary.");
    // A pig chance must be a number; unlike a bad Cap cell, it has no fallback.
    EXPECT_EQ(messageOf("Pig.Chance,LuckyDraw.Chance,RegularDraw.A,LuckyDraw.A,JackpotReward.J\n,,Gems,Gems,\n"
                        "x,2,3,4,\n"),
              "FormatException: Input string was not in a correct format.");
    // The jackpot header has no dot. Searching with rfind from position 0 matches only at the
    // start, so the type is checked and the message is left open.
    EXPECT_EQ(messageOf("Pig.Chance,LuckyDraw.Chance,RegularDraw.A,LuckyDraw.A,JackpotReward\n,,Gems,Gems,\n"
                        "1,2,3,4,5\n")
                  .rfind("ArgumentException", 0),
              0u);

    // Built by hand, since the parser already rejects an empty text.
    CsvConfig empty;
    try {
        TowerConfigMapper::CreateDefault().Map(empty);
        ADD_FAILURE() << "no error";
    } catch (const Runtime::ArgumentException& error) {
        EXPECT_STREQ(error.what(), "CsvConfig.FieldSets cannot be null or empty");
        EXPECT_EQ(error.ParamName(), "csvConfig");
    }
}

TEST(TowerConfigMapperTest, ChanceColumnsOfDifferentLengthsFail) {
    CsvConfig config = CsvConfigFactory().Create(kExample);
    // Leaves Pig.Chance with one record against two for LuckyDraw.Chance. The parser raises on
    // short records, so columns of unequal length have to be made here.
    config.FieldSets[0].Fields[0].Records.pop_back();
    try {
        TowerConfigMapper::CreateDefault().Map(config);
        ADD_FAILURE() << "no error";
    } catch (const Runtime::InvalidOperationException& error) {
        EXPECT_STREQ(error.what(), "Pig config floor count doesn't match lucky draw floor count");
    }
}

TEST(TowerConfigJsonTest, TheModelReadsBackFromItsJsonForm) {
    const auto tower = MapTable(kExample);
    // The table carries no id, so one is set to show that it survives the round trip as well.
    tower->SetId("tower-1");
    const std::string json = Runtime::Json::Serialize(*tower);
    // Pins the key names in the text. Reading back alone would not notice a key renamed for both
    // writing and reading.
    EXPECT_NE(json.find("\"LuckDrawChance\":25"), std::string::npos);
    EXPECT_NE(json.find("\"ReplacementAmount\":1"), std::string::npos);
    const TowerConfig read = Runtime::Json::Deserialize<TowerConfig>(json);
    EXPECT_EQ(read.Id(), "tower-1");
    EXPECT_EQ(read.Floors, tower->Floors);
}

}  // namespace
}  // namespace Brask::Tezra::RezidEdUrereru::Commons
