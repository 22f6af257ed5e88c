/*
 * Checks the JSON form of single kinds of value, from enumerations and numbers to dates, Guids,
 * tuples and linked pointers, and the messages given when text does not fit. Tests serialize a
 * value and compare the text, or deserialize text and compare the value. Failures go through
 * ReadError, which turns an exception into its message so that wording and path can be compared as
 * one string. The tests keep no shared state.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "runtime/Enum.h"
#include "runtime/Guid.h"
#include "runtime/OrderedDictionary.h"
#include "runtime/json/JsonRecord.h"
#include "runtime/time/DateTime.h"
#include "runtime/time/DateTimeOffset.h"
#include "runtime/time/TimeSpan.h"

namespace JsonValueKindsTestTypes {

// The values have gaps, so 5 and 6 can come from the members' numbers but not from their
// positions.
enum class Action { None = 0, OpenShop = 5, Close = 6 };
TEZRA_ENUM(Action, None, OpenShop, Close)

enum class Filter : uint32_t { Default = 0, Backend = 1, Ui = 2, Ads = 4 };
// The non-zero members are single bits, so a combination can be split back into names.
TEZRA_FLAGS(Filter, Default, Backend, Ui, Ads)

// Written as names even under settings that write numbers.
enum class Modifier { Slow = 1, Fast = 2 };
TEZRA_ENUM_WITH(Modifier, ::Runtime::EnumOptions::JsonAsName, Slow, Fast)

struct Entry {
    int32_t Amount = 0;
    uint8_t Level = 0;
    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Amount", s.Amount);
        v("Level", s.Level);
    }
};

// Next is an owning pointer to the same type, so nodes can form a chain or a loop.
struct Node {
    std::string Name;
    std::shared_ptr<Node> Next;
    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Name", s.Name);
        v("Next", s.Next);
    }
};

}  // namespace JsonValueKindsTestTypes

namespace Runtime::Json {
namespace {

using namespace JsonValueKindsTestTypes;
using Json = nlohmann::ordered_json;

// Drops the value that was read and returns the error message, or "no error" when reading
// succeeds. Just JsonException is caught, so an exception of another type still fails the test.
template <class T>
std::string ReadError(const std::string& text, const JsonSettings& settings = {}) {
    try {
        Deserialize<T>(text, settings);
        return "no error";
    } catch (const JsonException& error) {
        return error.Message();
    }
}

TEST(JsonValueKindsTests, EnumerationsByNameOrNumber) {
    JsonSettings numbers;
    numbers.Enums = JsonEnumHandling::Numbers;
    EXPECT_EQ(Serialize(Action::OpenShop), R"("OpenShop")");
    EXPECT_EQ(Serialize(Action::OpenShop, numbers), "5");
    EXPECT_EQ(Serialize(static_cast<Action>(9)), "9");  // no member: the number
    // 1 | 4 is 5, which splits fully into Backend and Ads.
    EXPECT_EQ(Serialize(Filter::Backend | Filter::Ads), R"("Backend, Ads")");
    EXPECT_EQ(Serialize(Filter::Default), R"("Default")");
    // 9 is 8 + 1 and no member has bit 8. The whole number is written then, not a mix of the name
    // Backend and a remainder.
    EXPECT_EQ(Serialize(static_cast<Filter>(9)), "9");
    EXPECT_EQ(Serialize(Modifier::Fast, numbers), R"("Fast")");

    struct Case {
        const char* text;
        Action expected;
    };
    // Names match in either case, and a number may be bare or quoted. 42 names no member and is
    // still accepted as a number.
    for (const Case& c :
         {Case{R"("Close")", Action::Close}, Case{R"("close")", Action::Close}, Case{"6", Action::Close},
          Case{R"("6")", Action::Close}, Case{"42", static_cast<Action>(42)}}) {
        EXPECT_EQ(Deserialize<Action>(c.text), c.expected) << c.text;
        // The setting changes how enumerations are written. Reading accepts the same texts with
        // it.
        EXPECT_EQ(Deserialize<Action>(c.text, numbers), c.expected) << c.text;
    }
    // The names may come in another order and case than declared, with a space after the comma.
    EXPECT_EQ(Deserialize<Filter>(R"("Ui, backend")"), Filter::Ui | Filter::Backend);
    // The first element converts, so the path must point at index 1, the one that failed.
    EXPECT_EQ(ReadError<std::vector<Action>>(R"(["Close","Shut"])"),
              "Error converting value \"Shut\" to type 'Action'. Path '[1]'.");
    EXPECT_EQ(ReadError<Action>("1.5"),
              "Unexpected JSON number where an enumeration name or number was expected. Path ''.");
}

TEST(JsonValueKindsTests, IntegersAreRangeChecked) {
    // 3000000000 is above the Int32 maximum of 2147483647. The path joins the array index and the
    // member name.
    EXPECT_EQ(ReadError<std::vector<Entry>>(R"([{"Amount":1},{"Amount":3000000000}])"),
              "JSON integer 3000000000 is too large or small for an Int32. Path '[1].Amount'.");
    // -1 and 256 are the nearest integers outside the range 0 to 255. They must be refused rather
    // than wrapped to 255 and 0.
    EXPECT_EQ(ReadError<Entry>(R"({"Level":-1})"), "JSON integer -1 is too large or small for a Byte. Path 'Level'.");
    EXPECT_EQ(ReadError<Entry>(R"({"Level":256})"), "JSON integer 256 is too large or small for a Byte. Path 'Level'.");
    EXPECT_EQ(ReadError<Entry>(R"({"Amount":2.5})"), "Input string '2.5' is not a valid integer. Path 'Amount'.");
    EXPECT_EQ(ReadError<Entry>(R"({"Amount":"x1"})"), "Could not convert string to integer: x1. Path 'Amount'.");
    // A quoted integer is converted too, here at the lowest value an int32_t holds.
    EXPECT_EQ(Deserialize<Entry>(R"({"Amount":"-2147483648","Level":255})").Amount, INT32_MIN);
    EXPECT_EQ(Deserialize<int64_t>("-9223372036854775808"), INT64_MIN);
    // This value does not fit a signed 64-bit integer, so reading must not pass through int64_t.
    EXPECT_EQ(Deserialize<uint64_t>("18446744073709551615"), UINT64_MAX);
    EXPECT_EQ(Serialize(std::vector<int64_t>{INT64_MIN, 0}), "[-9223372036854775808,0]");
}

TEST(JsonValueKindsTests, FloatsAreWrittenInTheirShortestForm) {
    // The digits are the fewest that read back as the same float: 0.1f gives 0.1, not the longer
    // digits it would have as a double. A whole number keeps ".0", so it still looks like a float.
    EXPECT_EQ(Serialize(std::vector<float>{0.1f, 1.0f, -2.5e-7f, 3.4028235e38f}), "[0.1,1.0,-2.5e-07,3.4028235e+38]");
    EXPECT_EQ(Serialize(std::vector<double>{0.1, 1e21}), "[0.1,1e+21]");
    EXPECT_EQ(Deserialize<float>("0.1"), 0.1f);
    // JSON has no number for NaN or infinity, so these travel as strings and are read back from
    // strings.
    EXPECT_EQ(Serialize(std::vector<float>{NAN, -INFINITY}), R"(["NaN","-Infinity"])");
    EXPECT_TRUE(std::isnan(Deserialize<double>(R"("NaN")")));
    EXPECT_EQ(Deserialize<double>(R"("Infinity")"), INFINITY);
}

TEST(JsonValueKindsTests, DatesKeepTheKindTheTextStates) {
    DateTime utc(2024, 3, 5, 6, 7, 8, DateTimeKind::Utc);
    struct Case {
        DateTime value;
        const char* text;
    };
    // A tick is 100 nanoseconds, so 1234567 ticks are 0.1234567 seconds. Trailing zeros are
    // dropped: 500 milliseconds give .5, and a whole second gives no fraction. The Z appears for
    // Utc and is missing when no kind was given.
    for (const Case& c : {Case{utc.AddTicks(1234567), R"("2024-03-05T06:07:08.1234567Z")"},
                          Case{utc.AddMilliseconds(500), R"("2024-03-05T06:07:08.5Z")"},
                          Case{DateTime(2024, 3, 5, 6, 7, 8), R"("2024-03-05T06:07:08")"}}) {
        EXPECT_EQ(Serialize(c.value), c.text);
        DateTime read = Deserialize<DateTime>(c.text);
        EXPECT_EQ(read.Ticks(), c.value.Ticks()) << c.text;
        EXPECT_EQ(read.Kind(), c.value.Kind()) << c.text;
    }
    DateTime fromOffset = Deserialize<DateTime>(R"("2024-03-05T06:07:08+02:00")");
    EXPECT_EQ(fromOffset.Kind(), DateTimeKind::Local);
    // 06:07:08 at +02:00 is 04:07:08 in UTC. Comparing in UTC keeps the test independent of the
    // time zone of the machine.
    EXPECT_EQ(fromOffset.ToUniversalTime().Ticks(), DateTime(2024, 3, 5, 4, 7, 8).Ticks());
    DateTime local = utc.ToLocalTime();
    DateTime localBack = Deserialize<DateTime>(Serialize(local));
    EXPECT_EQ(localBack.Kind(), DateTimeKind::Local);
    EXPECT_EQ(localBack.Ticks(), local.Ticks());

    DateTimeOffset offset(DateTime(2024, 3, 5, 6, 7, 8), TimeSpan(2, 0, 0));
    EXPECT_EQ(Serialize(offset), R"("2024-03-05T06:07:08+02:00")");
    // UtcTicks compares the instant, whatever offset the value that was read carries.
    EXPECT_EQ(Deserialize<DateTimeOffset>(Serialize(offset)).UtcTicks(), offset.UtcTicks());
    TimeSpan span(1, 2, 3, 4, 500);
    // One day is written before the dot. Unlike the date above, the half second keeps seven
    // digits.
    EXPECT_EQ(Serialize(span), R"("1.02:03:04.5000000")");
    EXPECT_EQ(Deserialize<TimeSpan>(Serialize(span)), span);
    EXPECT_EQ(ReadError<DateTime>(R"("not a date")"), "Could not convert string to DateTime: not a date. Path ''.");
}

TEST(JsonValueKindsTests, GuidsBytesAndMapKeysHaveTextForms) {
    Guid id = Guid::Parse("{0F8FAD5B-D9CB-469F-A165-70867728950E}");
    EXPECT_EQ(Serialize(id), R"("0f8fad5b-d9cb-469f-a165-70867728950e")");
    // Reading also takes the form without hyphens, while writing gives lower case with hyphens.
    EXPECT_EQ(Deserialize<Guid>(R"("0F8FAD5BD9CB469FA16570867728950E")"), id);

    std::vector<uint8_t> bytes{0, 1, 254, 255};
    // Bytes are written as Base64 rather than as an array: 0, 1, 254 become "AAH+" and the single
    // 255 becomes "/w==" with padding.
    EXPECT_EQ(Serialize(bytes), R"("AAH+/w==")");
    EXPECT_EQ(Deserialize<std::vector<uint8_t>>(R"("AAH+/w==")"), bytes);
    EXPECT_EQ(Deserialize<std::vector<uint8_t>>("[0,1,254,255]"), bytes);

    // The keys are in neither rising nor falling order, so the expected text can come from
    // insertion order alone.
    OrderedDictionary<int32_t, std::string> byNumber{{3, "c"}, {-1, "a"}, {2, "b"}};
    EXPECT_EQ(Serialize(byNumber), R"({"3":"c","-1":"a","2":"b"})");
    EXPECT_EQ(Serialize(Deserialize<OrderedDictionary<int32_t, std::string>>(R"({"3":"c","-1":"a","2":"b"})")),
              R"({"3":"c","-1":"a","2":"b"})");
    JsonSettings numbers;
    numbers.Enums = JsonEnumHandling::Numbers;
    OrderedDictionary<Action, int32_t> byAction{{Action::Close, 1}, {static_cast<Action>(9), 2}};
    // As keys, enumerations are written by name even when the settings ask for numbers. 9 has no
    // name and falls back to its digits.
    EXPECT_EQ(Serialize(byAction, numbers), R"({"Close":1,"9":2})");
    using ActionCounts = std::unordered_map<Action, int32_t>;
    // Keys are read as leniently as values: a name in lower case and a quoted number both find
    // their member.
    EXPECT_EQ(Deserialize<ActionCounts>(R"({"close":1,"5":2})"),
              (ActionCounts{{Action::Close, 1}, {Action::OpenShop, 2}}));
    using GuidCounts = std::unordered_map<Guid, int32_t>;
    GuidCounts byGuid{{id, 4}};
    EXPECT_EQ(Serialize(byGuid), R"({"0f8fad5b-d9cb-469f-a165-70867728950e":4})");
    EXPECT_EQ(Deserialize<GuidCounts>(Serialize(byGuid)), byGuid);
    using NumberCounts = std::unordered_map<int32_t, int32_t>;
    // The key itself could not be converted, and it also serves as the path.
    EXPECT_EQ(ReadError<NumberCounts>(R"({"x":1})"), "Could not convert string to integer: x. Path 'x'.");
}

TEST(JsonValueKindsTests, TuplesAndPairsUseItemNames) {
    std::pair<std::string, int32_t> match{"anna", 900};
    EXPECT_EQ(Serialize(match), R"({"Item1":"anna","Item2":900})");
    // Items are found by name, so their order in the text and the case of the name do not matter.
    EXPECT_EQ((Deserialize<std::pair<std::string, int32_t>>(R"({"item2":5,"Item1":"bo"})")),
              (std::pair<std::string, int32_t>{"bo", 5}));
    std::tuple<int32_t, std::optional<bool>, Action> triple{1, std::nullopt, Action::Close};
    // The empty Item2 is left out, and Item3 keeps its own number instead of moving up. That is
    // why the text can be read back below.
    EXPECT_EQ(Serialize(triple), R"({"Item1":1,"Item3":"Close"})");
    EXPECT_EQ((Deserialize<std::tuple<int32_t, std::optional<bool>, Action>>(R"({"Item1":1,"Item3":"Close"})")),
              triple);
}

TEST(JsonValueKindsTests, PointersAndLoops) {
    auto first = std::make_shared<Node>(Node{"first", nullptr});
    first->Next = std::make_shared<Node>(Node{"second", nullptr});
    EXPECT_EQ(Serialize(first), R"({"Name":"first","Next":{"Name":"second"}})");
    std::shared_ptr<Node> read = Deserialize<std::shared_ptr<Node>>(R"({"Name":"a","Next":{"Name":"b","Next":null}})");
    // Both pointers are dereferenced next, so a null one has to end the test here.
    ASSERT_TRUE(read && read->Next);
    EXPECT_EQ(read->Next->Name, "b");
    EXPECT_EQ(read->Next->Next, nullptr);
    EXPECT_EQ(Serialize(std::shared_ptr<Node>()), "null");
    // A null element stays in an array, unlike a null member, which is left out of its object.
    EXPECT_EQ(Serialize(std::vector<std::shared_ptr<Node>>{nullptr}), "[null]");

    first->Next->Next = first;  // a loop
    // By default the member that would return to an object still being written is left out, so the
    // output ends after the second node.
    EXPECT_EQ(Serialize(first), R"({"Name":"first","Next":{"Name":"second"}})");
    JsonSettings strict;
    strict.ReferenceLoops = JsonReferenceLoops::Error;
    EXPECT_THROW(Serialize(first, strict), JsonException);
    // Breaks the loop. Otherwise the two nodes would keep each other alive and their memory would
    // leak.
    first->Next->Next = nullptr;
}

TEST(JsonValueKindsTests, MalformedOrDeepTextIsRefused) {
    // The text ends inside the object. Just the start of the message is compared here, not its
    // whole wording.
    EXPECT_NE(ReadError<Entry>(R"({"Amount":)").find("Invalid JSON text"), std::string::npos);
    EXPECT_EQ(ReadError<Entry>("[1]"), "Unexpected JSON array where an object was expected. Path ''.");
    EXPECT_EQ(ReadError<std::vector<int32_t>>("[null]"), "Error converting value {null} to type 'int'. Path '[0]'.");
    // 65 levels are one more than the limit allows. The 64 levels further down must still pass.
    std::string deep = std::string(65, '[') + std::string(65, ']');
    EXPECT_EQ(ReadError<JsonValue>(deep), "The reader's MaxDepth of 64 has been exceeded. Path ''.");
    std::string allowed = std::string(64, '[') + std::string(64, ']');
    EXPECT_EQ(ReadError<JsonValue>(allowed), "no error");
    // Brackets and braces inside strings are text and add no depth. The real nesting here is two
    // levels.
    EXPECT_EQ(ReadError<JsonValue>(R"(["[[[[", {"a":"}}}"}])"), "no error");
    // A comment cannot hide nesting: its quote or bracket does not count as text.
    std::string commented = R"({"Data":{"x":/*"*/)" + std::string(100000, '[') + std::string(100000, ']') + "}}";
    // If the quote inside the comment opened a string, the 100000 brackets after it would pass as
    // text and go uncounted.
    EXPECT_EQ(ReadError<JsonValue>(commented), "The reader's MaxDepth of 64 has been exceeded. Path ''.");
    // The comment ends at the line break. The outer bracket and 70 more make 71 levels, closed by
    // the 71 at the end, so the three brackets inside the comment belong to nothing.
    std::string lineComment = "[ // ]]]\n" + std::string(70, '[') + std::string(71, ']');
    EXPECT_EQ(ReadError<JsonValue>(lineComment), "The reader's MaxDepth of 64 has been exceeded. Path ''.");
    // Once the block comment is skipped, [[1]] remains, which is two levels deep.
    EXPECT_EQ(ReadError<JsonValue>("[/* [[[ */ [1]]"), "no error");
}

}  // namespace
}  // namespace Runtime::Json
