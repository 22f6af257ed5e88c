/*
 * Checks how records with a JsonFields mapping become JSON text and are filled from it again under
 * different JsonSettings. The sample types name their members once in JsonFields, and the reading
 * and writing calls work from that mapping. The tests share types but no state: they build their
 * own settings and records. Written text is compared in full in several tests, so the order of
 * members counts as well as their values. The initial values in Sample let a test tell a member
 * that was read from one that was left alone.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "runtime/Enum.h"
#include "runtime/Guid.h"
#include "runtime/json/JsonRecord.h"

namespace JsonRecordTestTypes {

// Blue is 5 rather than 2, so a number written for it cannot be confused with its position in the
// list.
enum class Tint { Red = 0, Green = 1, Blue = 5 };
TEZRA_ENUM(Tint, Red, Green, Blue)

struct Item {
    std::string Id;
    int32_t Amount = 0;

    // Self is deduced, so this one mapping can serve a const record being written and a mutable
    // one being filled. The order of the calls is the order of the members in the written text.
    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Id", s.Id);
        v("Amount", s.Amount);
    }
};
// Declared out of line: the records below reach it through its own mapping.
TEZRA_JSON_RECORD(Item);
TEZRA_JSON_RECORD_IMPL(Item)

struct Sample {
    // The tests rely on these initial values: a member missing from the input must still show
    // Green, 7, {1, 2} and so on after reading. Changing one means changing the expected texts
    // below.
    Tint Colour = Tint::Green;
    std::optional<std::string> Note;
    int32_t Count = 7;
    std::vector<int32_t> Values{1, 2};
    std::map<std::string, int32_t> Totals{{"a", 1}};
    Item Main{"main", 1};
    Runtime::Json::JsonValue Extra;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Colour", s.Colour);
        v("Note", s.Note);
        v("Count", s.Count);
        v("Values", s.Values);
        v("Totals", s.Totals);
        v("Main", s.Main);
        // Collects members that match no declared name, and gives them back after the declared
        // ones when the record is written.
        v.ExtensionData(s.Extra);
    }
};

// Identifier wrappers: one value member "Value".
struct BirdId {
    std::string Value;
    // The ordering lets BirdId be a std::map key, and the equality that comes with the defaulted
    // operator lets whole maps be compared.
    auto operator<=>(const BirdId&) const = default;
    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v.Identifier(s.Value);
    }
};
struct RewardId {
    Runtime::Guid Value;
    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        // The wrapped value need not be a string: here the identifier is a Guid, which travels as
        // its text.
        v.Identifier(s.Value);
    }
};
struct Loadout {
    BirdId Bird;
    std::vector<BirdId> Flock;
    std::optional<RewardId> Reward;
    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Bird", s.Bird);
        v("Flock", s.Flock);
        v("Reward", s.Reward);
    }
};

}  // namespace JsonRecordTestTypes

namespace Runtime::Json {
namespace {

using namespace JsonRecordTestTypes;

// Builds changed settings inside an expression, so the case table can hold them directly. It takes
// a plain function pointer, which a lambda without captures converts to.
JsonSettings With(void (*change)(JsonSettings&)) {
    JsonSettings settings;
    change(settings);
    return settings;
}

// One record with an enumeration, a null member and an unknown member, read
// and written back under each policy.
TEST(JsonRecordTests, PoliciesShapeTheRoundTrip) {
    // Values, Totals and Main are left out on purpose: the expected outputs then show them with
    // their initial values. Zed matches no member of Sample.
    const std::string input = R"({"Colour":"Blue","Note":null,"Count":3,"Zed":{"z":[1]}})";
    struct Case {
        const char* name;
        JsonSettings settings;
        const char* output;
    };
    const Case cases[] = {
        {"defaults", JsonSettings{},
         R"({"Colour":"Blue","Count":3,"Values":[1,2],"Totals":{"a":1},"Main":{"Id":"main","Amount":1},"Zed":{"z":[1]}})"},
        {"nulls written", With([](JsonSettings& s) { s.Nulls = JsonNullHandling::Include; }),
         R"({"Colour":"Blue","Note":null,"Count":3,"Values":[1,2],"Totals":{"a":1},"Main":{"Id":"main","Amount":1},"Zed":{"z":[1]}})"},
        {"enum numbers", With([](JsonSettings& s) { s.Enums = JsonEnumHandling::Numbers; }),
         R"({"Colour":5,"Count":3,"Values":[1,2],"Totals":{"a":1},"Main":{"Id":"main","Amount":1},"Zed":{"z":[1]}})"},
        {"unknown ignored", With([](JsonSettings& s) { s.UnknownMembers = JsonUnknownMembers::Ignore; }),
         R"({"Colour":"Blue","Count":3,"Values":[1,2],"Totals":{"a":1},"Main":{"Id":"main","Amount":1}})"},
    };
    for (const Case& c : cases) {
        Sample sample = Deserialize<Sample>(input, c.settings);
        EXPECT_EQ(sample.Colour, Tint::Blue) << c.name;
        EXPECT_FALSE(sample.Note.has_value()) << c.name;
        // Note separates the first two cases: it is empty after reading, so it is left out by
        // default and written as null under Include.
        EXPECT_EQ(Serialize(sample, c.settings), c.output) << c.name;
    }
}

TEST(JsonRecordTests, AbsentAndNullMembersKeepTheConstructorsValues) {
    // Null counts as absent under the default settings, even for members that have no null state,
    // such as an enumeration or a vector.
    Sample sample = Deserialize<Sample>(R"({"Colour":null,"Values":null,"Main":null})");
    EXPECT_EQ(sample.Colour, Tint::Green);
    EXPECT_EQ(sample.Values, (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(sample.Main.Id, "main");

    // Where nulls are written, reading one empties an optional again.
    JsonSettings nulls;
    nulls.Nulls = JsonNullHandling::Include;
    Sample noted;
    noted.Note = "kept";
    // Count cannot hold null, so it keeps 7 even here, while the optional Note loses its text.
    ReadInto(nlohmann::ordered_json::parse(R"({"Note":null,"Count":null})"), noted, nulls);
    EXPECT_FALSE(noted.Note.has_value());
    EXPECT_EQ(noted.Count, 7);
    EXPECT_NE(Serialize(Sample{}, nulls).find(R"("Note":null)"), std::string::npos);
}

TEST(JsonRecordTests, CollectionsAreReplacedOrAppendedTo) {
    const std::string input = R"({"Values":[9],"Totals":{"b":2},"Main":{"Amount":5}})";
    JsonSettings reuse;
    // Reuse fills the objects the constructor made. The default starts collections and nested
    // records afresh.
    reuse.ObjectCreation = JsonObjectCreation::Reuse;

    Sample replaced = Deserialize<Sample>(input);
    EXPECT_EQ(replaced.Values, (std::vector<int32_t>{9}));
    EXPECT_EQ(replaced.Totals, (std::map<std::string, int32_t>{{"b", 2}}));
    EXPECT_EQ(replaced.Main.Id, "");  // a new Item, filled from the JSON alone
    EXPECT_EQ(replaced.Main.Amount, 5);

    Sample reused = Deserialize<Sample>(input, reuse);
    // The element 9 is appended to the initial {1, 2}. For the map, "b" joins the existing "a",
    // and Main keeps its Id because the input gives just an Amount.
    EXPECT_EQ(reused.Values, (std::vector<int32_t>{1, 2, 9}));
    EXPECT_EQ(reused.Totals, (std::map<std::string, int32_t>{{"a", 1}, {"b", 2}}));
    EXPECT_EQ(reused.Main.Id, "main");
    EXPECT_EQ(reused.Main.Amount, 5);
}

TEST(JsonRecordTests, IdentifiersTravelBareOrAsObjects) {
    JsonSettings bare;
    bare.Identifiers = JsonIdentifierForm::Bare;
    Loadout loadout;
    loadout.Bird.Value = "DarEzid";
    loadout.Flock = {BirdId{"VudariZizu"}};
    // Parsed from upper case, yet the expected texts hold lower case: writing normalises the
    // letters.
    loadout.Reward = RewardId{Guid::Parse("0F8FAD5B-D9CB-469F-A165-70867728950E")};

    const char* bareText =
        R"({"Bird":"DarEzid","Flock":["VudariZizu"],"Reward":"0f8fad5b-d9cb-469f-a165-70867728950e"})";
    const char* objectText =
        R"({"Bird":{"Value":"DarEzid"},"Flock":[{"Value":"VudariZizu"}],"Reward":{"Value":"0f8fad5b-d9cb-469f-a165-70867728950e"}})";
    EXPECT_EQ(Serialize(loadout, bare), bareText);
    EXPECT_EQ(Serialize(loadout), objectText);

    // The setting governs writing alone. Both texts must be readable under both settings, which
    // makes four combinations.
    for (const JsonSettings& settings : {bare, JsonSettings{}}) {
        for (const char* text : {bareText, objectText}) {
            Loadout read = Deserialize<Loadout>(text, settings);
            EXPECT_EQ(read.Bird.Value, "DarEzid") << text;
            // Stops the test before the index below would reach into an empty vector.
            ASSERT_EQ(read.Flock.size(), 1u);
            EXPECT_EQ(read.Flock[0].Value, "VudariZizu");
            ASSERT_TRUE(read.Reward.has_value());
            EXPECT_EQ(read.Reward->Value, loadout.Reward->Value);
        }
    }
    // As a map key an identifier is its text under either setting.
    std::map<BirdId, int32_t> scores{{BirdId{"DarEzid"}, 3}};
    EXPECT_EQ(Serialize(scores), R"({"DarEzid":3})");
    EXPECT_EQ((Deserialize<std::map<BirdId, int32_t>>(R"({"DarEzid":3})")), scores);
    // An identifier is a text or an object, nothing else.
    EXPECT_THROW(Deserialize<Loadout>(R"({"Bird":[1]})"), JsonException);
}

TEST(JsonRecordTests, MembersMatchIgnoringCaseOrExactly) {
    // The near match COUNT comes first, so the expected 5 shows that the exact name is preferred.
    // Colour has no exact match, so the lower case name is accepted for it.
    const std::string input = R"({"colour":"blue","COUNT":4,"Count":5})";
    Sample loose = Deserialize<Sample>(input);
    EXPECT_EQ(loose.Colour, Tint::Blue);
    EXPECT_EQ(loose.Count, 5);  // the exact name wins over a near one

    JsonSettings exact;
    exact.Members = JsonMemberMatching::Exact;
    Sample strict = Deserialize<Sample>(input, exact);
    EXPECT_EQ(strict.Colour, Tint::Green);
    EXPECT_EQ(strict.Count, 5);
    // Under exact matching both misspelt members are unknown. They are kept in their input order
    // with their values unconverted, so "blue" stays a string.
    EXPECT_EQ(strict.Extra.Get().dump(), R"({"colour":"blue","COUNT":4})");
}

TEST(JsonRecordTests, ReadIntoFillsTheGivenRecord) {
    Sample sample;
    sample.Count = 11;
    sample.Values = {4};
    // Unlike Deserialize, this starts from the caller's record: 11 and {4} survive because the
    // JSON does not mention them.
    ReadInto(nlohmann::ordered_json::parse(R"({"Note":"n"})"), sample);
    EXPECT_EQ(sample.Count, 11);
    EXPECT_EQ(sample.Values, (std::vector<int32_t>{4}));
    EXPECT_EQ(sample.Note, "n");

    // Blank text and a bare null are not errors. Both give a record with its initial values.
    EXPECT_EQ(Deserialize<Sample>("  ").Count, 7);
    EXPECT_EQ(Deserialize<Sample>("null").Count, 7);
    EXPECT_EQ(ToJson(Item{"x", 2}), nlohmann::ordered_json::parse(R"({"Id":"x","Amount":2})"));
}

TEST(JsonRecordTests, KeptMembersNeverShadowDeclaredOnes) {
    Sample sample;
    // Count is both declared and kept here. Writing both would repeat a name in one object, so the
    // declared 7 wins and 99 is dropped, while Later is still written.
    sample.Extra.Get() = nlohmann::ordered_json::parse(R"({"Count":99,"Later":true})");
    EXPECT_EQ(Serialize(sample), R"({"Colour":"Green","Count":7,"Values":[1,2],"Totals":{"a":1},)"
                                 R"("Main":{"Id":"main","Amount":1},"Later":true})");
}

TEST(JsonRecordTests, IndentedTextUsesTheChosenLineBreak) {
    JsonSettings indented;
    indented.Indented = true;
    indented.NewLine = "\r\n";
    // The chosen line break applies between members. The line feed inside the value is data and
    // stays escaped as \n.
    EXPECT_EQ(Serialize(Item{"a\nb", 1}, indented), "{\r\n  \"Id\": \"a\\nb\",\r\n  \"Amount\": 1\r\n}");
}

}  // namespace
}  // namespace Runtime::Json
