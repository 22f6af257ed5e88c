/*
 * Checks that values survive a trip through JSON text or binary bytes, and that malformed or
 * mismatched input raises the expected exception. The sample types each list their members in a
 * JsonFields template, and that one list serves both writing and reading. MappingSerializer puts
 * the JSON mapping behind the serializer interface for the cloner and comparer tests, while the
 * binary tests run the plain and gzip serializers over a filled Crate. Types derived from Item
 * depend on RegisterKinds having run first, so the comparer fixture and FilledCrate both call it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "commons/serialization/BinarySerializer.h"
#include "commons/serialization/GZipBinarySerializer.h"
#include "commons/serialization/IJsonSerializer.h"
#include "commons/serialization/JsonEqualityComparer.h"
#include "commons/serialization/JsonObjectCloner.h"
#include "runtime/Enum.h"
#include "runtime/Exception.h"
#include "runtime/json/JsonException.h"
#include "runtime/json/JsonKinds.h"
#include "runtime/json/JsonRecord.h"
#include "runtime/json/JsonValue.h"

namespace SerializationTestTypes {

enum class Tier { Bronze = 1, Gold = 3 };
TEZRA_ENUM(Tier, Bronze, Gold)

struct Badge {
    std::string Name = "made";
    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Name", s.Name);
    }
};

struct Profile {
    int32_t Level = 1;
    std::string Nick = "new";
    Tier Rank = Tier::Bronze;
    // A new Profile already holds a Badge named "made". When the source has a null Pin, the clone
    // keeps this default, which is how the cloner test tells a remade member from a copied one.
    std::shared_ptr<Badge> Pin = std::make_shared<Badge>();
    std::vector<std::string> Tags;
    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Level", s.Level);
        v("Nick", s.Nick);
        v("Rank", s.Rank);
        v("Pin", s.Pin);
        v("Tags", s.Tags);
    }
};

// The older form of a profile: lacks Rank, Pin and Tags, has Motto.
struct LegacyProfile {
    int32_t Level = 7;
    std::string Nick = "legacy";
    std::string Motto = "kept";
    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Level", s.Level);
        v("Nick", s.Nick);
        v("Motto", s.Motto);
    }
};

struct Item {
    virtual ~Item() = default;
    int32_t Id = 0;
    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Id", s.Id);
    }
};
// Plain and Mirror write the same text; Swapped writes X and Y the other way.
struct Plain : Item {
    int32_t X = 0;
    int32_t Y = 0;
    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Id", s.Id);
        v("X", s.X);
        v("Y", s.Y);
    }
};
// Inherits JsonFields from Plain, so only the runtime type tells the two apart.
struct Mirror : Plain {};
struct Swapped : Item {
    int32_t X = 0;
    int32_t Y = 0;
    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Id", s.Id);
        v("Y", s.Y);
        v("X", s.X);
    }
};

struct Crate {
    int32_t Count = 0;
    int64_t Balance = 0;
    float Weight = 0;
    std::string Label;
    // The default is deliberately not empty: a reader that skipped an absent Limit would leave 5
    // here, and the nullopt check in ExpectFilledCrate would fail.
    std::optional<int32_t> Limit = 5;
    std::vector<std::string> Names;
    Tier Rank = Tier::Bronze;
    // Declared as the base type, so the concrete kind has to travel with the data for a reader to
    // rebuild a Swapped rather than a bare Item.
    std::shared_ptr<Item> Content;
    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Count", s.Count);
        v("Balance", s.Balance);
        v("Weight", s.Weight);
        v("Label", s.Label);
        v("Limit", s.Limit);
        v("Names", s.Names);
        v("Rank", s.Rank);
        v("Content", s.Content);
    }
};

// Never registered.
struct Stray : Item {
    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Id", s.Id);
    }
};

struct Other {
    int32_t Count = 0;
    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Count", s.Count);
    }
};

}  // namespace SerializationTestTypes

namespace Brask::Commons::System::Serialization {
namespace {

using namespace SerializationTestTypes;

// May be called from any number of tests. The function-local static runs the registrations on the
// first call only, so no kind is registered twice.
void RegisterKinds() {
    static const bool registered = [] {
        ::Runtime::Json::JsonKinds<Item>::Register<Plain>("Plain");
        ::Runtime::Json::JsonKinds<Item>::Register<Mirror>("Mirror");
        ::Runtime::Json::JsonKinds<Item>::Register<Swapped>("Swapped");
        return true;
    }();
    (void)registered;
}

// The contract's templates over the mapping with its default settings (the
// wire settings of the client's adapter).
class MappingSerializer final : public Json::IJsonSerializer {
public:
    // The value arrives as an untyped pointer together with the function that knows its real type,
    // so the two must belong together. The empty braces select the default settings.
    std::string SerializeCore(::Runtime::Json::Detail::WriteFn write, const void* value) override {
        return ::Runtime::Json::Detail::SerializeCore({}, write, value);
    }
    void DeserializeCore(std::string_view json, ::Runtime::Json::Detail::ReadFn read, void* value) override {
        ::Runtime::Json::Detail::DeserializeCore(json, {}, read, value);
    }
    void DeserializeValueCore(const ::Runtime::Json::JsonValue& json, ::Runtime::Json::Detail::ReadFn read,
                              void* value) override {
        ::Runtime::Json::Detail::ReadIntoCore(json.Get(), {}, read, value);
    }
    // This adapter has no settings to hand out, so a cloner or comparer path that asked for them
    // would fail its test with NotSupportedException.
    void SerializerSettingsCore(const std::type_info&, void*) override { throw ::Runtime::NotSupportedException(); }
};

TEST(SerializationClonerTests, CloneCopiesSetMembersAndRemakesNullOnes) {
    Json::JsonObjectCloner cloner(std::make_shared<MappingSerializer>());

    Profile full;
    full.Level = 12;
    full.Nick = "korrin";
    full.Rank = Tier::Gold;
    full.Pin->Name = "star";
    full.Tags = {"a", "b"};
    Profile copy = cloner.Clone<Profile>(full);
    EXPECT_EQ(copy.Level, 12);
    EXPECT_EQ(copy.Nick, "korrin");
    EXPECT_EQ(copy.Rank, Tier::Gold);
    EXPECT_EQ(copy.Tags, (std::vector<std::string>{"a", "b"}));
    ASSERT_NE(copy.Pin, nullptr);
    // The clone must own a separate Badge. A shared pointer to the same one would pass the name
    // check below while leaving the copy tied to the source.
    EXPECT_NE(copy.Pin, full.Pin);
    EXPECT_EQ(copy.Pin->Name, "star");

    Profile sparse;
    // Drops the default Badge, so the "made" expected below can only come from the Profile built
    // as the clone's target.
    sparse.Pin = nullptr;
    Profile remade = cloner.Clone<Profile>(sparse);
    ASSERT_NE(remade.Pin, nullptr);
    EXPECT_EQ(remade.Pin->Name, "made");
}

TEST(SerializationClonerTests, CloneToAnotherTypeKeepsTargetDefaultsAndDropsExtras) {
    Json::JsonObjectCloner cloner(std::make_shared<MappingSerializer>());
    Profile source;
    source.Level = 30;
    source.Nick = "blue";
    source.Rank = Tier::Gold;

    // Only Level and Nick exist on both sides. Rank, Pin and Tags have nowhere to go and are
    // dropped without an error, and Motto keeps the target's own "kept".
    LegacyProfile legacy = cloner.Clone<LegacyProfile>(source);
    EXPECT_EQ(legacy.Level, 30);
    EXPECT_EQ(legacy.Nick, "blue");
    EXPECT_EQ(legacy.Motto, "kept");

    // The way back shows the loss: Rank was Gold in the source, but LegacyProfile could not carry
    // it, so the new Profile falls back to Bronze.
    Profile back = cloner.Clone<Profile>(legacy);
    EXPECT_EQ(back.Level, 30);
    EXPECT_EQ(back.Rank, Tier::Bronze);
}

// Gives the three kinds equal member values (Id 1, X 2, Y 3), so any difference a comparer reports
// comes from the type or the member order.
class SerializationComparerTests : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterKinds();
        m_plain.Id = m_mirror.Id = m_swapped.Id = 1;
        m_plain.X = m_mirror.X = m_swapped.X = 2;
        m_plain.Y = m_mirror.Y = m_swapped.Y = 3;
    }

    std::shared_ptr<Json::IJsonSerializer> m_serializer = std::make_shared<MappingSerializer>();
    Plain m_plain;
    Mirror m_mirror;
    Swapped m_swapped;
};

TEST_F(SerializationComparerTests, DefaultConfigComparesTextsOnly) {
    Json::JsonEqualityComparer<Item> comparer(m_serializer);
    EXPECT_TRUE(comparer.Equals(&m_plain, &m_mirror));
    EXPECT_FALSE(comparer.Equals(&m_plain, &m_swapped));  // same members, other order
    // Objects that compare equal must also hash equally. The casts pass both as Item, the type the
    // comparer was made for.
    EXPECT_EQ(comparer.GetHashCode(static_cast<const Item&>(m_plain)),
              comparer.GetHashCode(static_cast<const Item&>(m_mirror)));

    Plain moved = m_plain;
    moved.Y = 4;
    EXPECT_FALSE(comparer.Equals(&m_plain, &moved));
    EXPECT_TRUE(comparer.Equals(static_cast<const Item*>(nullptr), nullptr));
    EXPECT_FALSE(comparer.Equals(&m_plain, nullptr));
}

TEST_F(SerializationComparerTests, ObjectTypesCountWhenNotIgnored) {
    auto config = std::make_shared<Json::JsonEqualityComparerConfig>();
    // Plain and Mirror still write the same members in the same order, so this flag alone turns
    // the result to unequal. The twin below shows that two objects of one type still match.
    config->IgnoreObjectTypes = false;
    Json::JsonEqualityComparer<Item> comparer(m_serializer, config);
    EXPECT_FALSE(comparer.Equals(&m_plain, &m_mirror));
    Plain twin = m_plain;
    EXPECT_TRUE(comparer.Equals(&m_plain, &twin));
}

TEST_F(SerializationComparerTests, ConfiguredStringComparisonDecides) {
    auto config = std::make_shared<Json::JsonEqualityComparerConfig>();
    config->StringComparison = ::Runtime::StringComparison::OrdinalIgnoreCase;
    Json::JsonEqualityComparer<Badge> ignoringCase(m_serializer, config);
    // The same pair goes through a comparer without a config, which shows that the default
    // comparison respects case.
    Json::JsonEqualityComparer<Badge> byDefault(m_serializer);
    Badge lower{"star"};
    Badge upper{"STAR"};
    EXPECT_TRUE(ignoringCase.Equals(&lower, &upper));
    EXPECT_FALSE(byDefault.Equals(&lower, &upper));
}

// Moves nearly every member away from its default, so a field lost on the way shows up in
// ExpectFilledCrate. The two functions must be changed together.
Crate FilledCrate() {
    RegisterKinds();
    Crate crate;
    crate.Count = 42;
    // Lies below the 32-bit minimum of -2147483648, so a reader or writer that narrowed it would
    // change the value.
    crate.Balance = -9000000000;
    // 0.1 has no exact binary form, and the check uses exact equality, so the float must come back
    // bit for bit.
    crate.Weight = 0.1f;
    crate.Label = "fragile \xE2\x9C\x93";
    crate.Limit = std::nullopt;
    crate.Names = {"x", "y"};
    crate.Rank = Tier::Gold;
    auto content = std::make_shared<Swapped>();
    content->Id = 8;
    content->X = 5;
    crate.Content = content;
    return crate;
}

void ExpectFilledCrate(const Crate& crate) {
    EXPECT_EQ(crate.Count, 42);
    EXPECT_EQ(crate.Balance, -9000000000);
    EXPECT_EQ(crate.Weight, 0.1f);
    EXPECT_EQ(crate.Label, "fragile \xE2\x9C\x93");
    EXPECT_EQ(crate.Limit, std::nullopt);
    EXPECT_EQ(crate.Names, (std::vector<std::string>{"x", "y"}));
    EXPECT_EQ(crate.Rank, Tier::Gold);
    auto content = std::dynamic_pointer_cast<Swapped>(crate.Content);
    // A fatal assertion leaves only this helper, not the calling test. It is needed because the
    // next lines dereference the pointer, which is null when Content came back as another kind.
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->Id, 8);
    EXPECT_EQ(content->X, 5);
}

template <class S>
class SerializationBinaryTests : public ::testing::Test {};
using BinaryKinds = ::testing::Types<Binary::BinarySerializer, Binary::GZipBinarySerializer>;
// Runs each TYPED_TEST below once per serializer in BinaryKinds. A new serializer added to that
// list gets the same tests.
TYPED_TEST_SUITE(SerializationBinaryTests, BinaryKinds);

TYPED_TEST(SerializationBinaryTests, BytesReadBackWithOrWithoutPadding) {
    TypeParam serializer;
    // Calls go through the interface, so both serializers are held to one contract.
    ISerializer& contract = serializer;
    std::vector<uint8_t> bytes = contract.Serialize(FilledCrate());
    ExpectFilledCrate(contract.Deserialize<Crate>(bytes));
    // Adds 64 zero bytes after the value. The reader must stop at the end of the value and ignore
    // the rest, as with a buffer larger than its content.
    bytes.resize(bytes.size() + 64, 0);
    ExpectFilledCrate(contract.Deserialize<Crate>(bytes));
}

TYPED_TEST(SerializationBinaryTests, StreamsReadBackOneValueAtATime) {
    TypeParam serializer;
    ISerializer& contract = serializer;
    std::stringstream stream;
    contract.Serialize(FilledCrate(), stream);
    contract.Serialize(Other{9}, stream);
    EXPECT_TRUE(stream.good());
    // The first read must leave the stream exactly where the Crate ends. A reader that took too
    // many bytes, for instance by buffering ahead while unpacking, would spoil the read of Other.
    ExpectFilledCrate(contract.Deserialize<Crate>(stream));
    EXPECT_EQ(contract.Deserialize<Other>(stream).Count, 9);
}

TYPED_TEST(SerializationBinaryTests, AnotherTypeIsAnInvalidCast) {
    TypeParam serializer;
    ISerializer& contract = serializer;
    const std::vector<uint8_t> bytes = contract.Serialize(Other{3});
    EXPECT_EQ(contract.Deserialize<Other>(bytes).Count, 3);
    // Other and Crate both have a Count member, so a reader that filled whatever names matched
    // would succeed here. A different type has to be refused instead.
    EXPECT_THROW(contract.Deserialize<Crate>(bytes), ::Runtime::InvalidCastException);
    EXPECT_THROW(contract.Deserialize<int32_t>(bytes), ::Runtime::InvalidCastException);
}

TEST(SerializationBinaryFormTests, BinaryValuesReadBackAsTheirKinds) {
    Binary::BinarySerializer serializer;
    // Covers a negative number, zero and a number above 65535, which needs more than 16 bits.
    const std::vector<uint8_t> bytes = serializer.Serialize(std::vector<int32_t>{-1, 0, 70000});
    EXPECT_EQ(serializer.Deserialize<std::vector<int32_t>>(bytes), (std::vector<int32_t>{-1, 0, 70000}));
    const std::vector<uint8_t> text = serializer.Serialize(std::string("plain"));
    EXPECT_EQ(serializer.Deserialize<std::string>(text), "plain");
}

TEST(SerializationBinaryFormTests, MalformedOrTruncatedInputIsRefused) {
    Binary::BinarySerializer plain;
    std::vector<uint8_t> bytes = plain.Serialize(FilledCrate());
    bytes.resize(bytes.size() / 2);
    EXPECT_THROW(plain.Deserialize<Crate>(bytes), ::Runtime::FormatException);
    // An array header claiming four billion elements, with nothing after it.
    const std::vector<uint8_t> forged{0xdd, 0xff, 0xff, 0xff, 0xff};
    // The claimed length is 0xffffffff, or 4294967295 elements, against no remaining bytes. The
    // reader has to report a format error and not act on the claimed count.
    EXPECT_THROW(plain.Deserialize<Crate>(forged), ::Runtime::FormatException);

    Binary::GZipBinarySerializer gzip;
    std::vector<uint8_t> packed = gzip.Serialize(FilledCrate());
    ASSERT_GE(packed.size(), 2u);
    // The bytes 1f 8b are the gzip signature, which shows that the output really is packed.
    EXPECT_EQ(packed[0], 0x1f);
    EXPECT_EQ(packed[1], 0x8b);
    // The gzip trailer is eight bytes: a four-byte checksum and a four-byte length. The packed
    // data itself stays whole, so the reader must notice the missing trailer, and it reports an
    // IOException rather than the FormatException of the plain form.
    packed.resize(packed.size() - 8);  // without the trailer
    EXPECT_THROW(gzip.Deserialize<Crate>(packed), ::Runtime::IOException);
}

TEST(SerializationBinaryFormTests, UnregisteredKindsAreRefused) {
    RegisterKinds();
    Binary::BinarySerializer serializer;
    Crate crate;
    crate.Content = std::make_shared<Stray>();
    // The refusal comes while writing, so no bytes are produced that a later read could not turn
    // back into a kind.
    EXPECT_THROW(serializer.Serialize(crate), ::Runtime::Json::JsonException);
}

}  // namespace
}  // namespace Brask::Commons::System::Serialization
