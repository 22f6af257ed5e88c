// Validation results, range checks and the shared sequence helpers.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "runtime/Exception.h"
#include "runtime/json/JsonRecord.h"
#include "server/model/common/CommonsConfig.h"
#include "server/model/common/EnumerableExtensions.h"
#include "server/model/common/Obfuscator.h"
#include "server/model/common/Range.h"
#include "server/model/common/ValidationResult.h"
#include "server/model/events/leaderboards/LeaderboardHelper.h"
#include "server/model/events/leaderboards/RankedLeaderboardEntry.h"
#include "server/model/rewards/Reward.h"

namespace {

using namespace Brask::Tezra::GameServer::Common;
using Validation::ValidationExtensions;
using Validation::ValidationResult;

// Errors are appended and none replaces another: Player.Age is reported twice, for different
// reasons, and both messages stay in call order.
TEST(ValidationResultTest, StartsSuccessfulAndCollectsMessagesInOrder) {
    ValidationResult result;
    EXPECT_TRUE(result.Success);
    EXPECT_TRUE(result.ErrorMessages().empty());

    result.AddError("Player.Age", "must be given");
    result.AddNullReferenceError("Player.Name");
    // With no value to show, the message ends right after "was ", trailing space included.
    // Trimming it would break the exact comparison below.
    result.AddRangeError("Player.Age", std::optional<int32_t>(), Range<int32_t>(1, 120));
    // The double bounds 0.0 and 1.0 print as 0 and 1, the same form as integers.
    result.AddRangeError("Clan.WinRate", std::optional<double>(1.5), Range<double>(0.0, 1.0));
    // This overload takes no actual value and so leaves out the "was" part altogether.
    result.AddRangeError("Clan.Name", Range<int32_t>(3, 15));

    EXPECT_FALSE(result.Success);
    EXPECT_EQ(
        result.ErrorMessages(),
        (std::vector<std::string>{
            "Player.Age : must be given", "Player.Name can not be null.", "Player.Age has invalid range (1, 120) was ",
            "Clan.WinRate has invalid range (0, 1) was 1.5", "Clan.Name has invalid range (3, 15)"}));
}

// One row of the range table. The check is a plain function pointer, which a lambda converts to
// only while it captures nothing; that lets rows call different ValidateRange overloads from one
// array.
struct RangeCase {
    const char* label;
    void (*check)(ValidationResult&);
    const char* message;  // null: passes
};

// Covers integers, optional integers, doubles and texts. Both bounds are inclusive, so the rows
// sit on a bound or just past it: with {3, 15}, 3 and 15 pass and 16 fails.
const RangeCase RangeCases[] = {
    {"integer at the lower bound",
     [](ValidationResult& r) {
         ValidationExtensions::ValidateRange(3, r, "N", {3, 15});
     },
     nullptr},
    {"integer at the upper bound",
     [](ValidationResult& r) {
         ValidationExtensions::ValidateRange(15, r, "N", {3, 15});
     },
     nullptr},
    {"integer above",
     [](ValidationResult& r) {
         ValidationExtensions::ValidateRange(16, r, "N", {3, 15});
     },
     "N has invalid range (3, 15) was 16"},
    {"optional integer within",
     [](ValidationResult& r) {
         ValidationExtensions::ValidateRange(std::optional<int32_t>(5), r, "Age", {1, 120});
     },
     nullptr},
    {"absent optional integer",
     [](ValidationResult& r) {
         // An absent value counts as out of range; it is not skipped as optional.
         ValidationExtensions::ValidateRange(std::optional<int32_t>(), r, "Age", {1, 120});
     },
     "Age has invalid range (1, 120) was "},
    {"double at a bound",
     [](ValidationResult& r) { ValidationExtensions::ValidateRange(1.0, r, "Rate", Range<double>(0.0, 1.0)); },
     nullptr},
    {"double NaN",
     [](ValidationResult& r) {
         // Both NaN < 0 and NaN > 1 are false, so a check that only looks for values outside the
         // bounds would let NaN pass. It has to be refused explicitly or by testing for "inside".
         ValidationExtensions::ValidateRange(std::numeric_limits<double>::quiet_NaN(), r, "Rate",
                                             Range<double>(0.0, 1.0));
     },
     "Rate has invalid range (0, 1) was NaN"},
    {"text trimmed to the lower bound",
     [](ValidationResult& r) {
         // Seven characters as given, three after trimming. Three is the minimum, so the row
         // passes whether or not trimming happens, but the label records the intended length.
         ValidationExtensions::ValidateRange("  abc  ", r, "Player.Name", {3, 15});
     },
     nullptr},
    {"empty text with a positive minimum",
     [](ValidationResult& r) {
         // Empty text is reported without a "was" part, unlike text of white space below, which
         // gives "was 0".
         ValidationExtensions::ValidateRange("", r, "Player.Name", {3, 15});
     },
     "Player.Name has invalid range (3, 15)"},
    {"empty text with a zero minimum",
     [](ValidationResult& r) {
         // With a minimum of 0, empty text is a valid value.
         ValidationExtensions::ValidateRange("", r, "Clan.Description", {0, 90});
     },
     nullptr},
    {"white space only counts as length 0",
     [](ValidationResult& r) {
         // Trimming leaves length 0, but the text given was not empty, so the message does state
         // the length.
         ValidationExtensions::ValidateRange("   ", r, "Player.Name", {3, 15});
     },
     "Player.Name has invalid range (3, 15) was 0"},
    {"length in UTF-16 units",
     [](ValidationResult& r) {
         // Two four-byte UTF-8 sequences: 8 bytes, 2 code points, 4 UTF-16 units, as each needs a
         // surrogate pair. The maximum of 3 tells the counts apart: code points would pass, and
         // bytes would report 8.
         ValidationExtensions::ValidateRange("\xF0\x9F\x98\x80\xF0\x9F\x98\x80", r, "N", {1, 3});
     },
     "N has invalid range (1, 3) was 4"},
};

TEST(ValidationResultTest, RangeChecks) {
    for (const RangeCase& c : RangeCases) {
        // A fresh result for each row, since errors accumulate and would leak into the next one.
        ValidationResult result;
        c.check(result);
        if (c.message == nullptr) {
            EXPECT_TRUE(result.Success) << c.label;
            EXPECT_TRUE(result.ErrorMessages().empty()) << c.label;
        } else {
            EXPECT_FALSE(result.Success) << c.label;
            // Comparing the whole list also proves that one failed check adds exactly one message.
            EXPECT_EQ(result.ErrorMessages(), std::vector<std::string>{c.message}) << c.label;
        }
    }
}

TEST(ValidationResultTest, BuiltInLimitsCheckTexts) {
    ValidationResult result;
    ValidationExtensions::ValidateRange("ab", result, "Player.Name", CommonsConfig::PlayerConfig::Name);
    // One character over the limit of 90. Both calls share a result, so the second message must
    // follow the first.
    ValidationExtensions::ValidateRange(std::string(91, 'x'), result, "Clan.Description",
                                        CommonsConfig::ClanConfig::Description);
    EXPECT_EQ(result.ErrorMessages(), (std::vector<std::string>{"Player.Name has invalid range (3, 15) was 2",
                                                                "Clan.Description has invalid range (0, 90) was 91"}));
}

TEST(RangeTest, ComparesBothBoundsAndReadsThroughItsBounds) {
    EXPECT_EQ(Range<int32_t>(1, 2), Range<int32_t>(1, 2));
    EXPECT_NE(Range<int32_t>(1, 2), Range<int32_t>(1, 3));
    // The hash is the XOR of the two bound hashes, so swapped bounds collide: (1, 2) and (2, 1)
    // hash alike and only equality separates them.
    EXPECT_EQ(std::hash<Range<int32_t>>()(Range<int32_t>(1, 2)), std::hash<int32_t>()(1) ^ std::hash<int32_t>()(2));
    // A bound missing from the JSON keeps its default of 0, giving (0, 2.5).
    const auto range = Runtime::Json::Deserialize<Range<double>>(R"({"MaxValue":2.5})");
    EXPECT_EQ(range, Range<double>(0.0, 2.5));
    EXPECT_EQ(Runtime::Json::Serialize(Range<int32_t>(-1, 4)), R"({"MinValue":-1,"MaxValue":4})");
}

// Equal scores share a rank and the next lower score skips the places they used: 900, 800, 800,
// 700 from 1 gives 1, 2, 2, 4. The rows are sorted from highest to lowest, as the ranking compares
// neighbours' order and does not promise to sort.
TEST(LeaderboardHelperTest, RanksSortedEntries) {
    using Models::Events::RankedLeaderboardEntry;
    using Models::Leaderboards::LeaderboardHelper;
    struct Case {
        std::vector<int32_t> scores;
        int32_t start;
        std::vector<int32_t> ranks;
    };
    const Case cases[] = {
        {{}, 1, {}},
        {{50}, 1, {1}},
        {{900, 800, 800, 700}, 1, {1, 2, 2, 4}},
        {{900, 800, 800, 700}, 0, {0, 1, 1, 3}},
        {{5, 5, 5}, 3, {3, 3, 3}},
        // The smallest score still starts a run of its own.
        {{std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::min()}, 1, {1, 1}},
    };
    for (const Case& c : cases) {
        std::vector<std::shared_ptr<RankedLeaderboardEntry>> entries;
        for (int32_t score : c.scores) {
            entries.push_back(std::make_shared<RankedLeaderboardEntry>());
            entries.back()->SetScore(score);
            // A rank that no row expects, so an entry the ranking never writes to shows up.
            entries.back()->SetRank(-99);
        }
        // Ranks are written into the shared entries themselves; start is the rank of the first
        // entry, so 0 shifts the whole result down by one.
        LeaderboardHelper::RankEntries(entries, c.start);
        std::vector<int32_t> ranks;
        for (const auto& entry : entries) ranks.push_back(entry->Rank());
        EXPECT_EQ(ranks, c.ranks);
    }
}

TEST(EnumerableExtensionsTest, BatchesOfSplitsInOrder) {
    std::vector<std::vector<int32_t>> batches;
    // Before C++23 the vector temporary is gone once the loop's range expression has been
    // evaluated, so the returned sequence must own its items. Seven items by three give sizes 3, 3
    // and 1; the short rest is kept.
    for (const auto& batch : EnumerableExtensions::BatchesOf(std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6}, 3)) {
        batches.push_back(batch);
    }
    EXPECT_EQ(batches, (std::vector<std::vector<int32_t>>{{0, 1, 2}, {3, 4, 5}, {6}}));

    int32_t count = 0;
    // Empty input gives no batch at all, rather than one empty batch.
    for ([[maybe_unused]] const auto& batch : EnumerableExtensions::BatchesOf(std::vector<int32_t>{}, 3)) ++count;
    EXPECT_EQ(count, 0);

    const std::vector<int32_t>* absent = nullptr;
    try {
        // The call itself must throw, although nothing iterates the result. If the check waited
        // for the first step, control would reach FAIL.
        EnumerableExtensions::BatchesOf(absent, 3);
        FAIL() << "an absent sequence is refused at once";
    } catch (const Runtime::ArgumentNullException& error) {
        EXPECT_EQ(error.ParamName(), "enumerable");
    }
}

TEST(EnumerableExtensionsTest, DistinctByKeepsTheFirstOfEachKey) {
    struct Item {
        std::string key;
        int32_t order;
    };
    std::vector<int32_t> orders;
    // The key "a" returns at order 3 and is dropped, so the first holder of a key wins and the
    // survivors keep their input order.
    for (const Item& item : EnumerableExtensions::DistinctBy(std::vector<Item>{{"a", 1}, {"b", 2}, {"a", 3}, {"c", 4}},
                                                             [](const Item& i) { return i.key; })) {
        orders.push_back(item.order);
    }
    EXPECT_EQ(orders, (std::vector<int32_t>{1, 2, 4}));
}

TEST(EnumerableExtensionsTest, IsEquivalentTo) {
    const std::vector<int32_t> shortList{1, 2};
    const std::vector<int32_t> sameContent{1, 2};
    const std::vector<int32_t> longList{1, 2, 3};
    const std::vector<int32_t> empty;
    const std::vector<int32_t> otherEmpty;
    const std::vector<int32_t>* absent = nullptr;
    EXPECT_TRUE(EnumerableExtensions::IsEquivalentTo(&shortList, &sameContent));
    EXPECT_TRUE(EnumerableExtensions::IsEquivalentTo(&shortList, &shortList));
    // One list is a prefix of the other, tried both ways round, so a comparison that stops at the
    // end of either list is caught.
    EXPECT_FALSE(EnumerableExtensions::IsEquivalentTo(&shortList, &longList));
    EXPECT_FALSE(EnumerableExtensions::IsEquivalentTo(&longList, &shortList));
    EXPECT_TRUE(EnumerableExtensions::IsEquivalentTo(&empty, &otherEmpty));
    EXPECT_FALSE(EnumerableExtensions::IsEquivalentTo(&shortList, absent));
    // Null is equivalent to nothing, not even to another null, so this is no plain equality.
    EXPECT_FALSE(EnumerableExtensions::IsEquivalentTo(absent, absent));
}

TEST(ObfuscatorTest, GivesTheMessagePackFormOfTheWireJson) {
    Models::Rewards::Reward reward;
    reward.Type = Models::Rewards::RewardType::Spell;
    reward.RewardData = {"Chili"};
    const std::vector<uint8_t> bytes = Obfuscator::ObfuscateData(reward);
    // Parsed values are compared instead of bytes, so the order of keys in the MessagePack map is
    // not pinned. The type is a name and the unset Quantity is still present, as in the wire JSON.
    EXPECT_EQ(nlohmann::json::from_msgpack(bytes),
              nlohmann::json::parse(R"({"Type":"Spell","Quantity":0,"RewardData":["Chili"]})"));
}

}  // namespace
