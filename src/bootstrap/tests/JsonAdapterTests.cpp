/*
 * Runs small record types through the JSON classes and compares the results with exact text and
 * values. Two sets of rules are kept apart: JsonSerializerAdapter writes enum names, leaves out
 * nulls and ignores type names, while JsonHelper writes enum numbers and a "$type" for registered
 * kinds. The kinds must be registered before the helper tests run, which their fixture does in its
 * suite setup. The remaining tests cover reading values out of a string map, the lifetimes given
 * by the installers, and the converter for engine math types.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "bootstrap/commons/json/IDeserializer.h"
#include "bootstrap/commons/json/JsonHelper.h"
#include "bootstrap/commons/json/JsonInstaller.h"
#include "bootstrap/commons/json/JsonReaderAdapter.h"
#include "bootstrap/commons/json/JsonSerializerAdapter.h"
#include "bootstrap/commons/json/MappedObjectDeserializer.h"
#include "bootstrap/commons/json/SerializationInstaller.h"
#include "bootstrap/commons/json/StagebindJsonConverter.h"
#include "bootstrap/commons/logging/IDebugLogger.h"
#include "bootstrap/testing/FakeDebugLogger.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "runtime/Enum.h"
#include "runtime/Exception.h"
#include "runtime/di/ContainerBuilder.h"
#include "runtime/di/LifetimeScope.h"
#include "runtime/json/JsonException.h"
#include "runtime/json/JsonKinds.h"
#include "runtime/json/JsonRecord.h"
#include "runtime/json/JsonValue.h"
#include "runtime/text/Format.h"

namespace JsonAdapterTestTypes {

// The gap at 1 makes a number in the output tell the enum's value from its position: Arena must be
// written as 2.
enum class Mode { Classic = 0, Arena = 2 };
TEZRA_ENUM(Mode, Classic, Arena)

struct Loadout {
    std::string Name;
    ::JsonAdapterTestTypes::Mode Mode = ::JsonAdapterTestTypes::Mode::Classic;
    std::optional<int32_t> Seed;
    // Filled from the start so that reading [3] can show the difference between replacing, which
    // gives [3], and appending, which would give [7,8,3].
    std::vector<int32_t> Slots{7, 8};
    // A shared pointer to the same type, so that a record can be made to point to itself.
    std::shared_ptr<Loadout> Next;
    // One field list serves both reading and writing; Self is deduced, so it can be a const object
    // or one being filled. The order of the calls is the order of the keys in the output.
    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Name", s.Name);
        v("Mode", s.Mode);
        v("Seed", s.Seed);
        v("Slots", s.Slots);
        v("Next", s.Next);
    }
};

struct ErrorBody {
    std::string Message;
    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Message", s.Message);
    }
};

struct Reward {
    // The virtual destructor makes the type polymorphic, which the dynamic casts in the tests
    // need.
    virtual ~Reward() = default;
    int32_t Amount = 0;
    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Amount", s.Amount);
    }
};
struct CoinReward : Reward {
    std::string Wallet;
    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        // The base fields go first, which puts Amount ahead of Wallet in the expected text.
        Reward::JsonFields(v, s);
        v("Wallet", s.Wallet);
    }
};

struct Grant {
    // The type is written with its full path because the member has the same name and would
    // otherwise clash with it inside this struct.
    std::shared_ptr<::JsonAdapterTestTypes::Reward> Reward;
    ::JsonAdapterTestTypes::Mode Mode = ::JsonAdapterTestTypes::Mode::Classic;
    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Reward", s.Reward);
        v("Mode", s.Mode);
    }
};

}  // namespace JsonAdapterTestTypes

namespace Brask::Tezra::Commons::Json {
namespace {

using namespace JsonAdapterTestTypes;
using Brask::Commons::System::Serialization::Json::IJsonSerializer;

TEST(JsonAdapterTests, WireFormIsCompactWithEnumNamesAndWithoutNulls) {
    JsonSerializerAdapter adapter;
    IJsonSerializer& serializer = adapter;
    Loadout loadout;
    loadout.Name = "main";
    loadout.Mode = Mode::Arena;
    // Seed and Next are empty here, so their keys are missing altogether instead of being written
    // as null.
    EXPECT_EQ(serializer.Serialize(loadout), R"({"Name":"main","Mode":"Arena","Slots":[7,8]})");
}

TEST(JsonAdapterTests, ReadCollectionsReplaceWhatTheConstructorFilled) {
    JsonSerializerAdapter adapter;
    // Neither "slots" nor "MODE" matches the declared spelling, and "arena" is in lower case too:
    // keys and enum names are matched without regard to case.
    const Loadout read = adapter.Deserialize<Loadout>(R"({"slots":[3],"MODE":"arena","Seed":null})");
    EXPECT_EQ(read.Slots, std::vector<int32_t>{3});
    EXPECT_EQ(read.Mode, Mode::Arena);
    EXPECT_EQ(read.Seed, std::nullopt);
    EXPECT_EQ(adapter.Deserialize<ErrorBody>(R"({"message":"denied"})").Message, "denied");
}

TEST(JsonAdapterTests, ReferenceLoopsAreLeftOut) {
    JsonSerializerAdapter adapter;
    auto loop = std::make_shared<Loadout>();
    loop->Name = "loop";
    loop->Slots.clear();
    loop->Next = loop;
    // Next would lead back to the object being written, so its key is dropped. The emptied Slots
    // is still written as [], since an empty list is not a null.
    EXPECT_EQ(adapter.Serialize(loop), R"({"Name":"loop","Mode":"Classic","Slots":[]})");
    // Breaks the self-reference; otherwise the object would hold its own last shared pointer and
    // not be freed.
    loop->Next = nullptr;
}

TEST(JsonAdapterTests, DeserializeOfAValueTakesEveryForm) {
    JsonSerializerAdapter adapter;
    IJsonSerializer& serializer = adapter;
    using ::Runtime::Json::JsonValue;
    // A null value gives the default of the requested type, 0 or a null pointer, and so does a
    // default-constructed string view.
    EXPECT_EQ(serializer.Deserialize<int32_t>(JsonValue()), 0);
    EXPECT_EQ(serializer.Deserialize<std::shared_ptr<ErrorBody>>(JsonValue()), nullptr);
    EXPECT_EQ(serializer.Deserialize<int32_t>(std::string_view()), 0);

    const auto parsed = serializer.Deserialize<ErrorBody>(JsonValue(nlohmann::ordered_json{{"message", "tree"}}));
    EXPECT_EQ(parsed.Message, "tree");
    // This constructor makes a JSON string and does not parse it. The serializer must therefore
    // treat a string value as JSON text and parse it itself, which is also why "{oops" below
    // throws.
    const auto text = serializer.Deserialize<ErrorBody>(JsonValue(nlohmann::ordered_json(R"({"Message":"text"})")));
    EXPECT_EQ(text.Message, "text");
    EXPECT_EQ(serializer.Deserialize<int32_t>(JsonValue(nlohmann::ordered_json(42))), 42);
    EXPECT_THROW(serializer.Deserialize<ErrorBody>(JsonValue(nlohmann::ordered_json("{oops"))),
                 ::Runtime::Json::JsonException);
}

TEST(JsonAdapterTests, SettingsAreNotExposed) {
    JsonSerializerAdapter adapter;
    // The generic accessor throws even though the concrete class offers Settings(), which the
    // installer test reads.
    EXPECT_THROW(adapter.SerializerSettings<::Runtime::Json::JsonSettings>(), ::Runtime::NotSupportedException);
}

class JsonAdapterHelperTests : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The static local limits the registration to one run per process, even if the suite setup
        // is executed again.
        static const bool registered = [] {
            ::Runtime::Json::JsonKinds<Reward>::Register<CoinReward>("Coins");
            return true;
        }();
        (void)registered;
    }
};

TEST_F(JsonAdapterHelperTests, KindsTravelAsRegisteredTypeNames) {
    Grant grant;
    auto coins = std::make_shared<CoinReward>();
    coins->Amount = 5;
    coins->Wallet = "main";
    grant.Reward = coins;
    grant.Mode = Mode::Arena;
    const std::string text = Online::Json::JsonHelper::SerializeObject(grant);
    // The member is declared as a plain Reward, yet Wallet is written: the registered kind of the
    // actual object decides the fields, and "$type" goes ahead of them.
    EXPECT_EQ(text, R"({"Reward":{"$type":"Coins","Amount":5,"Wallet":"main"},"Mode":2})");

    const auto bytes = Online::Json::JsonHelper::SerializeObjectRaw(grant);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), text);

    const Grant read = Online::Json::JsonHelper::DeserializeObject<Grant>(text);
    // The cast succeeds only if "$type" chose the derived class; a plain Reward would have nowhere
    // to keep Wallet.
    auto readCoins = std::dynamic_pointer_cast<CoinReward>(read.Reward);
    ASSERT_NE(readCoins, nullptr);
    EXPECT_EQ(readCoins->Wallet, "main");
    EXPECT_EQ(read.Mode, Mode::Arena);
}

TEST_F(JsonAdapterHelperTests, UnregisteredTypeNamesAreRefused) {
    // The name looks like a real class path but is not a registered kind, so reading throws and
    // does not fall back to Reward.
    EXPECT_THROW(Online::Json::JsonHelper::DeserializeObject<Grant>(
                     R"({"Reward":{"$type":"Brask.Tezra.Commons.Json.JsonSerializerAdapter","Amount":1}})"),
                 ::Runtime::Json::JsonException);
    // The wire settings ignore type names altogether.
    JsonSerializerAdapter adapter;
    // "Coins" is registered, yet this adapter builds the declared Reward, so the cast below gives
    // null.
    const Grant plain = adapter.Deserialize<Grant>(R"({"Reward":{"$type":"Coins","Amount":1}})");
    ASSERT_NE(plain.Reward, nullptr);
    EXPECT_EQ(std::dynamic_pointer_cast<CoinReward>(plain.Reward), nullptr);
}

using Brask::Tezra::Commons::Logging::Testing::FakeDebugLogger;

TEST(JsonAdapterMappedTests, PresentKeysAreReadAndAbsentOnesGiveTheDefault) {
    auto logger = std::make_shared<FakeDebugLogger>();
    Serialization::MappedObjectDeserializer deserializer(std::make_shared<Serialization::JsonReaderAdapter>(), logger);
    // Each map value is itself JSON text: "12" is read as the number 12, and the body as an
    // object.
    const std::map<std::string, std::string> data{{"body", R"({"Message":"hi"})"}, {"count", "12"}};

    EXPECT_EQ(deserializer.Deserialize<ErrorBody>(data, "body", "ctx", ErrorBody{}).Message, "hi");
    EXPECT_EQ(deserializer.Deserialize<int32_t>(data, "count", "ctx", -1), 12);
    EXPECT_TRUE(logger->Warnings().empty());

    // A missing key is not an error: the caller's default comes back and one warning names the key
    // and the context.
    EXPECT_EQ(deserializer.Deserialize<int32_t>(data, "missing", "Inbox", -1), -1);
    ASSERT_EQ(logger->Warnings().size(), 1u);
    EXPECT_EQ(logger->Warnings()[0], "Failed to deserialize data with key missing in : Inbox");
    // The key and the context are already part of the message, so no format arguments go with it.
    EXPECT_TRUE(logger->Entries()[0].args.empty());

    // The default covers absence only. Here the key is present but holds a JSON string where a
    // number is wanted, so the exception reaches the caller.
    const std::map<std::string, std::string> broken{{"count", "\"x\""}};
    EXPECT_THROW(deserializer.Deserialize<int32_t>(broken, "count", "ctx", -1), ::Runtime::Json::JsonException);
}

TEST(JsonAdapterInstallerTests, SerializersAreRegisteredWithTheirLifetimes) {
    Runtime::DI::ContainerBuilder builder;
    Wirework::JsonInstaller().Install(builder);
    Serialization::Wirework::SerializationInstaller().Install(builder);
    auto scope = builder.Build();

    auto first = scope->Resolve<IJsonSerializer>();
    auto second = scope->Resolve<IJsonSerializer>();
    ASSERT_NE(first, nullptr);
    // Two resolves give two serializers, while the deserializer checked at the end is one shared
    // object.
    EXPECT_NE(first, second);
    auto adapter = scope->Resolve<JsonSerializerAdapter>();
    ASSERT_NE(adapter, nullptr);
    // This setting goes with lists being replaced on reading, as the test with the prefilled Slots
    // expects.
    EXPECT_EQ(adapter->Settings().ObjectCreation, ::Runtime::Json::JsonObjectCreation::Replace);

    auto reader = scope->Resolve<Serialization::IDeserializer>();
    EXPECT_NE(std::dynamic_pointer_cast<Serialization::JsonReaderAdapter>(reader), nullptr);
    EXPECT_EQ(reader, scope->Resolve<Serialization::IDeserializer>());
}

TEST(JsonAdapterConverterTests, EngineValuesHaveTheirMemberForms) {
    using Brask::Commons::System::Collections::Object;
    StagebindJsonConverter converter;
    const auto vector =
        converter.WriteJson(typeid(Engine::Vector3), Object::From(std::make_shared<Engine::Vector3>(1.0f, 2.0f, 3.0f)));
    EXPECT_EQ(vector.dump(), R"({"x":1.0,"y":2.0,"z":3.0})");
    const auto colour = converter.WriteJson(typeid(Engine::Color),
                                            Object::From(std::make_shared<Engine::Color>(0.1f, 0.2f, 0.3f, 0.4f)));
    // Widening 0.1f to double would print 0.10000000149011612, so the converter has to keep the
    // short form of the float.
    EXPECT_EQ(colour.dump(), R"({"r":0.1,"g":0.2,"b":0.3,"a":0.4})");

    const auto quaternion =
        converter.ReadJson(typeid(Engine::Quaternion), nlohmann::ordered_json::parse(R"({"w":4,"z":3,"y":2,"x":1})"));
    const auto read = quaternion.As<Engine::Quaternion>();
    ASSERT_NE(read, nullptr);
    // The keys were given in the order w, z, y, x, so these values show that members are read by
    // name and not by position.
    EXPECT_EQ(read->x, 1.0f);
    EXPECT_EQ(read->w, 4.0f);
    const auto flat = converter.ReadJson(typeid(Engine::Vector2), nlohmann::ordered_json::parse(R"({"x":5,"y":6})"));
    EXPECT_EQ(flat.As<Engine::Vector2>()->y, 6.0f);

    // The z member is missing, which must throw and not be filled in as 0.
    EXPECT_THROW(converter.ReadJson(typeid(Engine::Vector3), nlohmann::ordered_json::parse(R"({"x":1,"y":2})")),
                 ::Runtime::KeyNotFoundException);
}

TEST(JsonAdapterConverterTests, OnlyTheFourEngineTypesConvert) {
    StagebindJsonConverter converter;
    for (std::type_index type : {std::type_index(typeid(Engine::Vector3)), std::type_index(typeid(Engine::Vector2)),
                                 std::type_index(typeid(Engine::Quaternion)), std::type_index(typeid(Engine::Color))}) {
        EXPECT_TRUE(converter.CanConvert(type));
    }
    // Vector4 is as simple as the other vectors but is not on the list, so reading and writing it
    // must both fail with a message that names the type.
    EXPECT_FALSE(converter.CanConvert(typeid(Engine::Vector4)));
    try {
        // The value is empty, but the expected message is about the type, so the refusal must not
        // depend on there being something to write.
        converter.WriteJson(typeid(Engine::Vector4), {});
        FAIL() << "no exception";
    } catch (const ::Runtime::Exception& error) {
        EXPECT_EQ(error.Message(), "Can not write type: Vector4");
    }
    try {
        converter.ReadJson(typeid(Engine::Vector4), nlohmann::ordered_json::object());
        FAIL() << "no exception";
    } catch (const ::Runtime::Exception& error) {
        EXPECT_EQ(error.Message(), "Can not read type: Vector4");
    }
}

}  // namespace
}  // namespace Brask::Tezra::Commons::Json
