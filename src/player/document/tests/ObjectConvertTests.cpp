/*
 * Checks the conversion between typed objects and JSON maps, using small structs that list their
 * members in JsonFields. The first test runs a table of named cases, mostly writing with
 * ToDictionary and reading back with ToObject. The second provokes failures and compares their
 * messages, which ErrorOf catches and returns. The last two cover an empty dictionary whose key
 * type is otherwise refused, and the member lists that are shared per type.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "player/document/ObjectConvert.h"
#include "player/document/PlayerProgress.h"
#include "runtime/Decimal.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Player {
namespace {

using ObjectConvertTestsJson = nlohmann::ordered_json;

// The gap before 3 makes Angry's value differ from its position, so confusing the two would show.
enum class Mood { Calm = 0, Angry = 3 };
TEZRA_ENUM(Mood, Calm, Angry)

struct Sample {
    int64_t Big = 0;
    Runtime::DateTime When;
    Runtime::Guid Id;
    Mood Feeling = Mood::Calm;
    // Starts non-empty so that a null that was skipped can be told from one that cleared the
    // member.
    std::optional<std::string> Note = std::string("kept");
    // Filled by the constructor: reading appends to it.
    std::vector<int32_t> Numbers{1, 2};
    // Elements are pointers so that the list can hold a null.
    std::vector<std::shared_ptr<std::string>> Names;
    Runtime::Json::JsonValue Extra;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        // The order of these calls matters: Big has to come first for the check on written order,
        // and the seven named members are counted in the last test. ExtensionData is not part of
        // that count.
        v("Big", s.Big);
        v("When", s.When);
        v("Id", s.Id);
        v("Feeling", s.Feeling);
        v("Note", s.Note);
        v("Numbers", s.Numbers);
        v("Names", s.Names);
        v.ExtensionData(s.Extra);
    }
};

// Lookup by name ignores case, so these two names collide when the member list is built.
struct CaseTwins {
    int32_t Value = 0;
    int32_t value = 0;
    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Value", s.Value);
        v("value", s.value);
    }
};

struct Unsupported {
    Runtime::Decimal Price;
    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Price", s.Price);
    }
};

// Each member fails for a different reason, but only once it has an entry. The tests therefore
// fill one member at a time and leave the others empty.
struct Collections {
    std::vector<Runtime::Decimal> Prices;
    std::map<int32_t, int32_t> ByLevel;
    std::map<std::string, std::shared_ptr<int32_t>> Counts;
    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Prices", s.Prices);
        v("ByLevel", s.ByLevel);
        v("Counts", s.Counts);
    }
};

// Gives the message of a Runtime::Exception, or empty text when nothing was thrown. Exceptions of
// other types pass through and fail the test.
std::string ErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const Runtime::Exception& error) {
        return error.Message();
    }
    return "";
}

TEST(ObjectConvertTest, ConvertsValuesInTheirStoredForms) {
    const Runtime::DateTime when(2021, 3, 4, 10, 20, 30, 750, Runtime::DateTimeKind::Utc);
    const Runtime::Guid id = Runtime::Guid::Parse("0F8FAD5B-D9CB-469F-A165-70867728950E");
    struct Case {
        const char* name;
        std::function<void()> check;
    };
    // The lambdas run only in the loop below. Those capturing by reference use when and id, which
    // live until the end of the test.
    const std::vector<Case> cases{
        {"a lower-case key fills its member",
         [] {
             EXPECT_EQ(
                 DictionaryExtensions::ToObject<PlayerProgress>(ObjectConvertTestsJson{{"pigspopped", 5}})->PigsPopped,
                 5);
         }},
        {"dates keep whole seconds, in UTC",
         [&] {
             Sample sample;
             sample.When = when;
             const ObjectConvertTestsJson map = DictionaryExtensions::ToDictionary(sample);
             // The 750 milliseconds are cut off, not rounded up to 31 seconds, and the value read
             // back has none.
             EXPECT_EQ(map["When"], "2021-03-04T10:20:30Z");
             auto back = DictionaryExtensions::ToObject<Sample>(map);
             EXPECT_EQ(back->When, Runtime::DateTime(2021, 3, 4, 10, 20, 30, Runtime::DateTimeKind::Utc));
             EXPECT_EQ(back->When.Kind(), Runtime::DateTimeKind::Utc);
         }},
        {"a GUID is its lower-case text",
         [&] {
             Sample sample;
             sample.Id = id;
             const ObjectConvertTestsJson map = DictionaryExtensions::ToDictionary(sample);
             EXPECT_EQ(map["Id"], "0f8fad5b-d9cb-469f-a165-70867728950e");
             EXPECT_EQ(DictionaryExtensions::ToObject<Sample>(map)->Id, id);
         }},
        {"a 64-bit value a double cannot hold is a digit string",
         [] {
             Sample sample;
             // A double has 53 significant bits, so near 2^60 its neighbours are 256 apart and
             // 2^60 + 1 falls between them. 2^60 itself is exact and must stay a number.
             sample.Big = (int64_t{1} << 60) + 1;
             const ObjectConvertTestsJson map = DictionaryExtensions::ToDictionary(sample);
             EXPECT_EQ(map["Big"], "1152921504606846977");
             EXPECT_EQ(DictionaryExtensions::ToObject<Sample>(map)->Big, sample.Big);
             sample.Big = int64_t{1} << 60;
             EXPECT_TRUE(DictionaryExtensions::ToDictionary(sample)["Big"].is_number());
         }},
        {"an enumeration is its member name",
         [] {
             Sample sample;
             sample.Feeling = Mood::Angry;
             EXPECT_EQ(DictionaryExtensions::ToDictionary(sample)["Feeling"], "Angry");
             EXPECT_EQ(DictionaryExtensions::ToObject<Sample>(ObjectConvertTestsJson{{"Feeling", "Angry"}})->Feeling,
                       Mood::Angry);
         }},
        {"a null keeps the constructor's value",
         [] {
             EXPECT_EQ(DictionaryExtensions::ToObject<Sample>(ObjectConvertTestsJson{{"Note", nullptr}})->Note, "kept");
         }},
        {"a list the constructor filled is written and appended to",
         [] {
             EXPECT_EQ(DictionaryExtensions::ToDictionary(Sample{})["Numbers"], ObjectConvertTestsJson::array({1, 2}));
             // Reading does not replace the list: 7 lands behind the constructor's 1 and 2.
             EXPECT_EQ(DictionaryExtensions::ToObject<Sample>(ObjectConvertTestsJson{{"Numbers", {7}}})->Numbers,
                       (std::vector<int32_t>{1, 2, 7}));
         }},
        {"an unknown member is kept and written after the members",
         [] {
             // Later stands before Big in the input, so finding it last in the output shows that
             // members are written first. This relies on ordered_json keeping insertion order.
             auto read = DictionaryExtensions::ToObject<Sample>(ObjectConvertTestsJson{{"Later", 3}, {"Big", 2}});
             const ObjectConvertTestsJson map = DictionaryExtensions::ToDictionary(*read);
             EXPECT_EQ(map.items().begin().key(), "Big");
             EXPECT_EQ(std::prev(map.end()).key(), "Later");
             EXPECT_EQ(map["Later"], 3);
         }},
        {"a list holding a null element fails to write",
         [] {
             Sample sample;
             sample.Names.push_back(nullptr);
             EXPECT_THROW(DictionaryExtensions::ToDictionary(sample), Runtime::ArgumentException);
         }},
        {"a kept member named like a member fails the write",
         [] {
             Sample sample;
             // Extra would write a second Big beside the real member. The error has to name the
             // clashing key.
             sample.Extra = Runtime::Json::JsonValue(ObjectConvertTestsJson{{"Big", 1}});
             EXPECT_NE(ErrorOf([&] { DictionaryExtensions::ToDictionary(sample); }).find("Big"), std::string::npos);
         }},
    };
    for (const Case& c : cases) {
        // Adds the case name to a failure's output. A failed expectation lets the remaining cases
        // run, but an exception escaping a check ends the loop.
        SCOPED_TRACE(c.name);
        c.check();
    }
}

TEST(ObjectConvertTest, FailuresNameTheirCause) {
    EXPECT_EQ(ErrorOf([] {
                  DictionaryExtensions::ToObject<Sample>(ObjectConvertTestsJson{{"When", 5}});
              }),
              "Only string values can be converted to DateTime.");
    EXPECT_EQ(ErrorOf([] {
                  DictionaryExtensions::ToObject<Sample>(ObjectConvertTestsJson{{"Numbers", 5}});
              }),
              "This should be a primitive type.");
    // Searching backwards from position 0 can match only at the start, so this is a prefix test;
    // the rest of the message is left open.
    EXPECT_EQ(ErrorOf([] { DictionaryExtensions::ToDictionary(Unsupported{}); }).rfind("Not supported type. ", 0), 0u);
    EXPECT_NE(ErrorOf([] { DictionaryExtensions::ToDictionary(CaseTwins{}); }), "")
        << "members differing only in case cannot be registered";

    Collections prices;
    // One default element is enough, since an empty list has nothing to refuse.
    prices.Prices.emplace_back();
    const std::string elementError = ErrorOf([&] { DictionaryExtensions::ToDictionary(prices); });
    EXPECT_EQ(elementError.rfind("Type ", 0), 0u) << elementError;
    // 15 is the length of the expected ending, counting its leading space and the full stop.
    EXPECT_EQ(elementError.substr(elementError.size() - 15), " not supported.") << elementError;

    Collections keyed;
    keyed.ByLevel[3] = 1;
    EXPECT_EQ(ErrorOf([&] { DictionaryExtensions::ToDictionary(keyed); }),
              "Key in dictionary must be of type 'String'.");
    // The key is text in the JSON, yet reading refuses it as well, because the member's declared
    // key type is int32_t.
    EXPECT_EQ(ErrorOf([] {
                  DictionaryExtensions::ToObject<Collections>(ObjectConvertTestsJson{{"ByLevel", {{"3", 1}}}});
              }),
              "Key in dictionary must be of type 'String'.");

    Collections nullValue;
    // The key is valid here; the null value alone causes the failure.
    nullValue.Counts["a"] = nullptr;
    EXPECT_THROW(DictionaryExtensions::ToDictionary(nullValue), Runtime::ArgumentException);
}

TEST(ObjectConvertTest, AnEmptyDictionaryWithOtherKeysRoundTrips) {
    const ObjectConvertTestsJson map = DictionaryExtensions::ToDictionary(Collections{});
    EXPECT_EQ(map["ByLevel"], ObjectConvertTestsJson::object()) << "only an entry has a key to refuse";
    EXPECT_TRUE(DictionaryExtensions::ToObject<Collections>(map)->ByLevel.empty());
}

TEST(ObjectConvertTest, MemberListsAreWorkedOutOncePerType) {
    const TypeAccessorDescription& first = Accessors::GetAccessors<Sample>();
    // Comparing addresses shows that the second call returns the same list, not an equal one built
    // again.
    EXPECT_EQ(&first, &Accessors::GetAccessors<Sample>());
    ASSERT_EQ(first.GetAccessors().size(), 7u);
    // Finds Note despite the capitals. The explicit string_view selects one overload; the null
    // pointer below selects the other, which throws, whereas an unknown name just gives null.
    EXPECT_EQ(first.GetAccessor(std::string_view("NOTE"))->Name, "Note");
    EXPECT_EQ(first.GetAccessor(std::string_view("Missing")), nullptr);
    EXPECT_THROW(first.GetAccessor(static_cast<const char*>(nullptr)), Runtime::ArgumentNullException);
}

}  // namespace
}  // namespace Brask::Tezra::Player
